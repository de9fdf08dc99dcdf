#include "soundbank/Loudness.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace ZelqTools {
namespace {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double Step(double x) {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages at 48 kHz, as BS.1770 gives them.
Biquad Shelf() { return {1.53512485958697, -2.69169618940638, 1.19839281085285, -1.69065929318241, 0.73248077421585}; }
Biquad HighPass() { return {1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621}; }

}  // namespace

double MaxMomentaryLoudness(std::span<const float> interleaved, int channels) {
    constexpr size_t WINDOW = LOUDNESS_RATE * 4 / 10;  // 400 ms
    constexpr size_t HOP = LOUDNESS_RATE / 10;         // 100 ms
    const size_t ch = static_cast<size_t>(std::max(channels, 1));
    const size_t frames = interleaved.size() / ch;
    if (frames == 0) return -std::numeric_limits<double>::infinity();

    // The weighted power of each frame, all channels summed (each with weight 1).
    std::vector<double> power(std::max(frames, WINDOW), 0.0);
    for (size_t c = 0; c < ch; ++c) {
        Biquad shelf = Shelf(), pass = HighPass();
        for (size_t i = 0; i < frames; ++i) {
            const double y = pass.Step(shelf.Step(interleaved[i * ch + c]));
            power[i] += y * y;
        }
    }
    // Window sums by a running total (in double; a few seconds of samples lose nothing).
    std::vector<double> prefix(power.size() + 1, 0.0);
    for (size_t i = 0; i < power.size(); ++i) prefix[i + 1] = prefix[i] + power[i];
    double loudest = 0;
    for (size_t start = 0; start + WINDOW <= power.size(); start += HOP)
        loudest = std::max(loudest, (prefix[start + WINDOW] - prefix[start]) / static_cast<double>(WINDOW));
    // The last window flush with the end, so no tail is left unmeasured.
    loudest = std::max(loudest, (prefix[power.size()] - prefix[power.size() - WINDOW]) / static_cast<double>(WINDOW));
    if (loudest <= 0) return -std::numeric_limits<double>::infinity();
    return -0.691 + 10.0 * std::log10(loudest);
}

}  // namespace ZelqTools
