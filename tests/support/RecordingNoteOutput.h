#pragma once

#include "NoteOutput.h"
#include "Waiting.h"

#include <vector>

// A note output that only remembers what it was asked to play and when,
// for tests and benchmarks. Notes carry the time they were stamped with;
// withdrawn note starts leave the record, so it holds what would be heard.
class RecordingNoteOutput : public NoteOutput {
  public:
    struct Note {
        double microseconds;
        int note;
        int velocity;
        bool operator==(const Note&) const = default;
    };
    struct InstrumentChange {
        double microseconds;
        int program;
        bool operator==(const InstrumentChange&) const = default;
    };
    // When a call came on the clock, beside the time it was stamped with.
    struct Call {
        double sentAt;
        Note note;
        bool operator==(const Call&) const = default;
    };

    explicit RecordingNoteOutput(const Clock& clock, int program = 1);

    void setInstrument(int program) override;
    int instrument() const override { return mProgram; }
    void playNote(int note, int velocity, double atMicroseconds) override;
    void withdrawNotesFrom(double atMicroseconds) override;
    double leadInMicroseconds() const override;
    // As a live output whose device is open answers.
    void setLeadIn(double microseconds) { mLeadIn = microseconds; }
    // As a live output whose device's buffer is this long, whatever it
    // holds now (the lead-in).
    void setBuffer(double microseconds) { mBuffer = microseconds; }
    double bufferMicroseconds() const override { return mBuffer; }
    // As a live output whose device opens only at `at` (and has told its
    // latency, the lead-in above, by then); until then it answers leadIn.
    void setDeviceOpensAt(double at, double leadIn) {
        mOpensAt = at;
        mLeadInUnopened = leadIn;
    }
    bool deviceReady() const override { return mClock.microseconds() >= mOpensAt; }
    // As a live output whose device renders its lead-in ahead: a withdrawal
    // cannot take back a start already rendered (stamped before now plus the
    // lead-in); that note ends as soon as the withdrawal can be heard.
    void setRendersAhead(bool rendersAhead) { mRendersAhead = rendersAhead; }
    // As a live output still reading the instrument's samples until then.
    void setInstrumentReadyAt(double microseconds) { mReadyAt = microseconds; }
    bool instrumentReady() const override { return mClock.microseconds() >= mReadyAt; }
    // As an output that found no sound font to load.
    void setCannotSound(bool cannot) { mCannotSound = cannot; }
    bool cannotSound() const override { return mCannotSound; }

    const std::vector<Note>& notes() const { return mNotes; }
    const std::vector<Call>& calls() const { return mCalls; }
    const std::vector<double>& withdrawals() const { return mWithdrawals; }
    const std::vector<InstrumentChange>& instrumentChanges() const { return mInstrumentChanges; }
    void clear();

  private:
    const Clock& mClock;
    int mProgram;
    double mLeadIn = 0;
    double mBuffer = 0;
    double mReadyAt = 0;
    bool mCannotSound = false;
    double mOpensAt = 0;
    double mLeadInUnopened = 0;
    bool mRendersAhead = false;
    std::vector<Note> mNotes;
    std::vector<Call> mCalls;
    std::vector<double> mWithdrawals;
    std::vector<InstrumentChange> mInstrumentChanges;
};
