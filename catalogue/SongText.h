#pragma once

#include "PsalmTunes.h"

#include <QString>

// What choosing a song yields: one text holding every repetition and the coda.
namespace catalogue {

struct SongSelection {
    QString theContent; // the song text to play, beginning with the season code
    QString ragaLine;   // psalm-tune line of the raga without its " 1", or the bare name
    QString rhythm;     // the rhythm text (for setLabel)
    QString latinTitle; // "" for the songs without one
};

// repeatRow r (0 "no repeat" to 20): the body r + 1 times, then the coda once.
SongSelection songSelection(const QString& line, int repeatRow, const PsalmTunes& tunes);

// The assembled song text: the line's name and header sections, the body r + 1
// times, the coda; single commas between tokens and none at the end.
QString songText(const QString& line, int repeatRow);

// The rhythm text of a song's rhythm code ("j", "t", "e3", "e6", "n"); "X" otherwise.
QString songRhythm(const QString& code);

// The Bengali title picture of the song list's row: "c<row - 2>.png", or "cx.png"
// for "Salve Regina".
QString titlePictureName(int row, const QString& caption);

// The song list's first song row.
inline constexpr int kFirstSongRow = 3;

} // namespace catalogue
