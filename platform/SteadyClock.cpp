#include "SteadyClock.h"

#include <chrono>

double SteadyClock::microseconds() const {
    using Micro = std::chrono::duration<double, std::micro>;
    return std::chrono::duration_cast<Micro>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
