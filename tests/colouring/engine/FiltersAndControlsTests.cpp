/*
 * Tests single parts of the painting pipeline, from point filters up to a whole rig stepped frame
 * by frame. The rig tests share one path: input starts and ends a line, frames are stepped so that
 * its effects reach the paint, and pixels are read back. The rasteriser and saver tests leave the
 * rig out and draw quads straight into textures, then compare pixels, changed rectangles or
 * written files. Where regions matter, a map divides the canvas, and the place where a line or
 * swatch originates decides which side may be painted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "CanvasRig.h"
#include "colouring/engine/canvas/PageSaver.h"
#include "colouring/engine/canvas/PaintTiles.h"
#include "colouring/engine/canvas/RegionMap.h"
#include "colouring/engine/controllers/DrawingObjectController.h"
#include "colouring/engine/tools/filters/Interpolators.h"
#include "colouring/engine/undo/UndoRedoButtons.h"
#include "engine/image/ImageFile.h"
#include "engine/raster/Rasterizer.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"

namespace {
using namespace ColouringTest;
using namespace Chromix::Tools;
using Engine::Color32;

class Pieces : public ZelqTest::EngineTest {};

TEST_F(Pieces, SplineSmoothsAStraightLineOntoItselfAndKeepsThreePointsForTheNextSample) {
    BrushContext ctx(nullptr, nullptr, nullptr);
    ctx.ResetBrushContext();
    Filters::Interpolators::SplineInterpolator spline;
    spline.Spacing.Value = 2;
    float maxX = 0;
    for (int i = 0; i <= 4; ++i) {
        ctx.AddPoint({static_cast<float>(i) * 10.0f, 0}, {});
        // Has to be set before FilterBody runs: on the sample at 40 the spline must draw on to the
        // end instead of waiting for another point.
        ctx.IsLastPointInLine = i == 4;
        ASSERT_TRUE(spline.FilterBody(ctx)) << i;
        for (auto& p : ctx.Points) {
            EXPECT_NEAR(p.Position.y, 0, 1e-3f);
            EXPECT_GE(p.Position.x, -1e-3f);
            EXPECT_LE(p.Position.x, 40 + 1e-3f);
            // Base points are the samples themselves, so they are left out: maxX has to show how
            // far the interpolated dabs reach, and the base point at 40 would satisfy the check
            // without them.
            if (!p.IsBasePoint && p.Status == PointStatus::ReadyToApply) {
                maxX = std::max(maxX, p.Position.x);
                p.Status = PointStatus::CopiedToCanvas;  // what a renderer does
            }
        }
        spline.FilterFinalizer(ctx);
        // The list must not grow with the length of the stroke, so the bound is checked after
        // every sample and not just at the end.
        EXPECT_LE(ctx.Points.size(), 3u);
    }
    EXPECT_EQ(spline.NumberOfBasePoints(), 4);  // the three kept by the finalizer and the new sample
    EXPECT_GT(maxX, 37.0f);                     // the last sample draws up to its end
}

TEST_F(Pieces, SplineWithoutPointsWarns) {
    BrushContext ctx(nullptr, nullptr, nullptr);
    Filters::Interpolators::SplineInterpolator spline;
    // A valid spacing, so the refusal below comes from the empty point list.
    spline.Spacing.Value = 2;
    EXPECT_FALSE(spline.FilterBody(ctx));
    EXPECT_TRUE(Logs().Contains("No input base points here"));
}

TEST_F(Pieces, DrawingObjectBeginsContinuesAndEndsItsLine) {
    CanvasRig rig(64, 32);
    StepFrames(2);
    rig.FitScreenOneToOne();
    auto* obj = Engine::GameObject::Create("Painter");
    auto* drawer = obj->AddComponent<Chromix::Controllers::DrawingObjectController>();
    drawer->LineId = 7;
    drawer->LineConfig = rig.tool;
    drawer->ScreenCameraController = rig.screen;
    obj->transform()->SetPosition({-20, 0, 0});  // canvas pixel (12, 16)
    // The position is set before the status, so the line begins where the object already stands.
    // From then on the object's movement between frames is the stroke, with no call to BeginLine
    // here.
    drawer->SetStatus(true);
    StepFrames(1);
    EXPECT_EQ(rig.screen->ContextByLineId().count(7), 1u);
    // World x -10 is canvas x 22, since the 64 wide canvas is centred on 0. The pixel read at the
    // end, x 16, lies between 12 and 22, where the object never stopped, so it can only be white
    // if the gap was filled in.
    obj->transform()->SetPosition({-10, 0, 0});
    StepFrames(1);
    // Turning the status off ends the line in the next frame; the context kept under id 7 has to
    // go with it.
    drawer->SetStatus(false);
    StepFrames(1);
    EXPECT_TRUE(rig.screen->ContextByLineId().empty());
    EXPECT_EQ(rig.At(16, 16), (Color32{255, 255, 255, 255}));  // the white pencil drew between the two places
}

TEST_F(Pieces, UndoButtonIsLiveOnlyWithSomethingToUndoAndUndoes) {
    CanvasRig rig(64, 32);
    rig.tool->Brush = rig.brushes->bucket.get();
    rig.tool->Color()->SetColor({1, 0, 0, 1});
    StepFrames(2);
    // One to one means that the positions given to BeginLine are canvas pixels, so a tap at (10,
    // 10) can be read back at (10, 10).
    rig.FitScreenOneToOne();
    auto* obj = Engine::GameObject::CreateUI("Undo");
    auto* button = obj->AddComponent<Engine::UI::Button>();
    auto* undo = obj->AddComponent<Chromyx::UI::UndoActiveButtonController>();
    undo->Canvas = rig.canvas;
    // The button is looked at after a frame has run, here and again after the click, because its
    // state follows the canvas as frames pass.
    StepFrames(1);
    EXPECT_FALSE(button->interactable());
    rig.screen->BeginLine(rig.tool, 0, {10, 10});
    rig.screen->EndLine(0, {10, 10});
    StepFrames(10);
    ASSERT_EQ(rig.At(10, 10), (Color32{255, 0, 0, 255}));
    EXPECT_TRUE(button->interactable());
    button->onClick.Invoke();
    StepFrames(1);
    EXPECT_EQ(rig.At(10, 10), (Color32{0, 0, 0, 255}));
    EXPECT_FALSE(button->interactable());
}

TEST_F(Pieces, StampStaysInsideTheRegionItWasPlacedIn) {
    CanvasRig rig(64, 32);
    rig.brushes->SetStampPicture(std::make_shared<Engine::Raster::Texture>(8, 8, Color32{255, 0, 255, 255}));
    rig.tool->Brush = rig.brushes->stamp.get();
    StepFrames(2);
    rig.FitScreenOneToOne();
    rig.screen->BeginLine(rig.tool, 0, {28, 16});  // the picture spans x 24..31; the line is at 31 and 32
    rig.screen->EndLine(0, {28, 16});
    StepFrames(1);
    int inside = 0, beyond = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            if (rig.At(x, y) == Color32{255, 0, 255, 255}) (x < 31 ? inside : beyond)++;
    // Of the eight columns 24 to 31 the last falls on the line, which leaves 24 to 30: seven
    // columns of eight rows, 56 pixels.
    EXPECT_EQ(inside, 7 * 8);
    EXPECT_EQ(beyond, 0);
}

TEST_F(Pieces, RegionLabelsOutliveTheirPictureAndStayWhileOtherPagesComeAndGo) {
    auto page = TwoRegionMap(64, 32);
    Chromix::Canvas::RegionMap::KeepAsLabels(page);
    EXPECT_FALSE(page->IsValid());
    // Other pages' maps made and dropped: the one whose picture is gone is not evicted.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(Chromix::Canvas::RegionMap::For(TwoRegionMap(16, 8)));
    // The emptied texture object still serves as the key to its labels. Its pixels are gone, so a
    // map dropped in the loop above could not be built from them again.
    auto map = Chromix::Canvas::RegionMap::For(page);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->width(), 64);
    EXPECT_NE(map->LabelAt(10, 10), map->LabelAt(50, 10));
    EXPECT_EQ(map->LabelAt(31, 10), 0) << "the line between the regions";
    EXPECT_FALSE(Chromix::Canvas::RegionMap::For(std::make_shared<Engine::Raster::Texture>())) << "no picture, no map";
}

TEST_F(Pieces, RegionFillTouchesAndMarksOnlyItsRegionsBox) {
    auto map = TwoRegionMap(64, 32);
    Engine::Raster::Texture target(64, 32, {0, 0, 0, 255});
    Engine::Raster::Material m(Chromix::Canvas::Shaders::Swatch({.region = true}));
    m.SetTexture(Chromix::Canvas::Shaders::REGION_TEX, map);
    // The origin is a fraction of the canvas: 0.8 * 64 is x 51.2, in the right-hand region, so the
    // fill must keep to that side although the quad covers the whole canvas.
    m.SetFloat(Chromix::Canvas::Shaders::ORIGIN_X, 0.8f);
    m.SetFloat(Chromix::Canvas::Shaders::ORIGIN_Y, 0.5f);
    Engine::Raster::Quad q = Engine::Raster::Quad::Rotated({32, 16}, {64, 32}, 0);
    // The second texture coordinates are the corner positions divided by the canvas size, so each
    // painted pixel looks up the region map at its own place.
    for (int i = 0; i < 4; ++i) q.uv2[i] = {q.position[i].x / 64, q.position[i].y / 32};
    for (auto& c : q.color) c = {0, 1, 0, 1};
    (void)target.TakeChanged();
    const Engine::RectInt drawn = Engine::Raster::DrawQuad(target, q, m);
    EXPECT_GE(drawn.x, 30);
    EXPECT_LE(drawn.x + drawn.width, 64);
    // The list of changes was emptied before the draw, so the rectangles taken here come from this
    // quad alone. A change reported for the full quad would start at x 0 and fail.
    for (const auto& r : target.TakeChanged()) EXPECT_GE(r.x, 30);
    EXPECT_EQ(target.image().At(40, 5), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(target.image().At(20, 5), (Color32{0, 0, 0, 255}));
}

// A stroke's dabs turn with its direction. A turned region swatch through a white tip takes the
// integer path (coverage sampled along each run, the region's runs piece by piece); it must give
// what the per-pixel shading gives (the same swatch with a white mask takes that path), within
// rounding, and stay inside the region where it began, at slight and at steep turns.
TEST_F(Pieces, TurnedRegionSwatchMatchesPerPixelShadingWithinRounding) {
    constexpr int W = 96, H = 64;
    auto map = std::make_shared<Engine::Raster::Texture>(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            map->pixels().At(x, y) = 2 * x + y < 100 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};  // a slanted border
    auto tip = std::make_shared<Engine::Raster::Texture>(32, 32, Color32{255, 255, 255, 0});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Distance from the tip's centre, with 1 at the rim. The alpha is full up to a third
            // of the way out and then falls evenly to 0: at 8 pixels r is 0.5, which gives 0.75
            // and an alpha of 191.
            const float r = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) / 16.0f;
            tip->pixels().At(x, y).a = static_cast<uint8_t>(std::lround(255.0f * std::clamp(1.5f - 1.5f * r, 0.0f, 1.0f)));
        }
    auto white = std::make_shared<Engine::Raster::Texture>(4, 4, Color32{255, 255, 255, 255});
    const auto material = [&](bool mask) {
        auto m = std::make_shared<Engine::Raster::Material>(Chromix::Canvas::Shaders::Swatch({.region = true, .mask = mask}));
        m->SetMainTexture(tip);
        m->SetTexture(Chromix::Canvas::Shaders::REGION_TEX, map);
        // The origin is at pixel (9.6, 32), where 2x + y is 51.2, so the swatch belongs to the
        // side below 100.
        m->SetFloat(Chromix::Canvas::Shaders::ORIGIN_X, 0.1f);
        m->SetFloat(Chromix::Canvas::Shaders::ORIGIN_Y, 0.5f);
        if (mask) m->SetTexture(Chromix::Canvas::Shaders::MASK_TEX, white);
        return m;
    };
    const auto integer = material(false), perPixel = material(true);
    for (const float degrees : {3.0f, -7.0f, 30.0f, 150.0f}) {
        SCOPED_TRACE(degrees);
        Engine::Raster::Texture a(W, H, {20, 200, 60, 255}), b(W, H, {20, 200, 60, 255});
        // The first centre lies inside the region (2 * 30 + 30 = 90) and the second beyond the
        // border (2 * 47.3 + 20.6 = 115.2). Both dabs are wide enough to cross the slanted border,
        // and the second also sits at a fraction of a pixel.
        for (const Engine::Vector2 at : {Engine::Vector2{30, 30}, Engine::Vector2{47.3f, 20.6f}}) {
            Engine::Raster::Quad q = Engine::Raster::Quad::Rotated(at, {50, 50}, degrees);
            for (int i = 0; i < 4; ++i) q.uv2[i] = {q.position[i].x / W, q.position[i].y / H};
            // An alpha of 0.45 makes each dab blend with what is below it, so the result depends
            // on the background and, where the dabs overlap, on the first dab too. Both textures
            // therefore start from the same colour.
            for (auto& c : q.color) c = {0.9f, 0.3f, 0.2f, 0.45f};
            Engine::Raster::DrawQuad(a, q, *integer);
            Engine::Raster::DrawQuad(b, q, *perPixel);
        }
        int painted = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Color32 p = a.image().At(x, y), r = b.image().At(x, y);
                ASSERT_LE(std::max({std::abs(p.r - r.r), std::abs(p.g - r.g), std::abs(p.b - r.b)}), 2) << x << "," << y;
                const bool touched = p != Color32{20, 200, 60, 255};
                painted += touched;
                if (2 * x + y >= 100) {
                    EXPECT_FALSE(touched) << "outside the region: " << x << "," << y;
                }
            }
        // Without this, two textures that were never painted would agree everywhere and pass.
        EXPECT_GT(painted, 1200);
    }
}

TEST_F(Pieces, SaverWritesEachLookAtThePaintWhileTheTilesAreShared) {
    auto paint = std::make_shared<Engine::Raster::Texture>(200, 130, Color32{9, 9, 9, 255});
    Chromix::Canvas::PaintTiles tiles;
    tiles.Track(paint);
    Chromix::Canvas::PageSaver saver;
    const Chromix::Canvas::PageSaver::Paths paths{DataFolder() / "Saves" / "p.jpg", DataFolder() / "icons" / "p.jpg", 256, 256};
    Engine::Raster::Material flat(Chromix::Canvas::Shaders::Swatch({}));
    std::shared_ptr<const Chromix::Canvas::PaintPicture> previous;
    for (int step = 0; step < 4; ++step) {
        // Each step paints a stripe 20 wide and 90 high around x 30, 70, 110 and 150, so the
        // stripes do not touch and the pixel read back later is the middle of the newest one.
        Engine::Raster::Quad q = Engine::Raster::Quad::Rotated({30.0f + 40.0f * static_cast<float>(step), 70}, {20, 90}, 0);
        for (auto& c : q.color) c = {0.2f * static_cast<float>(step), 1, 0, 1};
        Engine::Raster::DrawQuad(*paint, q, flat);
        auto picture = tiles.Capture();
        ASSERT_TRUE(picture);
        Engine::Image whole;
        picture->CopyTo(whole);
        // The captured tiles have to give the paint back exactly; only the file is allowed a
        // tolerance.
        EXPECT_EQ(whole.pixels, paint->image().pixels) << step;
        if (previous) {
            // The stroke touched one or two tile columns; the rest is the previous look's tiles.
            int shared = 0;
            for (size_t i = 0; i < picture->tiles.size(); ++i) shared += picture->tiles[i] == previous->tiles[i];
            EXPECT_GE(shared, static_cast<int>(picture->tiles.size()) - 6) << step;
        }
        // Keeping the last picture means that the next stroke is painted while its tiles are still
        // held, by this test if by nobody else.
        previous = picture;
        saver.Save(picture, 200, 130, paths);
        // Every step writes to the same path, so the file is read only after the saver reports
        // that it is idle; reading sooner could find the page of the step before.
        EXPECT_TRUE(saver.WaitIdle());
        auto written = Engine::LoadImageFile(paths.file);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->width, 200);
        const Color32 c = written->At(30 + 40 * step, 70), want = paint->image().At(30 + 40 * step, 70);
        // JPEG is lossy, so the three channel differences may add up to 12. Reading the middle of
        // a flat stripe keeps clear of the larger errors around its edges.
        EXPECT_LE(std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b), 12) << step;
    }
    EXPECT_EQ(saver.SavesDone(), 4);
    // The icon has the width asked for, 256, although the page itself is only 200 wide.
    EXPECT_EQ(saver.LastIcon().width, 256);
    EXPECT_TRUE(std::filesystem::exists(paths.icon));
    EXPECT_EQ(saver.MemoryBytes(), 256u * 256u * 4u) << "between saves only the icon is held";
}
}  // namespace
