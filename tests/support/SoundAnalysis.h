#pragma once

// Reading a rendered sound: its pitch and the colour of its tone.
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace audio {

// The pitch, 150 to 900 Hz: the first lag at which the sound's difference
// from itself, against its mean over the shorter lags, falls clearly low
// (longer lags would give octaves below), refined by a parabola.
inline double pitch(const std::vector<float>& samples, double rate) {
    const size_t span = samples.size() / 2;
    const size_t longest = size_t(rate / 150);
    std::vector<double> normalized(longest + 2, 1.0);
    double runningSum = 0;
    for (size_t lag = 1; lag < normalized.size(); ++lag) {
        double difference = 0;
        for (size_t i = 0; i < span; ++i) {
            const double step = double(samples[i]) - samples[i + lag];
            difference += step * step;
        }
        runningSum += difference;
        normalized[lag] = difference * double(lag) / runningSum;
    }
    size_t best = size_t(rate / 900);
    for (size_t lag = best; lag <= longest; ++lag)
        if (normalized[lag] < normalized[best])
            best = lag;
    for (size_t lag = size_t(rate / 900); lag < best; ++lag)
        if (normalized[lag] < 0.15 && normalized[lag] <= normalized[lag + 1]) {
            best = lag;
            break;
        }
    const double before = normalized[best - 1], at = normalized[best], after = normalized[best + 1];
    return rate / (double(best) + (before - after) / (2 * (before - 2 * at + after)));
}

// Shares of the first eight harmonics of f: the colour of the sound.
inline std::vector<double> harmonicProfile(const std::vector<float>& samples, double rate,
                                           double f) {
    std::vector<double> profile;
    double total = 0;
    for (int h = 1; h <= 8; ++h) {
        const double w = 2 * std::numbers::pi * f * h / rate;
        double re = 0, im = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            re += samples[i] * std::cos(w * double(i));
            im += samples[i] * std::sin(w * double(i));
        }
        profile.push_back(std::hypot(re, im));
        total += profile.back();
    }
    for (double& share : profile)
        share /= total;
    return profile;
}

inline double distance(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += std::fabs(a[i] - b[i]);
    return sum;
}

} // namespace audio
