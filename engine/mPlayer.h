#pragma once

#include "NoteOutput.h"
#include "PlayerContext.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// One row of the tone table: both columns are decimal text, so an empty row
// counts as 0 for both.
struct ToneRow {
    QString duration; // column 0: microseconds, a whole number or one ending in ".5"
    QString pitch;    // column 1: MIDI note, "0" for a pause, "t" or "r" for a marker
};

// Rows 0 to n, row i for the i-th note token; row 0 stays empty.
using ToneTable = QList<ToneRow>;

// The note player: General MIDI output plus the melody's defaults, the
// note-on velocity and the tone table of the text parsed last.
class mPlayer {
  public:
    mPlayer(NoteOutput& output, const PlayerContext& context);

    qint32 baseOctave = 0;
    qint32 baseDuration = 0;
    qint32 tempo = 0;
    ToneTable toneData;
    qint32 velocity = 0;

    // Parses a ring-tone text into toneData, tidbits::keyboardKey and
    // tidbits::keyboardLiteral.
    void setRingToneText(const QString& text);
    // Plays toneData from row 1 to the last inside this call.
    void playTone();

    void setInstrument(int program) { mOutput.setInstrument(program); }
    int instrument() const { return mOutput.instrument(); }
    void playNote(int note, int noteVelocity, double atMicroseconds) {
        mOutput.playNote(note, noteVelocity, atMicroseconds);
    }
    void withdrawNotesFrom(double atMicroseconds) { mOutput.withdrawNotesFrom(atMicroseconds); }
    double leadInMicroseconds() const { return mOutput.leadInMicroseconds(); }
    double bufferMicroseconds() const { return mOutput.bufferMicroseconds(); }
    bool instrumentReady() const { return mOutput.instrumentReady(); }
    bool deviceReady() const { return mOutput.deviceReady(); }

    const PlayerContext& context() const { return mContext; }
    qint32 lastRow() const { return qint32(toneData.size()) - 1; }

  private:
    NoteOutput& mOutput;
    PlayerContext mContext;
};

// The sounding value of a row's pitch text: 0 for a pause, a marker or an empty row.
qint32 notePlayed(const QString& pitch);
