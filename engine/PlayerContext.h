#pragma once

#include "PlayerWindow.h"
#include "Waiting.h"

// What the players work with besides the note output: the main window and the
// platform's clock, Esc key and event loop.
struct PlayerContext {
    PlayerWindow& window;
    Clock& clock;
    CancelKey& cancelKey;
    EventLoop& loop;

    // One cooperative yield that does not wait for anything.
    void yieldNow() const { loop.yield(clock.microseconds()); }
};
