/*
 * Keeps mQueued sorted by stamp, with equal stamps in arrival order. takeDue cuts the queue's
 * front, drops late starts that their own note overtakes, and records each start it returns in
 * mStarted, one entry per note. Withdrawing erases queued starts along with their next end, and
 * turns started notes into ends stamped minus infinity, which the next takeDue returns first.
 */
#include "NoteSchedule.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

using Event = NoteSchedule::Event;
using Events = std::vector<Event>;

// The next event of the same note after `from`, or the end.
Events::iterator nextOfNote(Events& events, Events::iterator from) {
    return std::find_if(std::next(from), events.end(),
                        [note = from->note](const Event& e) { return e.note == note; });
}

} // namespace

void NoteSchedule::add(int note, int velocity, double at) {
    // Goes after equal stamps: adding at 5 to [5, 5, 7] inserts at index 2.
    const auto after = std::upper_bound(mQueued.begin(), mQueued.end(), at,
                                        [](double time, const Event& e) { return time < e.at; });
    mQueued.insert(after, {at, note, velocity});
}

void NoteSchedule::withdrawFrom(double at) {
    // A queued start goes with the end that follows it.
    for (auto it = mQueued.begin(); it != mQueued.end();) {
        // Ends and earlier starts stay: withdrawFrom(10) keeps a start at 9 and its end at 12.
        if (it->velocity == 0 || it->at < at) {
            ++it;
            continue;
        }
        if (const auto next = nextOfNote(mQueued, it); next != mQueued.end() && next->velocity == 0)
            mQueued.erase(next);
        it = mQueued.erase(it);
    }
    endStartedFrom(at);
}

void NoteSchedule::endStarted() {
    endStartedFrom(-std::numeric_limits<double>::infinity());
}

// A note already started ends now, in place of its own end.
void NoteSchedule::endStartedFrom(double at) {
    Events endNow;
    // endStarted passes minus infinity, so every started note matches; each one also loses its
    // first queued end, so it is not ended twice.
    std::erase_if(mStarted, [&](const Event& started) {
        if (started.at < at)
            return false;
        const auto end = std::find_if(mQueued.begin(), mQueued.end(), [&](const Event& e) {
            return e.note == started.note && e.velocity == 0;
        });
        if (end != mQueued.end())
            mQueued.erase(end);
        // Minus infinity keeps the queue sorted and is due for any finite until.
        endNow.push_back({-std::numeric_limits<double>::infinity(), started.note, 0});
        return true;
    });
    mQueued.insert(mQueued.begin(), endNow.begin(), endNow.end());
}

std::vector<NoteSchedule::Event> NoteSchedule::takeDue(double until, double late) {
    // Strictly before until: an event stamped exactly at until waits for a later call.
    const auto dueEnd = std::lower_bound(mQueued.begin(), mQueued.end(), until,
                                         [](const Event& e, double time) { return e.at < time; });
    Events due(mQueued.begin(), dueEnd);
    mQueued.erase(mQueued.begin(), dueEnd);

    for (auto it = due.begin(); it != due.end();) {
        if (it->velocity == 0 || it->at >= late) {
            ++it;
            continue;
        }
        const auto next = nextOfNote(due, it);
        if (next == due.end()) {
            ++it;
            continue;
        }
        // Erasing next before it keeps it valid, since it lies earlier; a lone late start is still
        // played.
        if (next->velocity == 0)
            due.erase(next);
        it = due.erase(it);
    }
    for (const Event& e : due) {
        std::erase_if(mStarted, [&e](const Event& s) { return s.note == e.note; });
        if (e.velocity > 0)
            mStarted.push_back(e);
    }
    return due;
}

void NoteSchedule::clear() {
    mQueued.clear();
    mStarted.clear();
}
