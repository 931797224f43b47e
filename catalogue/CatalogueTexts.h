#pragma once

#include <QString>

// The main window's localisable texts that the catalogue reads, looked up anew at
// every call under "mainWin.<name>" with the English text as the default.
namespace catalogue::texts {

QString kPsalmSpace(); // "Psalm ", trailing blank
QString kTheDays();    // 25 day names of the canticle captions, comma-separated
QString HymnDays();    // 7 weekday words of the song captions, each with a trailing blank
QString kAdvent();
QString kXmas();
QString kLent();
QString kEaster();
QString kOrdinary();
QString kAlter();
QString kMatins();
QString kLauds();
QString kMidday();
QString kVespers();
QString kSing();       // 5 times of day, by time code e, m, d, L, n
QString kDiesis();     // the sharp sign
QString kNoTal();      // rhythm text of songs in free rhythm
QString kRagaLabels(); // 4 captions of the raga description, one per line

// Item index (from 0) of a comma-separated localised list; when a translation
// holds too few names, the English default's item stands in.
QString listItem(const QString& localisedList, const QString& englishList, int index);

// The English defaults of the lists read by position.
QString kTheDaysEnglish();
QString HymnDaysEnglish();
QString kSingEnglish();

} // namespace catalogue::texts
