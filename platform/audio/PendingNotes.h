#pragma once

#include <vector>

// The notes asked for while the synthesizer cannot play yet: a note that has
// already ended by then is forgotten, a note still held is kept so that it
// can start once the synthesizer is ready.
class PendingNotes {
  public:
    struct Held {
        int note;
        int velocity;
        bool operator==(const Held&) const = default;
    };

    // Velocity 0 ends the note.
    void playNote(int note, int velocity);
    // The notes still held, in the order they started; empties the list.
    std::vector<Held> take();

  private:
    std::vector<Held> mHeld;
};
