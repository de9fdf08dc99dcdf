#pragma once
// Size limits shared by the decoders, so a hostile header cannot make us allocate gigabytes.
#include <cstdint>

namespace Engine::ImageLimits {
inline constexpr int MAX_SIDE = 16384;                     // pixels per side
inline constexpr uint64_t MAX_PIXELS = 64ull * 1024 * 1024;  // 256 MiB of RGBA8

[[nodiscard]] inline bool Acceptable(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE && width * height <= MAX_PIXELS;
}
}  // namespace Engine::ImageLimits
