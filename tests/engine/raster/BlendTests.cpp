/*
 * Checks the raster module's pixel arithmetic: blending a colour through coverage, taking coverage
 * from a texture's alpha, resampling it, sampling it along a slanted run, and downscaling. The
 * tests recompute what they expect with plain floating-point formulas. Blending must match to the
 * last bit, while bilinear sampling may differ by two levels. Coverage and its resampled images
 * are cached, so textures are marked after a change and the resampled images are forgotten before
 * each comparison that needs a new one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/raster/Blend.h"
#include "engine/raster/JpegEncoder.h"
#include "engine/raster/Rasterizer.h"
#include "engine/raster/Texture.h"

namespace {
using namespace Engine::Raster;
using Engine::Color32;

TEST(Blend, IntegerOverMatchesTheRoundedFormulaAndOpaqueIsExact) {
    // Entry i holds coverage i, so one run of 256 pixels goes through each possible value.
    std::vector<uint8_t> coverage(256);
    for (int i = 0; i < 256; ++i) coverage[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    for (const int k : {255, 115}) {  // the colour's alpha scales the coverage, rounded
        SCOPED_TRACE(k);
        std::vector<Color32> run(256, Color32{10, 200, 90, 40});
        const Color32 c{250, 20, 128, static_cast<uint8_t>(k)};
        BlendRunCoverage(run.data(), coverage.data(), 256, c);
        for (int i = 0; i < 256; ++i) {
            // Rounding happens twice, first for the alpha and then for the blend, and the order
            // matters for an exact match. With k 115, coverage 200 gives 90.2, so a is 90; red is
            // then (250 * 90 + 10 * 165) / 255 = 94.7, so 95.
            const int a = static_cast<int>(std::lround(i * k / 255.0));
            const auto expect = [a](int s, int d) { return static_cast<int>(std::lround((s * a + d * (255 - a)) / 255.0)); };
            const Color32 p = run[static_cast<size_t>(i)];
            EXPECT_EQ(p.r, expect(250, 10)) << i;
            EXPECT_EQ(p.g, expect(20, 200)) << i;
            EXPECT_EQ(p.b, expect(128, 90)) << i;
            // Alpha blends toward 255 and not toward the colour's own alpha, which has already
            // gone into a. It stays 40 at coverage 0.
            EXPECT_EQ(p.a, expect(255, 40)) << i;
        }
        // Only the opaque colour reaches a = 255, where nothing of the old pixel may remain.
        if (k == 255) {
            EXPECT_EQ(run[255], (Color32{250, 20, 128, 255}));
        }
    }
    const Color32 c{250, 20, 128, 255};
    // The run fills entries 1 to 3; the entries on either side stay as they were and would show a
    // write past its ends.
    std::vector<Color32> fill(5, Color32{});
    FillRun(fill.data() + 1, 3, c);
    EXPECT_EQ(fill[0], Color32{});
    EXPECT_EQ(fill[3], c);
    EXPECT_EQ(fill[4], Color32{});
}

TEST(Blend, CoverageFollowsTheTextureAndResamplingHitsTexelCentres) {
    Texture tip(4, 1, {255, 255, 255, 0});
    // At hands out the bare pixel, so the write is followed by a change mark to tell the texture
    // about it.
    tip.pixels().At(1, 0).a = 200;
    tip.MarkAllChanged();
    auto plane = CoverageOf(tip);
    EXPECT_TRUE(plane->white);
    EXPECT_EQ(CoverageOf(tip), plane);  // cached while unchanged
    // The numbers are the first sample, the step per pixel and the size. Offset 0 means the centre
    // of texel 0, so a start of 0 and a step of 1 give the texels back unblended.
    auto same = ResampleCoverage(plane, 0, 0, 1, 1, 4, 1);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->Row(0)[1], 200);
    EXPECT_EQ(same->Row(0)[0], 0);
    // Texels 0 and 1 hold 0 and 200 and weigh one half each, which gives 100.
    auto half = ResampleCoverage(plane, 0.5f, 0, 1, 1, 1, 1);  // halfway between texels 0 and 1
    EXPECT_EQ(half->Row(0)[0], 100);
    tip.pixels().At(2, 0) = {255, 0, 0, 255};  // a red texel: no longer a white tip
    tip.MarkChanged({2, 0, 1, 1});
    auto changed = CoverageOf(tip);
    EXPECT_NE(changed, plane);
    EXPECT_FALSE(changed->white);
}

// A tip's alpha in a pattern without symmetry, so that a wrong texel or weight shows.
void FillWithPattern(Texture& tip, int kx, int ky) {
    // The wrap at 256 puts large jumps between neighbours: with 53 per column, column 4 holds 212
    // and column 5 holds 9. Swapped texels or weights then miss by far more than the tolerance.
    for (int y = 0; y < tip.height(); ++y)
        for (int x = 0; x < tip.width(); ++x) tip.pixels().At(x, y).a = static_cast<uint8_t>((x * kx + y * ky) % 256);
    tip.MarkAllChanged();
}

// A swatch at its tip's own size takes a quicker path; it must give what bilinear sampling gives,
// edges clamped, whatever the offset.
TEST(Blend, ResamplingAtTheTipsOwnSizeIsBilinearWithClampedEdges) {
    Texture tip(37, 9, {255, 255, 255, 0});
    FillWithPattern(tip, 53, 29);
    auto plane = CoverageOf(tip);
    // The reference for the clamped edges: column -1 reads column 0, and column 37 reads 36.
    const auto at = [&](int x, int y) { return tip.pixels().At(std::clamp(x, 0, 36), std::clamp(y, 0, 8)).a; };
    for (const float u0 : {-0.75f, 0.0f, 0.25f, 2.5f, 3.75f}) {  // on the quarter texels the cache keeps
        SCOPED_TRACE(u0);
        // Without this an image kept from an earlier call could be returned, and the path under
        // test would not run.
        ForgetResampledCoverage();
        auto image = ResampleCoverage(plane, u0, 0.5f, 1, 1, 37, 9);
        ASSERT_TRUE(image);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 37; ++x) {
                const float u = u0 + static_cast<float>(x), v = 0.5f + static_cast<float>(y);
                // Floor and not a plain cast, because u can be negative: -0.75 gives texel -1 with
                // weight 0.25, where a cast would give texel 0 and a weight of -0.75.
                const int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
                const float fu = u - static_cast<float>(i), fv = v - static_cast<float>(j);
                const float top = at(i, j) * (1 - fu) + at(i + 1, j) * fu,
                            bottom = at(i, j + 1) * (1 - fu) + at(i + 1, j + 1) * fu;
                const float expect = top * (1 - fv) + bottom * fv;
                EXPECT_NEAR(image->Row(y)[x], expect, 2.0) << x << "," << y;
            }
    }
}

// A turned swatch samples its coverage along each run: along a texel row it must round exactly as
// the resampled coverage blended by BlendRunCoverage, and at a slant stay within rounding of
// bilinear sampling, edges clamped.
TEST(Blend, SampledRunsRoundAsResampledCoverageAndFollowASlant) {
    Texture tip(23, 17, {255, 255, 255, 0});
    FillWithPattern(tip, 41, 67);
    auto plane = CoverageOf(tip);
    // Positions and steps as 16.16 fixed point, the form BlendRunSampled takes: 0.25 becomes
    // 16384, and -1.5 becomes -98304.
    const auto fixed = [](float v) { return static_cast<int32_t>(std::lround(v * 65536.0f)); };
    const Color32 base{30, 140, 220, 255};
    for (const Color32 colour : {Color32{250, 20, 128, 255}, Color32{90, 200, 10, 115}})
        for (const float u0 : {-1.5f, 0.25f, 3.75f})
            for (const float v0 : {-0.75f, 4.5f, 15.25f}) {
                SCOPED_TRACE(testing::Message() << u0 << "," << v0 << " alpha " << int{colour.a});
                ForgetResampledCoverage();
                auto row = ResampleCoverage(plane, u0, v0, 1, 1, 30, 1);
                ASSERT_TRUE(row);
                std::vector<Color32> want(30, base), got(30, base);
                BlendRunCoverage(want.data(), row->Row(0), 30, colour);
                // A step of one texel across and none down walks along a texel row, as the
                // resampled row does. Thirty pixels over a tip of 23 columns run past its right
                // edge, and the negative starts lie beyond the left and the first row, so clamping
                // is compared too.
                BlendRunSampled(got.data(), 30, *plane, fixed(u0), fixed(v0), fixed(1), 0, colour);
                EXPECT_EQ(got, want);
            }
    const auto at = [&](int x, int y) {
        return static_cast<float>(tip.pixels().At(std::clamp(x, 0, 22), std::clamp(y, 0, 16)).a);
    };
    // The slant starts left of the tip at u -2.3 and ends at about u 30.1, v 16.0, so it leaves
    // over the right edge and touches the last row.
    const float du = 0.83f, dv = 0.37f, u0 = -2.3f, v0 = 1.6f;
    std::vector<Color32> run(40, Color32{0, 0, 0, 255});
    BlendRunSampled(run.data(), 40, *plane, fixed(u0), fixed(v0), fixed(du), fixed(dv), {255, 255, 255, 255});
    for (int i = 0; i < 40; ++i) {
        const float u = u0 + du * static_cast<float>(i), v = v0 + dv * static_cast<float>(i);
        const int x = static_cast<int>(std::floor(u)), y = static_cast<int>(std::floor(v));
        const float fx = u - static_cast<float>(x), fy = v - static_cast<float>(y);
        const float expect =
            (at(x, y) * (1 - fx) + at(x + 1, y) * fx) * (1 - fy) + (at(x, y + 1) * (1 - fx) + at(x + 1, y + 1) * fx) * fy;
        EXPECT_NEAR(run[static_cast<size_t>(i)].r, expect, 2.0) << i;  // white over black: the coverage itself
    }
}

TEST(Blend, BoxDownscaleAveragesEachCellAndTheEncoderReusesItself) {
    Engine::Image big(8, 8, {0, 0, 0, 255});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x / 2) % 2) big.At(x, y) = {255, 255, 255, 255};  // stripes two pixels wide
    Engine::Image small(2, 2);
    BoxDownscale(big, small);
    // Each output pixel covers a 4 by 4 cell with two black and two white columns, whose mean is
    // 127.5. Picking a single source pixel would give 0 or 255.
    for (const auto& p : small.pixels) EXPECT_NEAR(p.r, 128, 1);
    JpegEncoder encoder;
    const auto first = encoder.Encode(big, 100);
    ASSERT_FALSE(first.empty());
    // Taken before the encoder runs again, so the comparison does not depend on what the second
    // call does to the first result.
    const size_t size = first.size();
    EXPECT_EQ(encoder.Encode(big, 100).size(), size);
    // An image without pixels is reported by an empty result and a message in LastError, on the
    // same encoder that has just succeeded.
    EXPECT_TRUE(encoder.Encode(Engine::Image(), 100).empty());
    EXPECT_FALSE(encoder.LastError().empty());
}
}  // namespace
