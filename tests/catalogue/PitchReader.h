#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Reads the pitches of a notes section as the player hears them: default octave 5,
// "c4" is 60 and the octave number steps up at "a". A pause reads as 0.
namespace pitch {

inline int midiOf(const QString& token) {
    QString letters;
    QString octave;
    for (const QChar c : token) {
        if (c.isDigit()) {
            if (!letters.isEmpty())
                octave += c;
        } else {
            letters += c.toLower();
        }
    }
    letters.remove(u'.');
    if (letters == u"p")
        return 0;
    static const QStringList kNames = {"a",  "a#", "b", "c",  "c#", "d",
                                       "d#", "e",  "f", "f#", "g",  "g#"};
    const int index = int(kNames.indexOf(letters));
    if (index < 0)
        return -1;
    // a is 9 semitones above the octave's C: a4 is 57, c4 is 60.
    return index + 9 + 12 * (octave.isEmpty() ? 5 : octave.toInt());
}

inline std::vector<int> midiOfAll(const QString& notes) {
    std::vector<int> pitches;
    for (const QString& token : notes.split(u','))
        pitches.push_back(midiOf(token.trimmed()));
    return pitches;
}

} // namespace pitch
