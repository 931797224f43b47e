#pragma once

#include "NoteOutput.h"
#include "PlayerWindow.h"
#include "Waiting.h"

// What the players work with besides the note output: the main window, the
// platform's clock, Esc key and event loop, and how long before its time a
// note is sent at least (longer when the output's lead-in asks for it).
struct PlayerContext {
    PlayerWindow& window;
    Clock& clock;
    CancelKey& cancelKey;
    EventLoop& loop;
    double lookAheadMicroseconds = NoteOutput::kLookAheadMicroseconds;

    // One cooperative yield that does not wait for anything.
    void yieldNow() const { loop.yield(clock.microseconds()); }
};
