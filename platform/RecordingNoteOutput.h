#pragma once

#include "NoteOutput.h"
#include "Waiting.h"

#include <vector>

// A note output that only remembers what it was asked to play and when,
// for tests and benchmarks.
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

    explicit RecordingNoteOutput(const Clock& clock, int program = 1);

    void setInstrument(int program) override;
    int instrument() const override { return mProgram; }
    void playNote(int note, int velocity) override;

    const std::vector<Note>& notes() const { return mNotes; }
    const std::vector<InstrumentChange>& instrumentChanges() const { return mInstrumentChanges; }
    void clear();

  private:
    const Clock& mClock;
    int mProgram;
    std::vector<Note> mNotes;
    std::vector<InstrumentChange> mInstrumentChanges;
};
