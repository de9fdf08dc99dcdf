#pragma once
// JPEG reading and writing (libjpeg-turbo's TurboJPEG). JPEG has no alpha: encoding drops it,
// decoding gives alpha 255. Row 0 of an Image is the bottom row; the codec handles the flip.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/image/Image.h"

namespace Engine {
// Empty when the bytes are not a readable JPEG (corrupt, truncated, zero-sized or too large).
[[nodiscard]] std::optional<Image> DecodeJpeg(std::span<const uint8_t> bytes);
// The same made smaller while decoding (by eighths), to the smallest size that is still at least
// minWidth by minHeight (or the picture's own size when it is smaller): for icons of big pictures.
[[nodiscard]] std::optional<Image> DecodeJpeg(std::span<const uint8_t> bytes, int minWidth, int minHeight);
// quality 1..100, clamped; usually 85-95. Empty when the image is not valid.
[[nodiscard]] std::vector<uint8_t> EncodeJpeg(const Image& image, int quality);
// Encodes tightly packed 8-bit RGB (width * height * 3 bytes). bottomUp: the first row in `rgb` is
// the bottom row of the picture (as read back from a texture). Empty on a size mismatch.
[[nodiscard]] std::vector<uint8_t> EncodeJpegRgb(std::span<const uint8_t> rgb, int width, int height, int quality, bool bottomUp);
}  // namespace Engine
