#include "RecordingNoteOutput.h"

#include <algorithm>
#include <limits>

RecordingNoteOutput::RecordingNoteOutput(const Clock& clock, int program)
    : mClock(clock), mProgram(program) {}

void RecordingNoteOutput::setInstrument(int program) {
    mProgram = program;
    mInstrumentChanges.push_back({mClock.microseconds(), program});
}

void RecordingNoteOutput::playNote(int note, int velocity, double atMicroseconds) {
    const Note stamped{atMicroseconds, note, velocity};
    mNotes.push_back(stamped);
    mCalls.push_back({mClock.microseconds(), stamped});
}

double RecordingNoteOutput::leadInMicroseconds() const {
    return deviceReady() ? mLeadIn : mLeadInUnopened;
}

void RecordingNoteOutput::withdrawNotesFrom(double atMicroseconds) {
    mWithdrawals.push_back(atMicroseconds);
    const double rendered = mRendersAhead ? mClock.microseconds() + leadInMicroseconds()
                                          : -std::numeric_limits<double>::infinity();
    std::vector<Note> endedNow;
    std::erase_if(mNotes, [&](const Note& n) {
        if (n.velocity == 0 || n.microseconds < atMicroseconds)
            return false;
        if (n.microseconds < rendered) {
            endedNow.push_back({rendered, n.note, 0});
            return false;
        }
        return true;
    });
    mNotes.insert(mNotes.end(), endedNow.begin(), endedNow.end());
}

void RecordingNoteOutput::clear() {
    mNotes.clear();
    mCalls.clear();
    mWithdrawals.clear();
    mInstrumentChanges.clear();
}
