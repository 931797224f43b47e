#pragma once

#include "Waiting.h"

// A platform where time stands still, Esc is never held and waits return at
// once: for tests of windows that never play a note.
class StillClock : public Clock {
  public:
    double microseconds() const override { return 0; }
};

class NoEsc : public CancelKey {
  public:
    bool isPressed() override { return false; }
};

class QuietLoop : public EventLoop {
  public:
    void yield(double) override {}
    void pumpEvents() override {}
};
