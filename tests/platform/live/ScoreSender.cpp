#include "ScoreSender.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

constexpr int kVelocity = 100;
constexpr double kLongestDeviceWait = 2e6;

// Asking opens the device.
void waitForDevice(const NoteOutput& output, const SteadyClock& clock) {
    const double giveUpAt = clock.microseconds() + kLongestDeviceWait;
    while (!output.deviceReady() && clock.microseconds() < giveUpAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

double lookAheadAfterWaiting(const NoteOutput& output, const SteadyClock& clock) {
    waitForDevice(output, clock);
    const double rendersAhead = std::max(output.leadInMicroseconds(), output.bufferMicroseconds());
    return std::max(NoteOutput::kLookAheadMicroseconds,
                    rendersAhead + NoteOutput::kLookAheadBeyondLeadInMicroseconds);
}

} // namespace

ScoreSender::ScoreSender(NoteOutput& output, const std::vector<ScoreNote>& notes)
    : mOutput(output), mLookAhead(lookAheadAfterWaiting(output, mClock)),
      mOrigin(mClock.microseconds() + mLookAhead) {
    for (size_t i = 0; i < notes.size(); ++i) {
        mEvents.push_back({notes[i].start, notes[i].pitch, kVelocity, int(i)});
        mEvents.push_back({notes[i].end, notes[i].pitch, 0, int(i)});
    }
    std::stable_sort(mEvents.begin(), mEvents.end(), [](const Event& a, const Event& b) {
        return a.at < b.at || (a.at == b.at && a.velocity < b.velocity);
    });
}

void ScoreSender::sendUntil(double scoreTime) {
    for (; mNext < mEvents.size() && mEvents[mNext].at <= scoreTime; ++mNext) {
        const Event& event = mEvents[mNext];
        waitUntil(event.at - mLookAhead);
        const double at = mOrigin + event.at;
        if (event.velocity > 0 && mClock.microseconds() > at)
            mLateStarts.push_back(event.note);
        mOutput.playNote(event.pitch, event.velocity, at);
    }
}

void ScoreSender::waitUntil(double scoreTime) const {
    const double at = mOrigin + scoreTime;
    for (double left = at - mClock.microseconds(); left > 0; left = at - mClock.microseconds())
        std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(left));
}
