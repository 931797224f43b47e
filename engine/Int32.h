#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

// Numbers read from text go into 32-bit properties; a value too large for them
// is held at the nearest end of the range instead of wrapping.
inline qint32 saturateToInt32(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    return static_cast<qint32>(std::clamp(std::round(value), lowest, highest));
}
