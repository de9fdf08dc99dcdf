#pragma once
// A loudness meter after ITU-R BS.1770: K-weighting (a high shelf for the head, a high-pass for
// what the ear hardly hears), mean square per channel summed, in LUFS. A note is as loud as its
// loudest moment, so clips are measured by their maximum momentary loudness: 400 ms windows every
// 100 ms (a clip shorter than one window counts as padded with silence).
#include <span>

namespace ZelqTools {

inline constexpr int LOUDNESS_RATE = 48000;  // the filters' coefficients are for 48 kHz

// Interleaved samples at 48 kHz; -inf for silence or an empty clip.
[[nodiscard]] double MaxMomentaryLoudness(std::span<const float> interleaved, int channels);

}  // namespace ZelqTools
