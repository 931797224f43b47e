#pragma once

#include "Waiting.h"

// A clock that moves only when told to.
class FakeClock : public Clock {
  public:
    double microseconds() const override { return now; }
    double now = 0;
};
