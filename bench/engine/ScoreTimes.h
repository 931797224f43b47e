#pragma once

#include <string>
#include <vector>

// The ideal start of every note of a ring-tone text, in microseconds from the
// melody's start, worked out here from the text alone so that the benchmark
// does not trust the parser it measures. Understands what the benchmark's
// melodies use: a header "d=,o=,b=" and tokens [divisor]letters[.][octave].
// extraTempo is what the player adds to the header's tempo (shown keys).
std::vector<double> scoreOffsets(const std::string& ringTone, double extraTempo = 0);
