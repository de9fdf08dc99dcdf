#pragma once
// An RGBA8 picture in memory. Row 0 is the bottom row, as in textures: pixel (x, y) counts from the
// lower-left corner. Codecs flip on the way in and out.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // width * height, row-major from the bottom row

    Image() = default;
    Image(int w, int h, Color32 fill = {0, 0, 0, 0})
        : width(w > 0 ? w : 0), height(h > 0 ? h : 0), pixels(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

    [[nodiscard]] bool IsValid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    }
    [[nodiscard]] bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    [[nodiscard]] Color32& At(int x, int y) {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    [[nodiscard]] const Color32& At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    [[nodiscard]] std::span<Color32> Row(int y) {
        return {pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), static_cast<size_t>(width)};
    }
    [[nodiscard]] std::span<const Color32> Row(int y) const {
        return {pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), static_cast<size_t>(width)};
    }
};

}  // namespace Engine
