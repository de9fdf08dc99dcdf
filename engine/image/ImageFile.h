#pragma once
// Pictures as files: PNG or JPEG chosen by the bytes when reading and by the extension when writing.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "engine/image/Image.h"

namespace Engine {
// Size limits the decoders hold to, so a hostile header cannot make us allocate gigabytes.
inline constexpr int MAX_IMAGE_SIDE = 16384;                       // pixels per side
inline constexpr uint64_t MAX_IMAGE_PIXELS = 64ull * 1024 * 1024;  // 256 MiB of RGBA8
[[nodiscard]] inline bool IsAcceptableImageSize(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= MAX_IMAGE_SIDE && height <= MAX_IMAGE_SIDE && width * height <= MAX_IMAGE_PIXELS;
}

// PNG or JPEG by their magic bytes; empty (and logged) for anything else or a damaged file.
[[nodiscard]] std::optional<Image> DecodeImage(std::span<const uint8_t> bytes);
// Reads and decodes a file; empty (and logged) when it is missing or unreadable.
[[nodiscard]] std::optional<Image> LoadImageFile(const std::filesystem::path& path);
// Writes .png, .jpg or .jpeg (any case); jpegQuality 1..100, clamped, used for JPEG only.
// Writes a temporary file beside the target and renames it over, so a crash never leaves a
// half-written picture. Returns false and logs on failure; the old file is then untouched.
bool SaveImageFile(const std::filesystem::path& path, const Image& image, int jpegQuality = 90);
}  // namespace Engine
