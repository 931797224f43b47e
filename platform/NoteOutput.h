#pragma once

// General MIDI note output: a program (instrument) 1 to 128 and play-note,
// velocity 0 ending the note. Notes are stamped with the time they are to be
// heard on the player's clock, so an output that keeps its own time can
// sound them on time even when the caller is late, and a key lit at that
// time lights with its sound.
class NoteOutput {
  public:
    // How long before its time a player sends a note. A live output renders
    // its sound ahead of hearing it by its device's latency, 110 ms or so
    // with the 8192-frame buffer asked of PulseAudio (up to 186 ms should the
    // server give all of it), plus the 23 ms chunk being rendered; the rest
    // covers an interface thread that wakes late on a busy machine.
    static constexpr double kLookAheadMicroseconds = 300000;
    // A device with a longer latency needs its notes sooner: they are sent
    // the output's lead-in plus this ahead (the chunk being rendered and an
    // interface thread that wakes late), when that is longer.
    static constexpr double kLookAheadBeyondLeadInMicroseconds = 120000;

    virtual ~NoteOutput() = default;
    // How long from now until a note sent now can first be heard: a live
    // output whose device plays renders ahead by the device's buffer. A play
    // starts that much later, so its first key lights with its first note.
    virtual double leadInMicroseconds() const { return 0; }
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
