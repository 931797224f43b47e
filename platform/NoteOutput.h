#pragma once

// General MIDI note output: a program (instrument) 1 to 128 and play-note,
// velocity 0 ending the note. Notes are stamped with the time they are to be
// heard on the player's clock, so an output that keeps its own time can
// sound them on time even when the caller is late, and a key lit at that
// time lights with its sound.
class NoteOutput {
  public:
    // How long before its time a player sends a note, at the least: the
    // 8192-frame buffer a real-time sound thread keeps (186 ms), the 23 ms
    // chunk being rendered, and an interface thread that wakes late on a
    // busy machine.
    static constexpr double kLookAheadMicroseconds = 300000;
    // An output that renders further ahead (a larger buffer, a device with a
    // longer latency) needs its notes sooner: they are sent that far plus
    // this ahead (the chunk being rendered and an interface thread that
    // wakes late), when that is longer.
    static constexpr double kLookAheadBeyondLeadInMicroseconds = 120000;

    virtual ~NoteOutput() = default;
    // How long from now until a note sent now can first be heard: a live
    // output whose device plays renders ahead by the device's buffer. A play
    // starts that much later, so its first key lights with its first note.
    virtual double leadInMicroseconds() const { return 0; }
    // How far ahead of hearing it a live output may render what it has been
    // sent: its device's buffer, which the device may fill at any moment
    // (all of it after the machine kept it waiting), however little it holds
    // now (the lead-in). 0 for an output that renders nothing ahead.
    virtual double bufferMicroseconds() const { return 0; }
    // Whether a note sent now sounds on the chosen instrument: false while
    // its samples are still being read. A play waits for it, so its first
    // key does not light before any sound can come.
    virtual bool instrumentReady() const { return true; }
    // True once it is known that no note will ever sound (no sound font could
    // be loaded): the play goes on silently, and the window tells the user.
    virtual bool cannotSound() const { return false; }
    // Whether leadInMicroseconds() is what the output's sound device says of
    // itself: false while the device opens and until it has told when it
    // plays; asking opens it. A play waits for it, so its first note is
    // stamped late enough to be heard whole at its time. True for an output
    // without a device, or whose device failed (it plays silently).
    virtual bool deviceReady() const { return true; }
    virtual void setInstrument(int program) = 0;
    virtual int instrument() const = 0;
    // Starts or ends a note at atMicroseconds; a time already past plays at once.
    virtual void playNote(int note, int velocity, double atMicroseconds) = 0;
    // Silences every note whose start was stamped atMicroseconds or later:
    // those not yet heard never start, those already started end at once.
    // Notes started earlier keep their ends, so nothing is left sounding.
    virtual void withdrawNotesFrom(double atMicroseconds) = 0;
};
