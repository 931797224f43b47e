#include "AudioOnsets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr long kBaselineFrames = 441;
constexpr double kAbove = 4;
constexpr double kFloor = 1e-5; // far below hearing

} // namespace

std::vector<long> findOnsets(const std::vector<float>& sound, const std::vector<long>& expected,
                             long searchBefore, long searchAfter) {
    const long n = long(sound.size());
    std::vector<long> onsets;
    for (const long at : expected) {
        const long from = std::max(at - searchBefore, 0L);
        const long to = std::min(at + searchAfter, n);
        double tail = 0;
        for (long i = std::max(from - kBaselineFrames, 0L); i < from; ++i)
            tail = std::max(tail, double(std::fabs(sound[size_t(i)])));
        const double threshold = std::max(kAbove * tail, kFloor);
        long found = -1;
        for (long i = from; i < to && found < 0; ++i)
            if (std::fabs(sound[size_t(i)]) > threshold)
                found = i;
        onsets.push_back(found);
    }
    return onsets;
}

long alignToBlock(const std::vector<float>& sound, const std::vector<float>& attack, long rise) {
    constexpr long kBlock = 64;
    long best = -1;
    double bestDistance = 0;
    for (long block = rise / kBlock - 4; block <= rise / kBlock + 1; ++block) {
        const long start = block * kBlock;
        if (start < 0 || start + long(attack.size()) > long(sound.size()))
            continue;
        double distance = 0;
        for (size_t i = 0; i < attack.size(); ++i) {
            const double d = double(sound[size_t(start) + i]) - attack[i];
            distance += d * d;
        }
        if (best < 0 || distance < bestDistance) {
            best = start;
            bestDistance = distance;
        }
    }
    return best;
}
