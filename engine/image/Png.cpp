#include "engine/image/Png.h"

#include <png.h>

#include <cstring>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/image/ImageFile.h"

namespace Engine {
namespace {
static_assert(sizeof(Color32) == 4, "Color32 must be tightly packed RGBA8");

// libpng's simplified interface keeps its setjmp/longjmp inside the library: an error returns
// failure from the call instead of jumping over our destructors.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;  // the control block is owned once
    PngImage& operator=(const PngImage&) = delete;
};
// Deflate packs at most 1032 bytes into one, so a file too short for the rows its header claims
// is refused before its picture is allocated (a few hundred bytes may claim 16384 by 4096 pixels).
constexpr uint64_t MAX_DEFLATE_RATIO = 1032;

// The header is the first chunk: width, height, bit depth and colour type at fixed places.
bool CanHoldPixels(std::span<const uint8_t> bytes, uint64_t width, uint64_t height) {
    if (bytes.size() < 26) return false;
    const uint64_t depth = bytes[24];
    uint64_t channels = 1;
    switch (bytes[25]) {
        case 2: channels = 3; break;  // RGB
        case 4: channels = 2; break;  // grey and alpha
        case 6: channels = 4; break;  // RGBA
        default: break;               // grey, palette
    }
    const uint64_t rowBytes = 1 + (width * depth * channels + 7) / 8;  // a filter byte, then the samples
    return height * rowBytes <= bytes.size() * MAX_DEFLATE_RATIO;
}
}  // namespace

std::optional<Image> DecodePng(std::span<const uint8_t> bytes) {
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        Log::Warning("Image: not a PNG file");
        return std::nullopt;
    }
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) {
        Log::Warning(fmt::format("Image: cannot read PNG header ({})", png.image.message));
        return std::nullopt;
    }
    if (!IsAcceptableImageSize(png.image.width, png.image.height)) {
        Log::Warning(fmt::format("Image: PNG size {}x{} refused", png.image.width, png.image.height));
        return std::nullopt;
    }
    if (!CanHoldPixels(bytes, png.image.width, png.image.height)) {
        Log::Warning(fmt::format("Image: PNG size {}x{} refused: {} bytes cannot hold that many pixels", png.image.width,
                                 png.image.height, bytes.size()));
        return std::nullopt;
    }
    png.image.format = PNG_FORMAT_RGBA;
    Image out(static_cast<int>(png.image.width), static_cast<int>(png.image.height));
    // A negative row stride writes the first file row last, which turns the top-down file into
    // our bottom-up rows without a separate flip.
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, out.pixels.data(), -stride, nullptr)) {
        Log::Warning(fmt::format("Image: cannot decode PNG ({})", png.image.message));
        return std::nullopt;
    }
    return out;
}

std::vector<uint8_t> EncodePng(const Image& image) {
    if (!image.IsValid()) {
        Log::Error("Image: cannot encode an empty image as PNG");
        return {};
    }
    PngImage png;
    png.image.width = static_cast<png_uint_32>(image.width);
    png.image.height = static_cast<png_uint_32>(image.height);
    png.image.format = PNG_FORMAT_RGBA;
    const auto stride = static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png.image));
    png_alloc_size_t size = 0;
    // First call measures, second writes; negative stride for the same bottom-up reason as above.
    if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, image.pixels.data(), -stride, nullptr)) {
        Log::Error(fmt::format("Image: cannot encode PNG ({})", png.image.message));
        return {};
    }
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, image.pixels.data(), -stride, nullptr)) {
        Log::Error(fmt::format("Image: cannot encode PNG ({})", png.image.message));
        return {};
    }
    out.resize(size);
    return out;
}

}  // namespace Engine
