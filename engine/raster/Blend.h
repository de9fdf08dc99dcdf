#pragma once
// Integer pixel runs for the rasteriser's shaders: solid fills and "over" blends of one colour
// through a coverage row. The loops run over plain byte arrays so the compiler vectorises them.
//
// "Over" with coverage a (0..255): dst.rgb = (c.rgb * a + dst.rgb * (255 - a)) / 255, rounded;
// dst.a = a + dst.a * (255 - a) / 255. An opaque colour at full coverage gives exactly the colour.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Engine::Raster {

class Texture;

// x / 255 rounded to nearest, for x in 0..65535.
[[nodiscard]] constexpr uint32_t Div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// "Over" of one pixel word (four bytes, alpha in the last), two channels per 32-bit lane pair (the
// first and third bytes, the second and fourth): each 16-bit lane holds c * a + d * (255 - a) <=
// 65025, divided by 255 with rounding. srcRB and srcGA are the source's lanes with 255 for alpha.
[[nodiscard]] inline uint32_t OverWord(uint32_t d, uint32_t srcRB, uint32_t srcGA, uint32_t a) {
    const uint32_t ia = 255u - a;
    uint32_t rb = srcRB * a + (d & 0x00FF00FFu) * ia + 0x00800080u;
    uint32_t ga = srcGA * a + ((d >> 8) & 0x00FF00FFu) * ia + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    ga = (ga + ((ga >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
    return rb | ga;
}

void FillRun(Color32* dst, int count, Color32 colour);
// The colour "over" the run with one coverage; `colour.a` is folded in by the caller.
void BlendRun(Color32* dst, int count, Color32 colour, uint8_t coverage);
// The colour "over" the run, coverage per pixel; the colour's alpha scales each coverage.
void BlendRunCoverage(Color32* dst, const uint8_t* coverage, int count, Color32 colour);

// A texture's alpha as one byte per pixel, and whether its colour is white everywhere (then a
// swatch of it is its vertex colour through that coverage). Cached per texture and revision.
struct CoveragePlane {
    uint64_t serial = 0;  // unique per plane made, so caches never confuse two planes
    int width = 0, height = 0;
    bool white = false;
    std::vector<uint8_t> alpha;  // row 0 at the bottom
};
[[nodiscard]] std::shared_ptr<const CoveragePlane> CoverageOf(const Texture& texture);

// A coverage plane resampled (bilinear, clamped edges) onto a grid of pixels: pixel (i, j) has its
// centre at texel (u0 + i du, v0 + j dv), texel centres at k + 0.5 - 0.5 = k. Swatches of one size
// repeat along a stroke, so results are cached with the start positions rounded to a quarter texel
// (an offset of at most an eighth of a texel); grids over 512 by 512 pixels are made but not kept.
struct CoverageImage {
    int width = 0, height = 0;
    std::vector<uint8_t> alpha;  // row 0 at the bottom
    [[nodiscard]] const uint8_t* Row(int y) const { return alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
};
[[nodiscard]] std::shared_ptr<const CoverageImage> ResampleCoverage(const std::shared_ptr<const CoveragePlane>& plane, float u0,
                                                                    float v0, float du, float dv, int width, int height);
// Empties the cache of resampled coverage (a benchmark's cold swatch starts from nothing).
void ForgetResampledCoverage();

// The colour "over" the run with the plane's coverage sampled along a line of texel positions, for
// a turned swatch: pixel i samples texel (u + i du, v + i dv), all in 16.16 fixed point, texel
// centres at k as in ResampleCoverage, with its rounding and clamped edges (so a turned swatch and
// an upright one of the same tip agree). The colour's alpha scales each coverage.
void BlendRunSampled(Color32* dst, int count, const CoveragePlane& plane, int32_t u, int32_t v, int32_t du, int32_t dv,
                     Color32 colour);

}  // namespace Engine::Raster
