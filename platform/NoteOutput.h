#pragma once

// General MIDI note output: a program (instrument) 1 to 128 and play-note,
// velocity 0 ending the note. Notes are stamped with their time on the
// player's clock, so an output that keeps its own time (a synthesizer's
// sequencer) can sound them on time even when the caller is late.
class NoteOutput {
  public:
    // How long before its time a player sends a note: it covers the delays
    // of the interface thread, so a note sounds on time when it comes late.
    static constexpr double kLookAheadMicroseconds = 100000;

    virtual ~NoteOutput() = default;
    virtual void setInstrument(int program) = 0;
    virtual int instrument() const = 0;
    // Starts or ends a note at atMicroseconds; a time already past plays at once.
    virtual void playNote(int note, int velocity, double atMicroseconds) = 0;
    // Takes back the note starts sent for atMicroseconds or later, so they are
    // never heard; note ends stay, so nothing is left sounding.
    virtual void withdrawNotesFrom(double atMicroseconds) = 0;
};
