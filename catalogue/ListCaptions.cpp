#include "ListCaptions.h"

#include "CatalogueTexts.h"
#include "Text.h"

namespace catalogue {

QStringList tableLines(const QString& table) {
    return text::split(table, QString(text::kLineEnd));
}

QString psalmTuneCaption(const QString& line) {
    return text::trim(text::field(line, QStringLiteral("*"), 1));
}

QString refrainCaption(const QString& line) {
    return texts::kPsalmSpace() + text::field(line, QStringLiteral("*"), 1);
}

QString canticleCaption(int position) {
    const QString day = texts::listItem(texts::kTheDays(), texts::kTheDaysEnglish(), position);
    return QStringLiteral("Cant. (") + day + QStringLiteral(")");
}

QString songCaption(const QString& line, bool italian) {
    const QString blank = QStringLiteral(" ");
    QString season = text::field(line, blank, 1);
    if (text::inStr(season, QStringLiteral("/")) > 0)
        season = text::field(season, QStringLiteral("/"), 2);
    // The "Salve Regina" line has no office code: its first word runs into the raga name.
    if (text::inStr(season, QStringLiteral("salveregina")) > 0)
        return italian ? QStringLiteral("Salve Regina")
                       : QStringLiteral("Hail, holy Queen (Salve Regina)");
    const QString office = text::field(text::field(line, blank, 2), QStringLiteral("*"), 1);
    return returnTide(season) + returnOffice(office);
}

QString returnTide(const QString& code) {
    struct Tide {
        const char* code;
        QString (*word)();
    };
    static const Tide kTides[] = {{"adv", texts::kAdvent},
                                  {"Xmas", texts::kXmas},
                                  {"lent", texts::kLent},
                                  {"easter", texts::kEaster},
                                  {"ord", texts::kOrdinary}};
    for (const Tide& tide : kTides) {
        if (text::equal(code, QLatin1String(tide.code)))
            return tide.word();
    }
    for (int day = 1; day <= 7; ++day) {
        if (text::equal(code, QString::number(day)))
            return texts::listItem(texts::HymnDays(), texts::HymnDaysEnglish(), day - 1);
    }
    if (text::equal(code, QStringLiteral("alter")))
        return texts::kAlter();
    return code + QStringLiteral(" ");
}

QString returnOffice(const QString& code) {
    struct Office {
        const char* code;
        QString (*words)();
    };
    static const Office kOffices[] = {{"Mt", texts::kMatins},
                                      {"Ld", texts::kLauds},
                                      {"Md", texts::kMidday},
                                      {"Vs", texts::kVespers}};
    for (const Office& office : kOffices) {
        if (text::equal(code, QLatin1String(office.code)))
            return office.words();
    }
    return code;
}

QStringList lineCaptions(CatalogueList list, const QStringList& lines, bool italian) {
    QStringList captions;
    captions.reserve(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        switch (list) {
        case CatalogueList::PsalmTunes:
            captions << psalmTuneCaption(line);
            break;
        case CatalogueList::Refrains:
            captions << refrainCaption(line);
            break;
        case CatalogueList::Canticles:
            captions << canticleCaption(i);
            break;
        case CatalogueList::Songs:
            captions << songCaption(line, italian);
            break;
        }
    }
    return captions;
}

} // namespace catalogue
