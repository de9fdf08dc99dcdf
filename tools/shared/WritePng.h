#pragma once
// Writes straight-alpha RGBA8 rows (top row first) as a PNG file, for the build-time tools.
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <system_error>

namespace Tools {

// False when the file cannot be written; the folder is made as needed.
inline bool WritePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgbaTopDown) {
    if (width <= 0 || height <= 0 || rgbaTopDown.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written beside the target and renamed over it, so an interrupted build leaves no torn file.
    const std::filesystem::path temporary = path.string() + ".part";
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        std::filesystem::remove(temporary, ec);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgbaTopDown.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(f) != 0) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

// Premultiplied to straight alpha, in place, for one RGBA pixel.
inline void Unpremultiply(uint8_t* rgba) {
    const unsigned a = rgba[3];
    if (a == 0) {
        rgba[0] = rgba[1] = rgba[2] = 0;
        return;
    }
    if (a == 255) return;
    for (int c = 0; c < 3; ++c) rgba[c] = static_cast<uint8_t>(std::min(255u, (rgba[c] * 255u + a / 2) / a));
}

}  // namespace Tools
