/*
 * Turns a chosen catalogue line into what the player and setLabel need. A psalm tune plays its own
 * line, while refrains and canticles share withRefrainTexts. That helper finds the raga's
 * psalm-tune line through PsalmTunes and, with the coda box ticked, adds the refrain text and
 * records the coda. Only the rhythm differs: a refrain's comes from its row caption, and a
 * canticle's is always "x".
 */
#include "Selection.h"

#include "CatalogueTexts.h"
#include "Text.h"

namespace catalogue {

namespace {

QString ragaName(const QString& line) {
    return text::field(line, QStringLiteral("*"), 2);
}

Selection withRefrainTexts(const QString& line, bool codaBox, int repeatRow,
                           const PsalmTunes& tunes) {
    Selection selection;
    selection.ragaLine = ragaLineOf(line, tunes);
    selection.theContent = line;
    if (codaBox) {
        selection.theContent += setRaga4Refrain(tunes, ragaName(line));
        selection.coda = text::field(line, QStringLiteral(":"), 3);
        // Repeat row 0 plays once, so the coda is appended here after an "rp" token; with a repeat
        // chosen, the coda is only recorded in coda.
        if (repeatRow == kNoRepeatRow)
            selection.theContent += QStringLiteral(",rp,") + selection.coda;
    }
    return selection;
}

} // namespace

Selection psalmTuneSelection(const QString& line) {
    // Fields in declaration order: the line is both the content and the raga line, and coda and
    // rhythm stay empty.
    return {line, QString(), line, QString()};
}

QString refrainRhythm(const QString& caption) {
    const QString psalm = texts::kPsalmSpace();
    for (const char* label : {"30", "57", "92", "97"}) {
        if (text::equal(caption, psalm + QLatin1String(label)))
            return QStringLiteral("Jhaptal (5/4 = 2/4 + 3/4)");
    }
    if (text::equal(caption, psalm + QStringLiteral("130")))
        return QStringLiteral("Dadra (3/4)");
    return QStringLiteral("X");
}

QString ragaLineOf(const QString& line, const PsalmTunes& tunes) {
    const QString raga = ragaName(line);
    return tunes.lineOf(raga).value_or(raga);
}

Selection refrainSelection(const QString& line, const QString& caption, bool codaBox, int repeatRow,
                           const PsalmTunes& tunes) {
    Selection selection = withRefrainTexts(line, codaBox, repeatRow, tunes);
    selection.rhythm = refrainRhythm(caption);
    return selection;
}

Selection canticleSelection(const QString& line, bool codaBox, int repeatRow,
                            const PsalmTunes& tunes) {
    Selection selection = withRefrainTexts(line, codaBox, repeatRow, tunes);
    selection.rhythm = QStringLiteral("x");
    return selection;
}

} // namespace catalogue
