#include "CatalogueTexts.h"

#include "LocalizedText.h"
#include "Text.h"

namespace catalogue::texts {

namespace {

QString mainWinText(const char* name, const QString& english) {
    return localized::text("mainWin", name, english);
}

} // namespace

QString kTheDaysEnglish() {
    return QStringLiteral("Sunday,Monday 1,Monday 2,Monday 3,Monday 4,Tuesday 1,Tuesday 2,"
                          "Tuesday 3,Tuesday 4,Wednesday 1,Wednesday 2,Wednesday 3,Wednesday 4,"
                          "Thursday 1,Thursday 2,Thursday 3,Thursday 4,Friday 1,Friday 2,"
                          "Friday 3,Friday 4,Saturday 1,Saturday 2,Saturday 3,Saturday 4");
}

QString HymnDaysEnglish() {
    return QStringLiteral("Sunday ,Monday ,Tuesday ,Wednesday ,Thursday ,Friday ,Saturday ");
}

QString kSingEnglish() {
    return QStringLiteral("Evening raga,Morning raga,Dawn raga,Day raga,Night raga");
}

QString kPsalmSpace() {
    return mainWinText("kPsalmSpace", QStringLiteral("Psalm "));
}
QString kTheDays() {
    return mainWinText("kTheDays", kTheDaysEnglish());
}
QString HymnDays() {
    return mainWinText("HymnDays", HymnDaysEnglish());
}
QString kAdvent() {
    return mainWinText("kAdvent", QStringLiteral("Advent "));
}
QString kXmas() {
    return mainWinText("kXmas", QStringLiteral("Christmas "));
}
QString kLent() {
    return mainWinText("kLent", QStringLiteral("Lent "));
}
QString kEaster() {
    return mainWinText("kEaster", QStringLiteral("Easter "));
}
QString kOrdinary() {
    return mainWinText("kOrdinary", QStringLiteral("Ordinary "));
}
QString kAlter() {
    return mainWinText("kAlter", QStringLiteral("Optional "));
}
QString kMatins() {
    return mainWinText("kMatins", QStringLiteral("dawn (Matins)"));
}
QString kLauds() {
    return mainWinText("kLauds", QStringLiteral("morning (Lauds)"));
}
QString kMidday() {
    return mainWinText("kMidday", QStringLiteral("midday"));
}
QString kVespers() {
    return mainWinText("kVespers", QStringLiteral("evening (Vespers)"));
}
QString kSing() {
    return mainWinText("kSing", kSingEnglish());
}
QString kDiesis() {
    return mainWinText("kDiesis", QStringLiteral("\u266F"));
}
QString kNoTal() {
    return mainWinText("kNoTal", QStringLiteral("free"));
}

QString kRagaLabels() {
    return mainWinText("kRagaLabels",
                       QStringLiteral("Raga: \rAscending: \rDescending: \rRhythm: "));
}

QString listItem(const QString& localisedList, const QString& englishList, int index) {
    const QStringList items = text::split(localisedList, QStringLiteral(","));
    if (index >= 0 && index < items.size())
        return items.at(index);
    const QStringList english = text::split(englishList, QStringLiteral(","));
    return index >= 0 && index < english.size() ? english.at(index) : QString();
}

} // namespace catalogue::texts
