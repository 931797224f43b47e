#include "RecordingNoteOutput.h"

RecordingNoteOutput::RecordingNoteOutput(const Clock& clock, int program)
    : mClock(clock), mProgram(program) {}

void RecordingNoteOutput::setInstrument(int program) {
    mProgram = program;
    mInstrumentChanges.push_back({mClock.microseconds(), program});
}

void RecordingNoteOutput::playNote(int note, int velocity) {
    mNotes.push_back({mClock.microseconds(), note, velocity});
}

void RecordingNoteOutput::clear() {
    mNotes.clear();
    mInstrumentChanges.clear();
}
