#include "RagaDescription.h"

#include "CatalogueTexts.h"
#include "Text.h"
#include "tidbits.h"

#include <QStringList>

namespace catalogue {

namespace {

const QString kComma = QStringLiteral(",");

QString rhythmText(const QString& rhythm) {
    if (rhythm.isEmpty())
        return QStringLiteral("---");
    if (text::equal(rhythm, QStringLiteral("X")))
        return QStringLiteral("Ektal/Trital/Kaharba/Tintal (4/4)");
    return rhythm;
}

QString timeOfDay(const QString& code) {
    static const char* const kCodes[] = {"e", "m", "d", "L", "n"};
    for (int i = 0; i < 5; ++i) {
        if (text::equal(code, QLatin1String(kCodes[i])))
            return texts::listItem(texts::kSing(), texts::kSingEnglish(), i);
    }
    return {};
}

QStringList scaleNotes(const QString& scale) {
    QString notes = scale;
    for (const char* blanks : {"    ", "   ", "  "})
        notes = text::replaceAll(notes, QLatin1String(blanks), QStringLiteral(" "));
    notes = text::replaceAll(notes, QStringLiteral(" "), kComma);
    notes = text::replaceAll(notes, QStringLiteral(",,"), kComma);
    QStringList items = text::split(notes, kComma);
    items.removeAll(QString());
    return items;
}

// No flats in the notation: a flat is the sharp of the note below.
QString withoutFlat(const QString& note) {
    static const char* const kFlats[][2] = {
        {"d!", "c#"}, {"e!", "d#"}, {"g!", "f#"}, {"a!", "g#"}, {"b!", "a#"}};
    for (const auto& flat : kFlats) {
        if (text::equal(note, QLatin1String(flat[0])))
            return QLatin1String(flat[1]);
    }
    return note;
}

// Notes of octave 4 that belong an octave up, into the default octave 5 (a4 is
// below c4, the octave number steps up at "a").
QString lifted(const QString& note) {
    static const char* const kLiftList[] = {"a4", "a#4", "b4", "c4", "c#4", "d#4"};
    for (const char* entry : kLiftList) {
        if (text::equal(note, QLatin1String(entry)))
            return QLatin1String(entry).chopped(1);
    }
    return note;
}

// A, A sharp and B of a descending scale always lie above its G, whatever their place.
bool aboveG(const QString& note) {
    return text::equal(note, QStringLiteral("a4")) || text::equal(note, QStringLiteral("a#4")) ||
           text::equal(note, QStringLiteral("b4"));
}

QString half(const QStringList& notes) {
    return QStringLiteral("4") + notes.join(QStringLiteral(",4"));
}

QStringList inOctave4(const QString& scale) {
    QStringList notes = scaleNotes(scale);
    for (QString& note : notes)
        note = withoutFlat(note) + QStringLiteral("4");
    return notes;
}

} // namespace

QString returnScale(const QString& ascending, const QString& descending) {
    QStringList up = inOctave4(ascending);
    QStringList down = inOctave4(descending);
    // A raga known by name only has no scales, hence nothing to play.
    if (up.isEmpty() && down.isEmpty())
        return {};
    for (int i = 3; i < up.size(); ++i)
        up[i] = lifted(up.at(i));
    for (int i = 0; i < down.size(); ++i) {
        if (i <= 2 || aboveG(down.at(i)))
            down[i] = lifted(down.at(i));
    }
    return half(up) + QStringLiteral(",4p,") + half(down);
}

QString returnIt(const QString& scale) {
    static const char* const kSolfege[][2] = {{"e", "Mi"}, {"d", "Re"}, {"a", "La"}, {"b", "Si"},
                                              {"c", "Do"}, {"f", "Fa"}, {"g", "Sol"}};
    QString result = scale;
    for (const auto& name : kSolfege)
        result = text::replaceAll(result, QLatin1String(name[0]), QLatin1String(name[1]));
    return result;
}

RagaDescription setLabel(const QString& line, const QString& rhythm,
                         const QString& shownSongCaption, bool italian) {
    const QString star = QStringLiteral("*");
    const QString name = text::trim(text::field(line, star, 1));
    QString time = timeOfDay(text::field(line, star, 2));
    const QString scales = text::field(line, QStringLiteral(":"), 2);
    QString ascending = text::field(scales, kComma, 1);
    QString descending = text::field(scales, kComma, 2);
    if (text::inStr(shownSongCaption, QStringLiteral("Salve")) > 0) {
        time = texts::listItem(texts::kSing(), texts::kSingEnglish(), 4);
        ascending = QString::fromUtf16(kSalveAscending);
        descending = QString::fromUtf16(kSalveDescending);
    }

    RagaDescription description;
    description.scale = returnScale(ascending, descending);
    if (italian) {
        ascending = returnIt(ascending);
        descending = returnIt(descending);
    }
    const QString wide = QStringLiteral("   ");
    ascending = text::replaceAll(ascending, QStringLiteral(" "), wide);
    descending = text::replaceAll(descending, QStringLiteral(" "), wide);

    const QChar end = text::kLineEnd;
    QString shown = name + QStringLiteral(" (") + time + QStringLiteral(")") + end + ascending +
                    end + descending + end + rhythmText(rhythm);
    shown = text::replaceAll(shown, QStringLiteral("!"), tidbits::mFlat);
    shown = text::replaceAll(shown, QStringLiteral("#"), texts::kDiesis());
    description.text = shown;
    description.captions = texts::kRagaLabels();
    return description;
}

} // namespace catalogue
