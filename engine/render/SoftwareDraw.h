#pragma once
// Drawing straight into the pixels a software renderer presents. SDL's software renderer blends,
// tints and scales in general per-pixel code (a tinted or scaled sprite costs 5 to 10 ns a
// pixel, a blended fill of a 1920x1080 screen 9 ms) and gets large textured triangles wrong, so a
// frame for it is drawn here instead, with the integer "over" of engine/raster, reading the
// textures' own pictures (no device copies are made). The results are SDL's blend mode BLEND
// (and NONE) with its colour and alpha modulation and nearest sampling.
//
// Coordinates are SDL's: pixels, rows from the top. Boxes are [x0, x1) by [y0, y1).
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/image/Image.h"

namespace Engine::Render::Software {

struct Surface {
    uint8_t* pixels = nullptr;
    int width = 0, height = 0;
    int pitch = 0;      // bytes from one row to the next
    bool bgra = false;  // bytes B, G, R, A (or X) a pixel; else R, G, B, A
};

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A rectangle in pixels, not necessarily whole ones.
struct Area {
    float x = 0, y = 0, width = 0, height = 0;
};

// One vertex of a triangle: position (pixels), colour, texture coordinates (0..1, v down).
struct Vertex {
    float x = 0, y = 0;
    Color32 colour{};
    float u = 0, v = 0;
};

// A rectangle of one colour, "over" what is there when `blend`, else written as it is.
void Fill(const Surface& target, Box clip, Box rect, Color32 colour, bool blend);
// The texels `source` of `image` (rows from the top) over `area`, as two triangles would draw them:
// the pixels whose centres lie inside, each the texel under its centre, mirrored as asked, times
// `tint` (colour and alpha).
void Copy(const Surface& target, Box clip, const Image& image, Box source, Area area, bool flipX, bool flipY, Color32 tint,
          bool blend);
// The pixels Copy draws for `area`: those whose centres lie inside.
[[nodiscard]] Box Covered(Area area);
// Triangles by index, textured when `image` is given, colours interpolated; shared edges are drawn
// once (a pixel belongs to a triangle when its centre is inside, ties by a top-left rule).
void Triangles(const Surface& target, Box clip, const Image* image, const Vertex* vertices, const int* indices, int indexCount);

}  // namespace Engine::Render::Software
