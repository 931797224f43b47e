#pragma once

#include <vector>

// Where each expected note starts in a rendered sound whose notes lie apart,
// each starting from near silence: within a window around each expected
// frame, the first frame that stands clearly above the loudest of the 10 ms
// before the window (the tail of earlier notes). -1 where nothing starts.
std::vector<long> findOnsets(const std::vector<float>& sound, const std::vector<long>& expected,
                             long searchBefore, long searchAfter);

// FluidSynth starts a note with one of its 64-frame blocks: the block start
// near a rise where the sound matches best the start of the same note heard
// alone (attack: its first frames from its block's start).
long alignToBlock(const std::vector<float>& sound, const std::vector<float>& attack, long rise);
