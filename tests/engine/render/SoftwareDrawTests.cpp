// Drawing straight into a software renderer's pixels: the results of SDL's BLEND and NONE modes with
// colour and alpha modulation, nearest texels, mirroring, clips, both byte orders, and triangles
// that share an edge drawing it once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/render/SoftwareDraw.h"

namespace {
using namespace Engine;
using namespace Engine::Render::Software;

struct Pixels {
    int width, height;
    bool bgra;
    std::vector<uint8_t> bytes;
    Pixels(int w, int h, Color32 fill, bool bgra_ = false)
        : width(w), height(h), bgra(bgra_), bytes(static_cast<size_t>(w * h * 4)) {
        for (int i = 0; i < w * h; ++i) Set(i % w, i / w, fill);
    }
    [[nodiscard]] Surface View() { return {bytes.data(), width, height, width * 4, bgra}; }
    [[nodiscard]] Color32 At(int x, int y) const {
        const uint8_t* p = &bytes[static_cast<size_t>(y * width + x) * 4];
        return bgra ? Color32{p[2], p[1], p[0], p[3]} : Color32{p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Color32 c) {
        uint8_t* p = &bytes[static_cast<size_t>(y * width + x) * 4];
        if (bgra) p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
        else p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
};

// SDL's BLEND: dst.rgb = src.rgb * a + dst.rgb * (1 - a), dst.a = a + dst.a * (1 - a).
Color32 Over(Color32 src, Color32 dst) {
    const auto mix = [&](int s, int d) { return static_cast<uint8_t>((s * src.a + d * (255 - src.a) + 127) / 255); };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b),
            static_cast<uint8_t>(src.a + (dst.a * (255 - src.a) + 127) / 255)};
}
bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1 && std::abs(a.a - b.a) <= 1;
}

TEST(SoftwareDraw, FillsAndCopiesBlendLikeTheRenderersBlendModeInBothByteOrders) {
    for (const bool bgra : {false, true}) {
        SCOPED_TRACE(bgra ? "B, G, R, A" : "R, G, B, A");
        const Color32 ground{20, 40, 200, 255};
        Pixels px(8, 4, ground, bgra);
        const Box all{0, 0, 8, 4};
        Fill(px.View(), all, {0, 0, 2, 4}, {200, 100, 0, 128}, true);
        EXPECT_TRUE(Near(px.At(1, 1), Over({200, 100, 0, 128}, ground)));
        Fill(px.View(), all, {2, 0, 3, 4}, {200, 100, 0, 128}, false);
        EXPECT_EQ(px.At(2, 1), (Color32{200, 100, 0, 128})) << "without blending the colour is written as it is";

        // A texel tinted and faded: colour times tint, alpha times tint alpha, then "over".
        Image texel(1, 1, {255, 200, 100, 200});
        Copy(px.View(), all, texel, {0, 0, 1, 1}, {4, 0, 2, 4}, false, false, {128, 255, 255, 128}, true);
        const Color32 tinted{128, 200, 100, static_cast<uint8_t>((200 * 128 + 127) / 255)};
        EXPECT_TRUE(Near(px.At(5, 2), Over(tinted, ground)));
        EXPECT_EQ(px.At(6, 2), ground) << "the copy's right edge is exclusive";
    }
}

// Rows long enough to go several pixels at a time: clear, opaque and half-covered texels side by
// side, texel for pixel and stretched, and a wide faded fill, all as one pixel at a time would.
TEST(SoftwareDraw, LongRowsBlendEachPixelAsOneAtATimeWould) {
    Image row(13, 1);
    for (int x = 0; x < 13; ++x) {
        const uint8_t alpha = x < 4 ? 0 : (x < 8 ? 255 : static_cast<uint8_t>(40 * (x - 7)));
        row.At(x, 0) = {static_cast<uint8_t>(x * 19), 250, static_cast<uint8_t>(255 - x * 11), alpha};
    }
    for (const bool bgra : {false, true}) {
        SCOPED_TRACE(bgra ? "B, G, R, A" : "R, G, B, A");
        const Color32 ground{20, 40, 200, 255};
        Pixels px(26, 3, ground, bgra);
        const Box all{0, 0, 26, 3};
        Copy(px.View(), all, row, {0, 0, 13, 1}, {0, 0, 13, 1}, false, false, {255, 255, 255, 255}, true);
        Copy(px.View(), all, row, {0, 0, 13, 1}, {0, 1, 26, 1}, false, false, {255, 255, 255, 255}, true);
        for (int x = 0; x < 13; ++x) EXPECT_TRUE(Near(px.At(x, 0), Over(row.At(x, 0), ground))) << x;
        for (int x = 0; x < 26; ++x) EXPECT_TRUE(Near(px.At(x, 1), Over(row.At(x / 2, 0), ground))) << "stretched " << x;
        EXPECT_EQ(px.At(1, 0), ground) << "a clear texel leaves the pixel as it was";
        EXPECT_EQ(px.At(5, 0), (Color32{95, 250, 200, 255})) << "an opaque texel is written as it is";
        const Color32 faded{200, 100, 0, 77};
        Fill(px.View(), all, {0, 2, 26, 3}, faded, true);
        for (int x = 0; x < 26; ++x) EXPECT_TRUE(Near(px.At(x, 2), Over(faded, ground))) << "fill " << x;
    }
}

TEST(SoftwareDraw, CopiesTakeTheNearestTexelMirroredAndClipped) {
    // A 2 by 2 picture, rows from the bottom: red green / blue white (top row blue white).
    Image picture(2, 2);
    picture.At(0, 0) = {255, 0, 0, 255}, picture.At(1, 0) = {0, 255, 0, 255};
    picture.At(0, 1) = {0, 0, 255, 255}, picture.At(1, 1) = {255, 255, 255, 255};
    const Color32 black{0, 0, 0, 255}, white{255, 255, 255, 255};
    Pixels px(8, 8, black);
    // Scaled 4x into the top-left 8x8: the top rows show the picture's top row.
    Copy(px.View(), {0, 0, 8, 8}, picture, {0, 0, 2, 2}, {0, 0, 8, 8}, false, false, white, true);
    EXPECT_EQ(px.At(1, 1), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(px.At(6, 1), white);
    EXPECT_EQ(px.At(1, 6), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(px.At(6, 6), (Color32{0, 255, 0, 255}));
    // Mirrored both ways, clipped to the left half.
    Pixels m(8, 8, black);
    Copy(m.View(), {0, 0, 4, 8}, picture, {0, 0, 2, 2}, {0, 0, 8, 8}, true, true, white, false);
    EXPECT_EQ(m.At(1, 1), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(m.At(1, 6), white);
    EXPECT_EQ(m.At(5, 1), black) << "outside the clip";
    // At a fraction of a pixel, as two triangles would draw it: pixels whose centres are inside.
    Pixels f(8, 2, black);
    Copy(f.View(), {0, 0, 8, 2}, picture, {0, 0, 2, 2}, {0.6f, 0, 4, 2}, false, false, white, false);
    EXPECT_EQ(f.At(0, 1), black) << "centre 0.5 is left of 0.6";
    EXPECT_EQ(f.At(1, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(f.At(2, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(f.At(3, 1), (Color32{0, 255, 0, 255})) << "centre 3.5 is past the middle at 2.6";
    EXPECT_EQ(f.At(4, 1), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(f.At(5, 1), black) << "centre 5.5 is past the end at 4.6";
}

TEST(SoftwareDraw, TrianglesThatShareAnEdgeDrawItOnce) {
    const Color32 ground{0, 0, 0, 255}, paint{255, 255, 255, 128};
    Pixels px(16, 16, ground);
    // A quad as two triangles, corners on pixel centres and edges, over a diagonal.
    const Vertex v[4] = {{2, 2, paint, 0, 0}, {14, 2, paint, 1, 0}, {14, 14, paint, 1, 1}, {2, 14, paint, 0, 1}};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    Triangles(px.View(), {0, 0, 16, 16}, nullptr, v, quad, 6);
    const Color32 once = Over(paint, ground);
    int inside = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool in = x >= 2 && x < 14 && y >= 2 && y < 14;
            if (in) {
                EXPECT_TRUE(Near(px.At(x, y), once)) << x << "," << y << " blended once";
                ++inside;
            } else {
                EXPECT_EQ(px.At(x, y), ground) << x << "," << y;
            }
        }
    EXPECT_EQ(inside, 12 * 12);
}

TEST(SoftwareDraw, TexturedTrianglesSampleAndInterpolateColours) {
    Image picture(2, 1);
    picture.At(0, 0) = {255, 0, 0, 255}, picture.At(1, 0) = {0, 255, 0, 255};
    Pixels px(10, 10, {0, 0, 0, 255});
    const Color32 white{255, 255, 255, 255};
    const Vertex v[4] = {{0, 0, white, 0, 0}, {10, 0, white, 1, 0}, {10, 10, white, 1, 1}, {0, 10, white, 0, 1}};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    Triangles(px.View(), {0, 0, 10, 10}, &picture, v, quad, 6);
    EXPECT_EQ(px.At(2, 5), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(px.At(7, 5), (Color32{0, 255, 0, 255}));
    // Colours from black to white along x, no texture.
    Pixels g(10, 1, {0, 0, 0, 255});
    const Color32 black{0, 0, 0, 255};
    const Vertex s[3] = {{0, -10, black, 0, 0}, {10, 10, white, 0, 0}, {0, 10, black, 0, 0}};
    const Vertex t[3] = {{0, -10, black, 0, 0}, {10, -10, white, 0, 0}, {10, 10, white, 0, 0}};
    const int tri[3] = {0, 1, 2};
    Triangles(g.View(), {0, 0, 10, 1}, nullptr, s, tri, 3);
    Triangles(g.View(), {0, 0, 10, 1}, nullptr, t, tri, 3);
    EXPECT_LT(g.At(1, 0).r, g.At(5, 0).r);
    EXPECT_LT(g.At(5, 0).r, g.At(9, 0).r);
}

// A picture drawn at its own size by triangles (a fan, as a filled image makes) blends row runs:
// every pixel shows its own texel, clear texels leave the ground, half-clear ones blend.
TEST(SoftwareDraw, TrianglesOfAPictureAtItsOwnSizeShowEveryTexel) {
    Image picture(32, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 32; ++x)
            picture.At(x, y) = {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 60), 7,
                                static_cast<uint8_t>(x % 3 == 0 ? 0 : (x % 3 == 1 ? 255 : 128))};
    const Color32 ground{10, 20, 30, 255}, white{255, 255, 255, 255};
    Pixels px(40, 8, ground);
    // At (4, 2), 32 by 4 pixels: one texel a pixel.
    const Vertex v[4] = {{4, 2, white, 0, 0}, {36, 2, white, 1, 0}, {36, 6, white, 1, 1}, {4, 6, white, 0, 1}};
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    Triangles(px.View(), {0, 0, 40, 8}, &picture, v, quad, 6);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 32; ++x) {
            const Color32 t = picture.At(x, 3 - y);  // pictures' rows run from the bottom
            const Color32 want = t.a == 0 ? ground : Over(t, ground);
            EXPECT_TRUE(Near(px.At(4 + x, 2 + y), want)) << x << "," << y;
        }
    EXPECT_EQ(px.At(3, 3), ground);
    EXPECT_EQ(px.At(36, 3), ground);
    // Tinted: each texel times the colour.
    const Color32 orange{255, 128, 0, 255};
    Pixels tinted(40, 8, ground);
    Vertex w[4];
    for (int i = 0; i < 4; ++i) w[i] = v[i], w[i].colour = orange;
    Triangles(tinted.View(), {0, 0, 40, 8}, &picture, w, quad, 6);
    const auto times = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
    for (int x = 1; x < 32; x += 3) {  // the opaque texels
        const Color32 t = picture.At(x, 3);
        EXPECT_TRUE(Near(tinted.At(4 + x, 2), (Color32{times(t.r, 255), times(t.g, 128), 0, 255}))) << x;
    }
}

// A picture of one colour a row (the sky's gradient) stretched across: each row its colour, a
// clear row leaves the ground, a half-clear row blends; tinted and not.
TEST(SoftwareDraw, StretchedRowsOfOneColourFillOrBlend) {
    Image sky(4, 3);
    const Color32 top{200, 220, 255, 255}, clear{9, 9, 9, 0}, half{255, 0, 0, 128};
    for (int x = 0; x < 4; ++x) sky.At(x, 2) = top, sky.At(x, 1) = clear, sky.At(x, 0) = half;  // rows from the bottom
    const Color32 ground{10, 20, 30, 255}, white{255, 255, 255, 255};
    Pixels px(64, 3, ground);
    Copy(px.View(), {0, 0, 64, 3}, sky, {0, 0, 4, 3}, {0, 0, 64, 3}, false, false, white, true);
    for (int x = 0; x < 64; x += 9) {
        EXPECT_EQ(px.At(x, 0), top) << x;
        EXPECT_EQ(px.At(x, 1), ground) << x;
        EXPECT_TRUE(Near(px.At(x, 2), Over(half, ground))) << x;
    }
    Pixels tinted(64, 3, ground);
    Copy(tinted.View(), {0, 0, 64, 3}, sky, {0, 0, 4, 3}, {0, 0, 64, 3}, false, false, {255, 0, 0, 255}, true);
    EXPECT_EQ(tinted.At(30, 0), (Color32{200, 0, 0, 255}));
    Pixels copied(64, 3, ground);  // no blending: the texel as it is, alpha too
    Copy(copied.View(), {0, 0, 64, 3}, sky, {0, 0, 4, 3}, {0, 0, 64, 3}, false, false, white, false);
    EXPECT_EQ(copied.At(30, 1), clear);
}

}  // namespace
