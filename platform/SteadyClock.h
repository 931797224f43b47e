#pragma once

#include "Waiting.h"

// The real microsecond clock: monotonic, unaffected by changes of the wall clock.
class SteadyClock : public Clock {
  public:
    double microseconds() const override;
};
