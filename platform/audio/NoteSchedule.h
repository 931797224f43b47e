#pragma once

#include <vector>

// The note starts and ends a synth is to play, each stamped with the time it
// is to be heard, and the notes it has started and not yet ended. The synth
// takes the events as their time comes; a note taken back before then is
// never heard, and one taken back after its start ends at once.
class NoteSchedule {
  public:
    struct Event {
        double at;
        int note;
        int velocity; // 0 ends the note
        bool operator==(const Event&) const = default;
    };

    // Events stamped alike are played in the order they came.
    void add(int note, int velocity, double at);
    // Takes back every note whose start is stamped at `at` or later: a start
    // still queued goes with its end; a note already started ends at once.
    // Notes started earlier keep their ends.
    void withdrawFrom(double at);
    // Ends every note started, at once, and keeps those queued: what a
    // device that stopped playing leaves to the next.
    void endStarted();
    // The events stamped before `until`, in order; the notes they start count
    // as started. A start stamped before `late` is one whose time passed
    // while nothing could play it: it is dropped when its note ends or starts
    // again within the same events, so only what is still held is heard.
    std::vector<Event> takeDue(double until, double late);
    // Forgets every event and every started note.
    void clear();

    bool hasQueued() const { return !mQueued.empty(); }
    bool hasStarted() const { return !mStarted.empty(); }

  private:
    // Ends at once every started note stamped at `at` or later.
    void endStartedFrom(double at);

    std::vector<Event> mQueued;  // in the order they are to be heard
    std::vector<Event> mStarted; // the starts taken and not yet ended
};
