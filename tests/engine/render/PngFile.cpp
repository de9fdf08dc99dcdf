/*
 * Moves pictures between Engine::Image and PNG files through libpng's simplified API, always as
 * 8-bit RGBA. Failure comes back as false or an empty optional, not as an exception from libpng.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace ZelqTest {

bool WritePng(const std::filesystem::path& path, const Engine::Image& image) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_RGBA;
    // PNG rows run top-down; ours bottom-up, which a negative stride tells libpng.
    return png_image_write_to_file(&img, path.string().c_str(), 0, image.pixels.data(), -image.width * 4, nullptr) != 0;
}

std::optional<Engine::Image> ReadPng(const std::filesystem::path& path) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.string().c_str())) return std::nullopt;
    // Set after the header is read, which fills in the file's own format; libpng then converts to
    // RGBA while reading.
    img.format = PNG_FORMAT_RGBA;
    Engine::Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!png_image_finish_read(&img, nullptr, out.pixels.data(), -out.width * 4, nullptr)) {
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}

}  // namespace ZelqTest
