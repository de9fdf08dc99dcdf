/*
 * Builds small scenes in code, draws them without a window and compares the pixels read back with
 * expected colours. The shared fixture owns the backend: a test creates its objects, Draw() steps
 * the engine and returns the screen, and the checks index that image from the bottom left. Most
 * cameras show 1.2 world units over 120 rows, so a world position turns into a pixel by
 * multiplying by 100 and adding the centre (100, 60). Tests that need another screen size release
 * the renderer and swap the backend before drawing. Other tests compare partial redraws with whole
 * ones, count drawn frames, or match a stored PNG.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "PngFile.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {
// Points into the source tree, not the build output, so a picture rewritten with
// ZELQ_UPDATE_GOLDEN lands beside the tests.
const std::filesystem::path GOLDEN = std::filesystem::path(ZELQ_TEST_SOURCES) / "engine/render/golden";

// The largest difference of the three colour channels. Alpha is left out, so two colours that
// differ only in alpha count as equal: (128, 128, 128) against (127, 128, 130) gives 2.
int Diff(Color32 a, Color32 b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// The size sets both the texture's pixels and, for a world sprite, its extent: 40 gives 0.4 units.
std::shared_ptr<Sprite> SolidSprite(Color32 c, int size = 100) { return Sprite::Create(Texture2D::Create(size, size, c)); }

// Holds the headless screen for one test. The backend must exist before the first Draw(), and a
// test may replace it as long as it releases the old renderer first.
class DrawingTest : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Backend = Platform::CreateHeadless(200, 120);
    }
    // Order matters: the renderer pointer belongs to the backend, so it is released while the
    // backend still lives, and both go before the engine's own teardown.
    void TearDown() override {
        if (auto* r = m_Backend->Renderer()) Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    // Reads the pixels only after the step, so changes made to the scene just before the call are
    // in the returned image.
    Image Draw() {
        StepFrames();
        return m_Backend->ReadPixels();
    }
    // Owned by the test alone; renderer pointers taken from it are good only until it is reset or
    // replaced.
    std::unique_ptr<Platform::Backend> m_Backend;
};
}  // namespace

TEST_F(DrawingTest, CameraClearsItsViewportAndSpritesSortByLayerOrderAndDistance) {
    // The list runs from back to front: a later name draws over an earlier one.
    SortingLayer::SetLayers({"Back", "Default", "Front"});
    auto* camGo = GameObject::Create("Main Camera");
    // Camera::main() is checked below and finds the camera by this tag. Tests that leave the tag
    // out still get their camera drawn.
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 0.6f;  // 120 pixels show 1.2 units: 100 pixels per unit
    cam->backgroundColor = Color(0, 0, 1, 1);
    // Returns the sprite's renderer, with layer and order set after creation; distance comes from
    // the z in pos, as the camera looks along +z from -10.
    auto add = [](const char* name, Color32 c, Vector3 pos, const char* layer, int order) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(SolidSprite(c, 40));  // 0.4 units, 40 pixels
        sr->sortingLayerName = layer;
        sr->sortingOrder = order;
        return sr;
    };
    // The first pair sets layer against both other keys: "Front" has the lower order (-100 against
    // 100) and is further away (z 5 against -5), yet must win.
    add("front layer", {255, 0, 0, 255}, {-0.5f, 0, 5}, "Front", -100);
    add("back layer", {0, 255, 0, 255}, {-0.5f, 0, -5}, "Back", 100);
    // Same layer and depth, so order alone decides. The squares cover x 80 to 120 and 90 to 130,
    // and pixel 105 lies in both.
    add("order 1", {255, 255, 0, 255}, {0, 0, 0}, "Default", 1);
    add("order 0", {0, 255, 255, 255}, {0.1f, 0, 0}, "Default", 0);
    // Same layer and order, so distance decides. The squares cover x 130 to 170 and 135 to 175:
    // pixel 153 is in both, while 172 is in the far one only and proves that it was drawn.
    add("near", {255, 0, 255, 255}, {0.5f, 0, 1}, "Default", 5);
    add("far", {255, 255, 255, 255}, {0.55f, 0, 3}, "Default", 5);
    Image img = Draw();
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(img.At(5, 5), (Color32{0, 0, 255, 255}));       // background
    EXPECT_EQ(img.At(50, 60), (Color32{255, 0, 0, 255}));     // x -0.5: front layer over back layer
    EXPECT_EQ(img.At(105, 60), (Color32{255, 255, 0, 255}));  // higher order over lower
    EXPECT_EQ(img.At(153, 60), (Color32{255, 0, 255, 255}));  // nearer (smaller z) over farther
    EXPECT_EQ(img.At(172, 60), (Color32{255, 255, 255, 255}));
    // x = 100 + 0.5 * 100 = 150, y = 60 + 0.3 * 100 = 90, and z is the distance from the camera, 0
    // - (-10) = 10. The way back below needs that same 10 to land on z 0.
    EXPECT_EQ(cam->WorldToScreenPoint({0.5f, 0.3f, 0}), Vector3(150, 90, 10));
    Vector3 w = cam->ScreenToWorldPoint({150, 90, 10});
    EXPECT_NEAR(w.x, 0.5f, 1e-5f);
    EXPECT_NEAR(w.y, 0.3f, 1e-5f);
    EXPECT_NEAR(w.z, 0, 1e-5f);
    // Viewport coordinates are fractions of the screen: 50 / 200 and 30 / 120 are both 0.25.
    EXPECT_EQ(cam->ScreenToViewportPoint({50, 30, 0}), Vector3(0.25f, 0.25f, 0));
}

TEST_F(DrawingTest, TextureUploadsOnlyAppliedChanges) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 0.6f;
    auto tex = Texture2D::Create(20, 20, {10, 20, 30, 255});
    auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(tex, {0, 0, 20, 20}, {0.5f, 0.5f}, 20));  // 1 unit: 100 pixels
    // Through the renderer's own copies of the textures, as a window's renderer draws (the
    // headless frame draws from the pictures themselves).
    const auto Draw = [this] {
        StepFrames();
        // A second draw of the same frame, this time from the renderer's texture copies; without
        // it the test would not see whether an upload happened.
        Render::DrawFrame(m_Backend->Renderer());
        return m_Backend->ReadPixels();
    };
    EXPECT_EQ(Draw().At(100, 60), (Color32{10, 20, 30, 255}));
    for (int y = 0; y < 20; ++y)
        for (int x = 10; x < 20; ++x) tex->SetPixel(x, y, {200, 0, 0, 255});
    EXPECT_EQ(Draw().At(140, 60), (Color32{10, 20, 30, 255}));  // not applied: still the old picture
    tex->Apply();
    // The pending area is the box around the changed texels: columns 10 to 19 over all 20 rows.
    // Drawing uploads it and leaves the area empty, which is checked after the next Draw().
    EXPECT_EQ(tex->PendingUpload(), (RectInt{10, 0, 10, 20}));
    Image img = Draw();
    EXPECT_EQ(tex->PendingUpload(), (RectInt{}));
    // The sprite covers x 50 to 150 with 5 screen pixels to a texel, so x 140 shows texel 18,
    // which was repainted, and x 60 shows texel 2, which was not.
    EXPECT_EQ(img.At(140, 60), (Color32{200, 0, 0, 255}));
    EXPECT_EQ(img.At(60, 60), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(tex->GetPixel(15, 3), (Color32{200, 0, 0, 255}));
    // Reading outside the texture gives clear black instead of a wrapped or clamped texel.
    EXPECT_EQ(tex->GetPixel(-1, 3), (Color32{0, 0, 0, 0}));
}

TEST_F(DrawingTest, InterfaceDrawsOverTheSceneWithGroupAlphaAndMaskClipping) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color(0, 0, 0, 1);
    auto* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<UI::Canvas>();
    // With both anchors and the pivot at the parent's lower left corner, r is simply an offset and
    // size in pixels from that corner, so the expected pixels can be worked out by adding.
    auto box = [&](const char* name, Transform* parent, Rect r, Color c) {
        auto* go = GameObject::CreateUI(name, parent);
        auto* rt = go->rectTransform();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({r.x, r.y});
        rt->SetSizeDelta({r.width, r.height});
        go->AddComponent<UI::Image>()->SetColor(c);
        return go;
    };
    auto* faded = box("Faded", canvasGo->transform(), {10, 10, 40, 40}, Color(1, 1, 1, 1));
    // White at half alpha over black is 127.5, hence the tolerance of 1 around 128 below.
    faded->AddComponent<UI::CanvasGroup>()->SetAlpha(0.5f);
    auto* mask = box("Mask", canvasGo->transform(), {100, 10, 40, 40}, Color(0, 1, 0, 1));
    mask->AddComponent<UI::Mask>()->showMaskGraphic = false;
    // Placed from the mask's corner, it covers x 120 to 180 and y 30 to 90. The mask ends at 140
    // and 50, so only the 20 by 20 square between (120, 30) and (140, 50) may show.
    box("Clipped", mask->transform(), {20, 20, 60, 60}, Color(1, 0, 0, 1));
    Image img = Draw();
    EXPECT_LE(Diff(img.At(30, 30), {128, 128, 128, 255}), 1);
    EXPECT_EQ(img.At(130, 40), (Color32{255, 0, 0, 255}));  // the child inside the mask
    EXPECT_EQ(img.At(150, 40), (Color32{0, 0, 0, 255}));    // cut off at the mask's edge
    EXPECT_EQ(img.At(110, 20), (Color32{0, 0, 0, 255}));    // mask graphic hidden
}

// The software renderer cannot take a large textured triangle at once; the picture drawn in bands
// must still cover every pixel once, with no seam, however it is turned.
TEST_F(DrawingTest, AScreenSizedPictureDrawsWholeWithoutSeams) {
    // The fixture has already made a 200 by 120 screen; its renderer has to be released before the
    // assignment below destroys that backend.
    if (auto* r = m_Backend->Renderer()) Render::ReleaseRenderer(r);
    m_Backend = Platform::CreateHeadless(1280, 1024);
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color(0, 0, 0, 1);
    auto* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<UI::Canvas>();
    auto* go = GameObject::CreateUI("Picture", canvasGo->transform());
    go->rectTransform()->SetSizeDelta({1000, 1000});
    go->AddComponent<UI::Image>()->SetSprite(SolidSprite({40, 160, 240, 255}, 1000));
    // Upright first, then at a slight angle, where the cuts between bands no longer follow pixel
    // rows.
    for (float degrees : {0.0f, 7.0f}) {
        go->transform()->SetLocalEulerAngles({0, 0, degrees});
        Image img = Draw();
        int covered = 0, seams = 0;
        // The scanned box, 700 by 724 pixels around the centre, stays inside the picture at 7
        // degrees too: its corners reach about 392 pixels sideways from the centre, less than the
        // picture's half width of 500.
        for (int y = 150; y < 874; ++y)
            for (int x = 290; x < 990; ++x) {
                const Color32 c = img.At(x, y);
                covered += c == Color32{40, 160, 240, 255};
                // The background has no blue, so a gap or a blended edge shows in this channel;
                // the covered count asks for the exact colour in every channel.
                seams += c.b != 240;
            }
        EXPECT_EQ(seams, 0) << degrees;
        EXPECT_EQ(covered, 724 * 700) << degrees;
        EXPECT_EQ(img.At(5, 5), (Color32{0, 0, 0, 255})) << "outside the picture";
    }
}

TEST_F(DrawingTest, PanelButtonAndCyrillicTextMatchTheExpectedPicture) {
    auto* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<UI::Canvas>();
    auto* panel = GameObject::CreateUI("Panel", canvasGo->transform());
    panel->rectTransform()->SetAnchorMin({0.05f, 0.1f});
    panel->rectTransform()->SetAnchorMax({0.95f, 0.9f});
    // A zero size delta makes the panel exactly as large as its anchors span: x 10 to 190 and y 12
    // to 108 on this screen.
    panel->rectTransform()->SetSizeDelta({0, 0});
    panel->AddComponent<UI::Image>()->SetColor(Color(0.2f, 0.4f, 0.8f, 1));
    auto* button = GameObject::CreateUI("Button", panel->transform());
    button->rectTransform()->SetSizeDelta({120, 36});
    // Centred at (100, 42), the button covers x 40 to 160 and y 24 to 60, the same box the dark
    // pixel count scans below.
    button->rectTransform()->SetAnchoredPosition({0, -18});
    button->AddComponent<UI::Image>()->SetColor(Color(190 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1));
    button->AddComponent<UI::Button>();
    auto* label = GameObject::CreateUI("Text", button->transform());
    label->rectTransform()->Stretch();
    auto* t = label->AddComponent<UI::Text>();
    t->SetText("Играть");
    t->SetColor(Color(0, 0, 0, 1));
    t->alignment = UI::TextAnchor::MiddleCenter;
    t->fontSize = 20;
    auto* title = GameObject::CreateUI("Title", panel->transform());
    title->rectTransform()->SetSizeDelta({160, 40});  // Andika is tall: 22 pixels need 36 of line
    // Centred at (100, 82), the title covers x 20 to 180 and y 62 to 102, clear of the button, so
    // light pixels counted there come from its text.
    title->rectTransform()->SetAnchoredPosition({0, 22});
    auto* tt = title->AddComponent<UI::Text>();
    tt->SetText("Привет!");
    tt->SetColor(Color(1, 1, 1, 1));
    tt->alignment = UI::TextAnchor::MiddleCenter;
    tt->fontSize = 22;
    Image img = Draw();

    // Flat areas are exact whatever the font renderer does.
    EXPECT_EQ(img.At(2, 2), (Color32{0, 0, 0, 255}));
    // Inside the panel but left of the button: 0.2, 0.4 and 0.8 of 255 are 51, 102 and 204.
    EXPECT_EQ(img.At(15, 60), (Color32{51, 102, 204, 255}));
    EXPECT_EQ(img.At(45, 30), (Color32{190, 200, 200, 255}));
    // Some dark text pixels in the button and light ones in the title.
    int dark = 0, light = 0;
    // Black text differs from the button's grey by 200, so a limit of 60 counts glyph bodies and
    // skips the background and the paler glyph edges.
    for (int y = 24; y < 60; ++y)
        for (int x = 40; x < 160; ++x) dark += Diff(img.At(x, y), {0, 0, 0, 255}) < 60;
    for (int y = 62; y < 102; ++y)
        for (int x = 20; x < 180; ++x) light += Diff(img.At(x, y), {255, 255, 255, 255}) < 60;
    EXPECT_GT(dark, 40);
    EXPECT_GT(light, 40);

    const auto golden = GOLDEN / "panel_button_text.png";
    // Writing does not end the test: the new file is read back and compared below, which also
    // checks that the PNG keeps the pixels.
    if (std::getenv("ZELQ_UPDATE_GOLDEN")) {
        ASSERT_TRUE(ZelqTest::WritePng(golden, img));
    }
    auto expected = ZelqTest::ReadPng(golden);
    ASSERT_TRUE(expected) << "missing " << golden << " (run once with ZELQ_UPDATE_GOLDEN=1 and check it)";
    // The sizes must agree before the loop below, which uses one index for both pixel lists.
    ASSERT_EQ(expected->width, img.width);
    ASSERT_EQ(expected->height, img.height);
    // Glyph edges may shift with the font library's version; allow a little of that.
    int off = 0;
    for (size_t i = 0; i < img.pixels.size(); ++i) off += Diff(img.pixels[i], expected->pixels[i]) > 48;
    // One pixel in a hundred may differ: 24000 pixels allow fewer than 240.
    EXPECT_LT(off, static_cast<int>(img.pixels.size()) / 100) << off << " pixels differ";
}

// Pixels that still hold the last frame are drawn again only where something changed: after each
// change the picture is the one a whole new frame gives.
// Small screens are drawn at once; large ones in bands of rows on several threads, where a small
// change is still drawn at once: the pictures must agree either way.
class ChangedFramesTest : public DrawingTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The base makes its own 200 by 120 backend first, so it is replaced here by one of the
    // parameter's size; the base TearDown() then releases whichever is current.
    void SetUp() override {
        DrawingTest::SetUp();
        if (auto* r = m_Backend->Renderer()) Render::ReleaseRenderer(r);
        m_Backend = Platform::CreateHeadless(GetParam().first, GetParam().second);
    }
};
INSTANTIATE_TEST_SUITE_P(Sizes, ChangedFramesTest, testing::Values(std::pair{200, 120}, std::pair{800, 600}));

TEST_P(ChangedFramesTest, FramesDrawnOnlyWhereTheyChangedMatchWholeFrames) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 0.6f;
    cam->backgroundColor = Color(0.1f, 0.2f, 0.3f, 1);
    auto* back = GameObject::Create("Back")->AddComponent<SpriteRenderer>();
    back->SetSprite(SolidSprite({200, 200, 0, 255}, 60));
    auto* mover = GameObject::Create("Mover")->AddComponent<SpriteRenderer>();
    // Half clear on purpose: drawn again over its own old pixels it would grow redder, so a
    // partial redraw matches only if what lies beneath is drawn again first.
    mover->SetSprite(SolidSprite({255, 0, 0, 128}, 30));
    mover->sortingOrder = 1;
    auto* turner = GameObject::Create("Turner")->AddComponent<SpriteRenderer>();
    turner->SetSprite(SolidSprite({0, 0, 255, 255}, 20));
    turner->transform()->SetPosition({0.6f, 0.2f, 0});
    auto tex = Texture2D::Create(10, 10, {0, 255, 0, 255});
    auto* painted = GameObject::Create("Painted")->AddComponent<SpriteRenderer>();
    painted->SetSprite(Sprite::Create(tex, {0, 0, 10, 10}, {0.5f, 0.5f}, 10));
    painted->transform()->SetPosition({-0.6f, -0.3f, 0});
    // The screen starts black and every pixel of the first frame is drawn (no row left out).
    const Image first = Draw();
    // The background and the sprites all have some colour, so a pixel whose channels sum to zero
    // was left out of the first frame.
    EXPECT_EQ(std::count_if(first.pixels.begin(), first.pixels.end(), [](Color32 c) { return c.r + c.g + c.b == 0; }), 0);
    // The changes run in this order and add up: each one starts from the picture the one before it
    // left.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a half-clear sprite moved over another",
         [&] {
             mover->transform()->SetPosition({0.25f, 0.1f, 0});
         }},
        {"it moved again",
         [&] {
             mover->transform()->SetPosition({-0.3f, -0.2f, 0});
         }},
        {"a sprite turned (triangles)",
         [&] {
             turner->transform()->SetLocalEulerAngles({0, 0, 30});
         }},
        {"a picture's pixels applied",
         [&] {
             tex->SetPixel(2, 2, {255, 255, 255, 255}), tex->Apply();
         }},
        {"a sprite went", [&] { Engine::Destroy(back->gameObject()); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        Draw();  // a destroyed object goes at the frame's end
        // The partly drawn picture has to be taken before RedrawNextFrame(), as the whole frame
        // replaces the kept pixels it is compared with.
        const Image part = Draw();
        Render::RedrawNextFrame();
        const Image whole = Draw();
        EXPECT_EQ(part.pixels, whole.pixels) << what;
    }
}

TEST_F(DrawingTest, AWindowDrawsOnlyFramesWhosePictureChanged) {
    // Without this the headless backend draws on every step and the frame counter would say
    // nothing about changes.
    m_Backend->SetDrawsEveryFrame(false);  // as a window does
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 0.6f;
    auto tex = Texture2D::Create(20, 20, {10, 20, 30, 255});
    auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::Create(tex, {0, 0, 20, 20}, {0.5f, 0.5f}, 20));
    auto* canvasGo = GameObject::CreateUI("Canvas");
    canvasGo->AddComponent<UI::Canvas>();
    auto* panel = GameObject::CreateUI("Panel", canvasGo->transform());
    panel->rectTransform()->SetSizeDelta({30, 20});
    auto* image = panel->AddComponent<UI::Image>();
    auto* label = GameObject::CreateUI("Label", panel->transform())->AddComponent<UI::Text>();
    label->SetText("a");
    // Steps one frame and tells whether it was drawn, also checking that KeptLastPicture() agrees
    // with the counter. Calling it uses up the pending change, so a second call reports the frame
    // after.
    auto drawn = [this] {
        const uint64_t before = Render::FramesDrawn();
        StepFrames();
        EXPECT_EQ(Render::KeptLastPicture(), Render::FramesDrawn() == before);
        return Render::FramesDrawn() > before;
    };
    EXPECT_TRUE(drawn()) << "the first frame";
    EXPECT_FALSE(drawn()) << "nothing changed";
    EXPECT_FALSE(drawn());

    // Each kind of change draws one frame, then the picture stands again.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a sprite moved",
         [&] {
             sr->transform()->SetPosition({0.2f, 0, 0});
         }},
        {"a colour", [&] { sr->color = Color(1, 0.5f, 0.5f, 1); }},
        {"pixels applied",
         [&] {
             tex->SetPixel(3, 3, {255, 0, 0, 255}), tex->Apply();
         }},
        {"the camera moved",
         [&] {
             cam->transform()->SetPosition({0.1f, 0, 0});
         }},
        {"an interface colour", [&] { image->SetColor(Color(0, 0, 1, 1)); }},
        {"a text", [&] { label->SetText("b"); }},
        {"an interface element moved",
         [&] {
             panel->rectTransform()->SetAnchoredPosition({40, 0});
         }},
        {"a pointer moved",
         [] {
             Input::QueuePointerMove(0, {20, 20});
         }},
        {"the window asked", [] { Render::RedrawNextFrame(); }},
        {"a new sprite",
         [] {
             GameObject::Create("Another")->AddComponent<SpriteRenderer>()->SetSprite(SolidSprite({0, 255, 0, 255}, 10));
         }},
    };
    // The second call matters as much as the first: a change that kept marking the picture as old
    // would draw every frame and fail there.
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(drawn()) << what;
        EXPECT_FALSE(drawn()) << what << ", the frame after";
    }
    tex->SetPixel(4, 4, {255, 0, 0, 255});
    EXPECT_FALSE(drawn()) << "pixels written but not applied are not shown yet";

    // A tween draws every frame while it runs, and the picture stands when it is over.
    Tween::Move(sr->transform(), {.to = {-0.3f, 0, 0}, .duration = 0.1f});
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(drawn()) << "tween frame " << i;
    // Lets the rest of the tween run out uncounted, so the check below sees a frame in which
    // nothing moves.
    StepFrames(10);
    EXPECT_FALSE(drawn());
    // What stands on screen is the current picture: the tinted sprite where the tween left it.
    EXPECT_LE(Diff(m_Backend->ReadPixels().At(60, 60), {10, 10, 15, 255}), 1);
}

// The software renderer cannot draw a large texture in one triangle; the pieces it is cut into
// must still cover the screen and sample the right texels.
TEST_F(DrawingTest, WorldSpritesTooLargeForTheRendererShowEveryTexelInPlace) {
    if (auto* r = m_Backend->Renderer()) Render::ReleaseRenderer(r);
    // With 10.8 units over 1080 rows and 100 texels to a unit, the picture fills this screen one
    // texel to a pixel, so the checks below use the picture's own coordinates.
    m_Backend = Platform::CreateHeadless(1920, 1080);
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->orthographicSize = 5.4f;
    // Left half red, right half green, a blue band along the bottom.
    Image picture(1920, 1080, {255, 0, 0, 255});
    // The band is tested first, so it runs under both halves; that is why (1000, 50) is blue and
    // not green.
    for (int y = 0; y < 1080; ++y)
        for (int x = 0; x < 1920; ++x)
            if (y < 100) picture.At(x, y) = {0, 0, 255, 255};
            else if (x >= 960) picture.At(x, y) = {0, 255, 0, 255};
    auto* go = GameObject::Create("Backdrop");
    go->AddComponent<SpriteRenderer>()->SetSprite(
        Sprite::Create(Texture2D::Create(std::move(picture)), {0, 0, 1920, 1080}, {0.5f, 0.5f}, 100));
    const Image shot = Draw();
    EXPECT_LE(Diff(shot.At(100, 600), {255, 0, 0, 255}), 2);
    EXPECT_LE(Diff(shot.At(1800, 600), {0, 255, 0, 255}), 2);
    EXPECT_LE(Diff(shot.At(1000, 50), {0, 0, 255, 255}), 2);
    // This pixel and the next lie 10 to either side of the colour change at x 960, near the top: a
    // piece sampled with a shift of more than that would show the wrong half.
    EXPECT_LE(Diff(shot.At(950, 1070), {255, 0, 0, 255}), 2);
    EXPECT_LE(Diff(shot.At(970, 1070), {0, 255, 0, 255}), 2);

    // A tiny picture stretched over a wider screen: a sky of four texels across.
    Engine::Destroy(go);
    if (auto* r = m_Backend->Renderer()) Render::ReleaseRenderer(r);
    // The camera stays as it was: its size fixes the height only, so the wider screen shows 25.2
    // units across.
    m_Backend = Platform::CreateHeadless(2520, 1080);
    Image sky(4, 256, {0, 0, 255, 255});
    // Only the upper half turns yellow. Each texel row is stretched to about 4.2 pixels, which
    // puts the change at screen row 540.
    for (int y = 128; y < 256; ++y)
        for (int x = 0; x < 4; ++x) sky.At(x, y) = {255, 255, 0, 255};
    auto* back = GameObject::Create("Sky");
    // At 100 texels to a unit the sky is 0.04 by 2.56 units; these factors stretch it to 25.2 by
    // 10.8, exactly the screen, with each texel 630 pixels wide.
    back->transform()->SetLocalScale({25.2f / 0.04f, 10.8f / 2.56f, 1});
    back->AddComponent<SpriteRenderer>()->SetSprite(
        Sprite::Create(Texture2D::Create(std::move(sky)), {0, 0, 4, 256}, {0.5f, 0.5f}, 100));
    const Image wide = Draw();
    // The checks sit on the outermost columns and the top row, where a piece cut too short would
    // let the background through.
    EXPECT_LE(Diff(wide.At(0, 100), {0, 0, 255, 255}), 2);
    EXPECT_LE(Diff(wide.At(2519, 1000), {255, 255, 0, 255}), 2);
    EXPECT_LE(Diff(wide.At(1260, 1079), {255, 255, 0, 255}), 2);
}

// The software renderer would copy a sprite turned by a quarter upright.
TEST_F(DrawingTest, EachQuarterTurnOfASpriteMovesItsPicturesTopAround) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->orthographicSize = 0.6f;  // 100 pixels per unit, the origin at (100, 60)
    // Red on top, blue below (texture rows run from the bottom).
    auto texture = Texture2D::Create(8, 8, {0, 0, 255, 255});
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, {255, 0, 0, 255});
    // Pixels set one by one are shown only once applied; without this the sprite would stay blue
    // all over.
    texture->Apply();
    auto* go = GameObject::Create("Sprite");
    go->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 8));
    // One angle with the places where the middle of the red half and of the blue half must then
    // be.
    struct Row {
        float degrees;                 // anticlockwise
        int redX, redY, blueX, blueY;  // picture pixels, y up
    };
    // The sprite is 100 pixels wide around (100, 60), and the points lie 40 from that centre. At
    // 90 degrees anticlockwise the top goes to the left, so red moves from (100, 100) to (60, 60)
    // and blue to (140, 60).
    for (const Row& row :
         {Row{0, 100, 100, 100, 20}, Row{90, 60, 60, 140, 60}, Row{180, 100, 20, 100, 100}, Row{270, 140, 60, 60, 60}}) {
        // Sets the angle outright instead of adding to it, so a row does not depend on the ones
        // before.
        go->transform()->SetEulerAngles({0, 0, row.degrees});
        const Image img = Draw();
        EXPECT_GT(img.At(row.redX, row.redY).r, 200) << row.degrees;
        EXPECT_GT(img.At(row.blueX, row.blueY).b, 200) << row.degrees;
    }
}
