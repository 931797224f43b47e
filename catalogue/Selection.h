#pragma once

#include "PsalmTunes.h"

#include <QString>

// What choosing a psalm tune, a refrain or a canticle yields.
namespace catalogue {

struct Selection {
    QString theContent; // the ring-tone text to play
    QString coda;       // refrain notes the last pass ends with; "" without the coda box
    QString ragaLine;   // the psalm-tune line of the raga, or its bare name (for setLabel)
    QString rhythm;     // the rhythm text (for setLabel)
};

// The repeat list's row 0: no repeat.
inline constexpr int kNoRepeatRow = 0;

Selection psalmTuneSelection(const QString& line);

// caption: the refrain row's caption, which picks the rhythm.
// codaBox: the psalm tune follows the refrain; with repeatRow 0 the refrain closes the pass.
Selection refrainSelection(const QString& line, const QString& caption, bool codaBox, int repeatRow,
                           const PsalmTunes& tunes);
Selection canticleSelection(const QString& line, bool codaBox, int repeatRow,
                            const PsalmTunes& tunes);

// The rhythm text of a refrain, by its row caption.
QString refrainRhythm(const QString& caption);

// A refrain or canticle line's raga: its psalm-tune line, else the bare name.
QString ragaLineOf(const QString& line, const PsalmTunes& tunes);

} // namespace catalogue
