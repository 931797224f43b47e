/*
 * Keeps at most one entry per note: each call drops the note's earlier one.
 */
#include "PendingNotes.h"

#include <algorithm>
#include <utility>

void PendingNotes::playNote(int note, int velocity) {
    std::erase_if(mHeld, [note](const Held& held) { return held.note == note; });
    if (velocity > 0)
        mHeld.push_back({note, velocity});
}

std::vector<PendingNotes::Held> PendingNotes::take() {
    // Leaves the list empty for the next notes.
    return std::exchange(mHeld, {});
}
