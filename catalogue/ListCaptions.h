#pragma once

#include <QString>
#include <QStringList>

// The captions of the catalogue lists' line rows. Each list shows, from row 3 on,
// one row per catalogue line in table order, the whole line as the row's tag.
namespace catalogue {

enum class CatalogueList { PsalmTunes, Refrains, Canticles, Songs };

// The lines of a built-in table, split at the carriage return, numbered from 0.
QStringList tableLines(const QString& table);

// Field 1 at "*": the raga name, trimmed; the raga look-ups compare with it.
QString psalmTuneCaption(const QString& line);
// "Psalm " (localised) and the psalm label, untrimmed.
QString refrainCaption(const QString& line);
// "Cant. (" + the day name at the line's position (from 0) + ")".
QString canticleCaption(int position);
// Season and office words, or one of the two fixed captions of "Salve Regina".
QString songCaption(const QString& line, bool italian);

// The season word of a song caption, with its trailing blank.
QString returnTide(const QString& code);
// The office words of a song caption.
QString returnOffice(const QString& code);

// The captions of all line rows of a list, in table order.
QStringList lineCaptions(CatalogueList list, const QStringList& lines, bool italian);

} // namespace catalogue
