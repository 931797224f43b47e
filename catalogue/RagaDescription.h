#pragma once

#include <QString>

// The raga description box and the scale-play text of a raga.
namespace catalogue {

// What the main window's setLabel writes.
struct RagaDescription {
    QString captions; // the four row captions, shown left of text
    QString text;     // name and time of day, ascending, descending, rhythm; lines end in "\r"
    QString scale;    // the scale-play text (theScale)
};

// line: a psalm-tune line, or a bare raga name when the raga has no psalm tune.
// rhythm: "" (shown as "---"), "X" in either case (the four-beat rhythms) or a rhythm text.
// shownSongCaption: the caption of the song list's selected row; a "Salve" song
// carries its own scales. The flat sign is tidbits::mFlat.
RagaDescription setLabel(const QString& line, const QString& rhythm,
                         const QString& shownSongCaption, bool italian);

// Two scales in table form ("C D! E ...") as quarter notes: ascending, a quarter
// rest, descending, lifted so that they rise from middle C to the C above and fall back.
QString returnScale(const QString& ascending, const QString& descending);

// Letter note names to solfege names ("C D! E" -> "Do Re! Mi").
QString returnIt(const QString& scale);

// The built-in scales of the song "Salve Regina", whose raga has no psalm tune.
inline constexpr char16_t kSalveAscending[] = u"C D E F G B C";
inline constexpr char16_t kSalveDescending[] = u"C A B! A G A F E D C";

} // namespace catalogue
