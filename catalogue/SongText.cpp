/*
 * Builds a song's playable text and its setLabel fields from a catalogue line. songText repeats
 * the body section and then adds the coda. songSelection then splits off an optional rhythm code
 * in front of "/" and maps it through songRhythm. It reads the raga and the Latin title from the
 * "*" fields of what remains.
 */
#include "SongText.h"

#include "CatalogueTexts.h"
#include "Text.h"

#include <QStringList>

namespace catalogue {

namespace {

const QString kComma = QStringLiteral(",");
const QString kSlash = QStringLiteral("/");
const QString kStar = QStringLiteral("*");

// The passes that collapse doubled commas; one is met where the body meets the coda.
constexpr int kCommaPasses = 6;

} // namespace

QString songText(const QString& line, int repeatRow) {
    const QStringList parts = text::split(line, QStringLiteral("Coda"));
    QStringList sections = text::split(parts.first(), QStringLiteral(":"));
    // The last ':' section is the body, e.g. "N:H:a,bCoda,c" with repeat row 1 gives
    // "N:H:a,b,a,b,,c", then "N:H:a,b,a,b,c".
    const QString body = sections.takeLast() + kComma;
    QString song = sections.join(QStringLiteral(":")) + QStringLiteral(":");
    for (int copy = 0; copy <= repeatRow; ++copy)
        song += body;
    if (parts.size() > 1)
        song += parts.at(1);
    // Each pass collapses only the first ",," it finds, so at most six are removed.
    for (int pass = 0; pass < kCommaPasses; ++pass)
        song = text::replaceFirst(song, QStringLiteral(",,"), kComma);
    // A song without a coda would otherwise end in the comma added to its last body copy.
    if (song.endsWith(kComma))
        song.chop(1);
    return song;
}

QString songRhythm(const QString& code) {
    static const char* const kRhythms[][2] = {{"j", "Jhaptal (5/4 = 2/4 + 3/4)"},
                                              {"t", "Teoda (7/4 = 3/4 + 2/4 + 2/4)"},
                                              {"e3", "Ektal (3/4)"},
                                              {"e6", "Ektal (6/4)"}};
    for (const auto& rhythm : kRhythms) {
        if (text::equal(code, QLatin1String(rhythm[0])))
            return QLatin1String(rhythm[1]);
    }
    if (text::equal(code, QStringLiteral("n")))
        return texts::kNoTal();
    return QStringLiteral("X");
}

SongSelection songSelection(const QString& line, int repeatRow, const PsalmTunes& tunes) {
    SongSelection song;
    song.theContent = songText(line, repeatRow);
    song.rhythm = QStringLiteral("X");
    // Only a song with a rhythm code holds "/", in front of its season code.
    if (text::inStr(song.theContent, kSlash) > 0) {
        song.rhythm = songRhythm(text::field(song.theContent, kSlash, 1));
        song.theContent = text::field(song.theContent, kSlash, 2);
    }
    const QString raga = text::field(song.theContent, kStar, 2);
    const std::optional<QString> tune = tunes.lineOf(raga);
    // Only the first " 1" of the tune line is removed.
    song.ragaLine = tune ? text::replaceFirst(*tune, QStringLiteral(" 1"), QString()) : raga;
    song.latinTitle = text::field(song.theContent, kStar, 3);
    return song;
}

QString titlePictureName(int row, const QString& caption) {
    if (text::inStr(caption, QStringLiteral("salve regina")) > 0)
        return QStringLiteral("cx.png");
    // Song rows start at row 3, so row 3 gives "c1.png".
    return QStringLiteral("c") + QString::number(row - (kFirstSongRow - 1)) +
           QStringLiteral(".png");
}

} // namespace catalogue
