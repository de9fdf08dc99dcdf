/*
 * Draws into small textures with the software rasterizer and reads back pixels, returned
 * rectangles and change records. The shaders are made here: begin is given the draw call and
 * returns a row function, which paints one span at a time with the vertex colour AtPixel
 * interpolates, so the picture depends on coverage and draw order alone. A texture collects its
 * changed rectangles until TakeChanged empties them, so tests that compare them do that before
 * drawing. Copying, read-back, the active target, dirty rectangles, tile revisions and materials
 * are checked on their own.
 */
#include <gtest/gtest.h>

#include "engine/raster/Rasterizer.h"

namespace {
using namespace Engine;
using namespace Engine::Raster;

// A shader that paints every covered pixel with the interpolated vertex colour.
std::shared_ptr<const Shader> FlatShader() {
    auto sh = std::make_shared<Shader>();
    sh->name = "Test/Flat";
    // Declared but not read by the rows; the material test relies on it to find a property that
    // was never set.
    sh->properties = {"_Tint"};
    // The row function keeps a reference to the call, so the call must stay alive until the last
    // row is painted.
    sh->begin = [](const DrawCall& call) -> RowFunction {
        return [&call](const Span& s) {
            // A span runs from x0 up to but not including x1. The colour replaces the old pixel
            // without blending.
            for (int x = s.x0; x < s.x1; ++x) call.target.pixels().At(x, s.y) = Color32::From(call.AtPixel(x, s.y).color);
        };
    };
    return sh;
}

int CountColour(const Texture& t, Color32 c) {
    int n = 0;
    for (const auto& p : t.image().pixels) n += p == c;
    return n;
}

TEST(Rasterizer, DrawsExactlyThePixelsWhoseCentresAreInside) {
    Texture target(10, 10, {0, 0, 0, 255});
    (void)target.TakeChanged();
    Material m(FlatShader());
    Quad q = Quad::Rotated({4, 4}, {4, 4}, 0);  // covers [2, 6) on both axes
    for (auto& c : q.color) c = Color::red();
    // Centres lie at half pixels: those from 2.5 to 5.5 are inside, four on each axis, and the
    // next at 6.5 is not. The returned rectangle is the area actually painted.
    const RectInt covered = DrawQuad(target, q, m);
    EXPECT_EQ(covered, (RectInt{2, 2, 4, 4}));
    EXPECT_EQ(CountColour(target, {255, 0, 0, 255}), 16);
    EXPECT_EQ(target.image().At(2, 2), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(target.image().At(6, 6), (Color32{0, 0, 0, 255}));
    // The new texture's own change record was taken above, so the draw is the only entry left.
    ASSERT_EQ(target.changed().Rects().size(), 1u);
    EXPECT_EQ(target.changed().Rects()[0], (RectInt{2, 2, 4, 4}));
}

TEST(Rasterizer, RotatedQuadKeepsItsAreaAndInterpolatesAcrossIt) {
    Texture target(64, 64, {0, 0, 0, 255});
    Material m(FlatShader());
    // The centre 32.5 is the middle of pixel 32, which therefore stays at the middle of the colour
    // ramp however the quad is turned.
    Quad q = Quad::Rotated({32.5f, 32.5f}, {20, 20}, 45);
    q.color[0] = q.color[1] = Color::black();
    q.color[2] = q.color[3] = Color::white();
    DrawQuad(target, q, m);
    int covered = 0;
    // Pixels at the black end of the ramp look like the background and are not counted; the
    // tolerance has room for them and for the slanted edges.
    for (const auto& p : target.image().pixels) covered += p.r != 0 || p.g != 0;
    EXPECT_NEAR(covered, 400, 30);  // a 20 by 20 square, turned
    const Color32 centre = target.image().At(32, 32);
    EXPECT_NEAR(centre.r, 128, 8);
}

TEST(Rasterizer, ClipRestrictsTheDraw) {
    Texture target(10, 10, {0, 0, 0, 255});
    Material m(FlatShader());
    // Covers the whole target, and its vertex colours are left at their default, white. The clip
    // lets 3 columns of 10 rows through, so 30 pixels.
    Quad q = Quad::Rotated({5, 5}, {10, 10}, 0);
    const RectInt clip{0, 0, 3, 10};
    DrawQuad(target, q, m, &clip);
    EXPECT_EQ(CountColour(target, {255, 255, 255, 255}), 30);
}

TEST(Rasterizer, DegenerateOrShaderlessQuadsDrawNothing) {
    Texture target(8, 8);
    Material noShader;
    EXPECT_EQ(DrawQuad(target, Quad::Rotated({4, 4}, {4, 4}, 0), noShader).width, 0);
    Material m(FlatShader());
    // A quad without width covers no pixel centre. Like the missing shader above, this gives an
    // empty rectangle and not an error.
    EXPECT_EQ(DrawQuad(target, Quad::Rotated({4, 4}, {0, 4}, 0), m).width, 0);
}

TEST(Rasterizer, ReadBackIsBottomUpRgbOfTheRectangle) {
    Texture t(3, 2);
    t.pixels().At(0, 0) = {1, 2, 3, 255};
    t.pixels().At(2, 1) = {7, 8, 9, 255};
    // Three bytes per pixel without alpha, so 3 * 2 * 3 = 18, with row 0 first. Pixel (2, 1) is
    // the sixth and fills bytes 15 to 17.
    const auto rgb = ReadPixelsRgb(t, {0, 0, 3, 2});
    ASSERT_EQ(rgb.size(), 18u);
    EXPECT_EQ((std::vector<uint8_t>{rgb[0], rgb[1], rgb[2]}), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ((std::vector<uint8_t>{rgb[15], rgb[16], rgb[17]}), (std::vector<uint8_t>{7, 8, 9}));
    EXPECT_EQ(ReadPixelsRgb(t, {2, 1, 5, 5}).size(), 3u);  // clipped to one pixel
}

TEST(Rasterizer, CopyNeedsEqualSizesAndBlitScales) {
    Texture a(4, 4, {10, 20, 30, 255}), b(4, 4), c(2, 2);
    EXPECT_TRUE(Copy(a, b));
    EXPECT_EQ(b.image().At(3, 3), (Color32{10, 20, 30, 255}));
    EXPECT_FALSE(Copy(a, c));
    // Where Copy refuses different sizes, Blit scales. The source has one colour, so the result is
    // the same whichever texels are picked.
    Blit(a, c);
    EXPECT_EQ(c.image().At(1, 1), (Color32{10, 20, 30, 255}));
    Clear(c, {1, 1, 1, 1});
    EXPECT_EQ(CountColour(c, {1, 1, 1, 1}), 4);
}

// Half the vertex colour over what is there: the order of overlapping draws shows in the result.
std::shared_ptr<const Shader> HalfOverShader(bool anyThread) {
    auto sh = std::make_shared<Shader>();
    sh->name = "Test/HalfOver";
    // Tells whether rows may be handed to other threads. The rows only touch pixels of their own
    // span, so rows of one draw do not disturb each other.
    sh->rowsOnAnyThread = anyThread;
    sh->begin = [](const DrawCall& call) -> RowFunction {
        return [&call](const Span& s) {
            for (int x = s.x0; x < s.x1; ++x) {
                Color32& d = call.target.pixels().At(x, s.y);
                const Color32 c = Color32::From(call.AtPixel(x, s.y).color);
                // Order shows here: 30 under 200 and then 0 gives 115 and then 57, while 0 first
                // gives 15 and then 107.
                d = {static_cast<uint8_t>((d.r + c.r) / 2), static_cast<uint8_t>((d.g + c.g) / 2),
                     static_cast<uint8_t>((d.b + c.b) / 2), 255};
            }
        };
    };
    return sh;
}

TEST(Rasterizer, DrawingQuadsTogetherGivesThePictureOfDrawingThemOneByOne) {
    // Enough large, overlapping, turned quads that their rows are shared among threads, with a
    // shader that must run on the calling thread and clipped quads among them.
    const Material shared(HalfOverShader(true)), ownThread(HalfOverShader(false));
    std::vector<QuadDraw> draws;
    for (int i = 0; i < 12; ++i) {
        // Centres move 25 pixels at a time while the quads are 130 wide, so each overlaps several
        // others and a swapped pair would change pixels.
        Quad q = Quad::Rotated({60.0f + 25.0f * static_cast<float>(i), 100.0f + 9.0f * static_cast<float>(i % 5)}, {130, 110},
                               7.0f * static_cast<float>(i));
        q.color[0] = q.color[1] = Color(static_cast<float>(i) / 12.0f, 0.2f, 1.0f - static_cast<float>(i) / 12.0f, 1);
        q.color[2] = q.color[3] = Color(0.9f, static_cast<float>(i % 3) / 3.0f, 0.1f, 1);
        std::optional<RectInt> clip;
        if (i % 4 == 3) clip = RectInt{40 + 10 * i, 20, 90, 150};
        // The list holds pointers, so both materials must outlive the draws. The quad for the
        // calling thread sits in the middle, with shared ones before and after it that must keep
        // their order around it.
        draws.push_back({q, i == 5 ? &ownThread : &shared, clip});
    }
    draws.push_back({Quad::Rotated({10, 10}, {4, 4}, 0), nullptr, std::nullopt});  // no material: nothing
    Texture together(400, 300, {30, 60, 90, 255}), oneByOne(400, 300, {30, 60, 90, 255});
    (void)together.TakeChanged(), (void)oneByOne.TakeChanged();
    DrawQuads(together, draws);
    // The reference picture. DrawQuad takes the material by reference, so the entry without one is
    // passed over here, while DrawQuads skips it by itself.
    for (const auto& d : draws)
        if (d.material) (void)DrawQuad(oneByOne, d.quad, *d.material, d.clip ? &*d.clip : nullptr);
    EXPECT_EQ(together.image().pixels, oneByOne.image().pixels);
    // The recorded changes must agree as well as the pixels, or whoever redraws by them would
    // treat the two ways differently.
    EXPECT_EQ(together.TakeChanged(), oneByOne.TakeChanged());
}

TEST(Rasterizer, AThumbnailOfALargePictureHasEveryRow) {
    Image page(1024, 768);
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) page.At(x, y) = x < 512 ? Color32{200, 0, 0, 255} : Color32{0, 0, 200, 255};
    // Starts transparent, so a row that was not written keeps zeros and fails both checks below.
    Image thumb(128, 128, {0, 0, 0, 0});
    BlitToImage(page, thumb);
    for (int y = 0; y < thumb.height; ++y) {
        // The colours meet at column 64 of the thumbnail. Columns 10 and 117 are far enough from
        // it that filtering cannot mix them.
        EXPECT_EQ(thumb.At(10, y), (Color32{200, 0, 0, 255})) << "row " << y;
        EXPECT_EQ(thumb.At(117, y), (Color32{0, 0, 200, 255})) << "row " << y;
    }
}

TEST(Rasterizer, ScopedRenderTargetRestoresThePreviousOne) {
    Texture a(1, 1), b(1, 1);
    SetActiveRenderTarget(&a);
    {
        ScopedRenderTarget bind(&b);
        EXPECT_EQ(ActiveRenderTarget(), &b);
    }
    EXPECT_EQ(ActiveRenderTarget(), &a);
    // The active target is global and holds a plain pointer to a local texture, so it is cleared
    // before that texture dies.
    SetActiveRenderTarget(nullptr);
}

TEST(DirtyRects, MergeTouchingRectanglesAndCollapsePastTheLimit) {
    DirtyRects d;
    d.Add({0, 0, 2, 2});
    d.Add({2, 0, 2, 2});  // touches: merges
    d.Add({10, 10, 1, 1});
    ASSERT_EQ(d.Rects().size(), 2u);
    EXPECT_EQ(d.Rects()[0], (RectInt{0, 0, 4, 2}));
    // These lie two pixels apart and never touch. With the two already there they make MAX_RECTS +
    // 1, one over the limit, and all collapse into a single rectangle that still starts at x 0.
    for (int i = 0; i < DirtyRects::MAX_RECTS - 1; ++i) d.Add({20 + i * 3, 0, 1, 1});
    EXPECT_EQ(d.Rects().size(), 1u);
    EXPECT_EQ(d.Bounds().x, 0);
}

TEST(Texture, TileRevisionsChangeOnlyWhereDrawn) {
    Texture t(128, 128);
    t.EnableTileTracking(64);
    const auto before = t.tileRevisions();
    // Tiles of 64 divide the texture into two by two, numbered row by row. The rectangle at (70,
    // 10) falls into column 1 of row 0, which is tile 1; tile 2 starts the next row.
    t.MarkChanged({70, 10, 5, 5});
    const auto after = t.tileRevisions();
    EXPECT_EQ(after[0], before[0]);
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
}

TEST(Material, CopiesGetNewIdsAndKeepProperties) {
    Material m(FlatShader(), "m");
    m.SetFloat("_OriginX", 0.25f);
    m.SetTextureOffset("_MaskTex", {1, 2});
    Material copy(m);
    EXPECT_NE(copy.id(), m.id());
    EXPECT_EQ(copy.GetFloat("_OriginX"), 0.25f);
    EXPECT_EQ(copy.GetTextureOffset("_MaskTex"), (Vector2{1, 2}));
    // Only the offset was set for this name, so the scale has its default of one, and the texture
    // further down stays null.
    EXPECT_EQ(copy.GetTextureScale("_MaskTex"), (Vector2{1, 1}));
    EXPECT_TRUE(copy.HasProperty("_Tint"));  // declared by the shader
    // Not declared by the shader: having been set on the material is enough, and the copy keeps
    // that.
    EXPECT_TRUE(copy.HasProperty("_OriginX"));
    EXPECT_FALSE(copy.HasProperty("_ClippingMask"));
    EXPECT_EQ(copy.GetTexture("_MaskTex"), nullptr);
}
}  // namespace
