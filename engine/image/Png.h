#pragma once
// PNG reading and writing (libpng). Decoding gives RGBA8 with row 0 at the bottom, whatever the
// file's colour type; encoding writes 8-bit RGBA. Failures log a line and give an empty result.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/image/Image.h"

namespace Engine {
// Empty when the bytes are not a readable PNG (corrupt, truncated, zero-sized or too large).
[[nodiscard]] std::optional<Image> DecodePng(std::span<const uint8_t> bytes);
// The PNG file's bytes; empty when the image is not valid (width or height 0).
[[nodiscard]] std::vector<uint8_t> EncodePng(const Image& image);
}  // namespace Engine
