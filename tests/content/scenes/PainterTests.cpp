// The painter scene on the cat page, driven like a child would: pointer presses on the colour and
// tool buttons, drags over the page, undo and redo, and the page again after the scene went away.
// The regions are read from the page's own region map, so the checks follow the drawing.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/canvas/CanvasScreenView.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "content/Palette.h"
#include "content/scenes/Painter.h"
#include "content/scenes/SceneKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

namespace {
using Chromix::Controllers::CanvasController;
using Chromix::Controllers::ScreenCameraController;
using Engine::Color32;
using Engine::Vector2;

// Points of the cat page, in page pixels from the lower left (the page is 2048 by 1536).
constexpr Vector2 BODY{1024, 260}, HEAD{1250, 700}, BACKGROUND{150, 1400};

class Painter : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::Scenes::RegisterPainter();
        // Somewhere else to go, so the painter scene is torn down.
        Engine::SceneManager::Register("Elsewhere", [] { Content::SceneKit::MakeCamera(Content::Palette::Cream); });
        m_Regions = Engine::LoadImageFile(Engine::Resources::Root() / "GamePictures/Pages/Animals/Cat/Regions.png");
    }
    void TearDown() override {
        if (m_Backend)
            if (auto* r = m_Backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    // The window, then the scene with its first frames (the page loads its saved paint or clears).
    bool Open(int width = 960, int height = 540) {
        if (!m_Regions) return false;
        if (!m_Backend) m_Backend = Engine::Platform::CreateHeadless(width, height);
        Engine::SceneManager::LoadSceneImmediate("Painter");
        StepFrames(3);
        canvas = Find<CanvasController>();
        screen = Find<ScreenCameraController>();
        return canvas && screen && canvas->PaintTexture();
    }
    template <class T>
    static T* Find() {
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto found = root->GetComponentsInChildren<T>(); !found.empty()) return found.front();
        return nullptr;
    }

    // Page pixel to screen pixel, through the screen camera the input uses.
    Vector2 Screen(Vector2 page) const {
        const Vector2 c = canvas->Position();
        const auto s =
            screen->Camera().WorldToScreenPoint({page.x - canvas->Width / 2 + c.x, page.y - canvas->Height / 2 + c.y, 0});
        return {s.x, s.y};
    }
    // The paint under a page pixel (the paint texture may be smaller than the page).
    Color32 Paint(Vector2 page) const {
        const auto& paint = *canvas->PaintTexture();
        return paint.image().At(static_cast<int>(page.x * static_cast<float>(paint.width()) / canvas->Width),
                                static_cast<int>(page.y * static_cast<float>(paint.height()) / canvas->Height));
    }
    Color32 Region(Vector2 page) const { return m_Regions->At(static_cast<int>(page.x), static_cast<int>(page.y)); }
    // A named button's rectangle, in screen pixels.
    static Engine::Rect ButtonRect(const std::string& name) {
        auto* go = Engine::GameObject::Find(name);
        if (!go || !go->rectTransform()) return {};
        Engine::Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    static Vector2 ButtonAt(const std::string& name) {
        const Engine::Rect r = ButtonRect(name);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    void Tap(Vector2 at) {
        Engine::Input::QueuePointerDown(0, at);
        StepFrames(1);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(15);  // past the end-of-gesture check
    }
    void Drag(Vector2 from, Vector2 to, int steps = 12) {
        Engine::Input::QueuePointerDown(0, from);
        StepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            Engine::Input::QueuePointerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            StepFrames(1);
        }
        Engine::Input::QueuePointerUp(0, to);
        StepFrames(15);
    }
    // Samples along the line between two page points: paint of the start's region takes `inside`,
    // paint of the end's region stays paper. Samples within two paint pixels of a region's edge
    // are passed over: the saved JPEG blurs colour across an edge a little.
    void ExpectOnlyTheStartRegionPainted(Vector2 from, Vector2 to, Color32 inside, int tolerance) const {
        const Color32 start = Region(from), end = Region(to);
        const auto& paint = *canvas->PaintTexture();
        const float sx = canvas->Width / static_cast<float>(paint.width()),
                    sy = canvas->Height / static_cast<float>(paint.height());
        // The region at the paint pixel's centre and around it, as the clip sees them.
        auto regionAround = [&](Vector2 p) -> std::optional<Color32> {
            const float cx = (std::floor(p.x / sx) + 0.5f) * sx, cy = (std::floor(p.y / sy) + 0.5f) * sy;
            const Color32 centre = Region({cx, cy});
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (!(Region({cx + static_cast<float>(dx) * sx, cy + static_cast<float>(dy) * sy}) == centre))
                        return std::nullopt;
            return centre;
        };
        int painted = 0, kept = 0;
        for (int i = 0; i <= 200; ++i) {
            const Vector2 p = from + (to - from) * (static_cast<float>(i) / 200.0f);
            const auto region = regionAround(p);
            if (!region) continue;
            const Color32 got = Paint(p);
            if (*region == start) {
                EXPECT_TRUE(Near(got, inside, tolerance)) << "start region at " << p.x << "," << p.y;
                ++painted;
            } else if (*region == end) {
                EXPECT_TRUE(Near(got, {255, 255, 255, 255}, tolerance)) << "other region at " << p.x << "," << p.y;
                ++kept;
            }
        }
        EXPECT_GT(painted, 20);
        EXPECT_GT(kept, 20);
    }
    static bool Near(Color32 a, Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }
    static Color32 Of(Engine::Color c) { return Color32::From(c); }
    void Keep(const std::string& name) const {
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
            Engine::SaveImageFile(std::filesystem::path(dir) / (name + ".png"), m_Backend->ReadPixels());
    }

    std::unique_ptr<Engine::Platform::Backend> m_Backend;
    std::optional<Engine::Image> m_Regions;
    CanvasController* canvas = nullptr;
    ScreenCameraController* screen = nullptr;
};

TEST_F(Painter, ADragStaysInItsRegionUndoesRedoesAndIsThereAfterTheSceneCameBack) {
    if (!Open()) GTEST_SKIP() << "the test pages are not generated";
    ASSERT_NE(Region(BODY), Region(HEAD)) << "the body and the head are different regions";
    EXPECT_TRUE(Near(Paint(BODY), {255, 255, 255, 255}, 0)) << "a new page is paper";

    Tap(ButtonAt("Colour 5"));  // blue
    Drag(Screen(BODY), Screen(HEAD));
    ExpectOnlyTheStartRegionPainted(BODY, HEAD, Of(Content::Palette::Blue), 2);
    // The window shows it: the page is drawn where the input maps it.
    const Vector2 at = Screen(BODY);
    const Engine::Image shot = m_Backend->ReadPixels();
    EXPECT_TRUE(Near(shot.At(static_cast<int>(at.x), static_cast<int>(at.y)), Of(Content::Palette::Blue), 3));
    EXPECT_TRUE(Near(shot.At(5, 5), Of(Content::Palette::Cream), 3)) << "the light background around the page";
    Keep("painter_stroke");

    // The gesture's end saved the page and its icon.
    canvas->WaitForSaves();
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "Saves" / "Cat.jpg"));
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "icons" / "Cat.jpg"));

    Tap(ButtonAt("Undo"));
    EXPECT_TRUE(Near(Paint(BODY), {255, 255, 255, 255}, 0)) << "undo gives the paper back";
    Keep("painter_undo");
    Tap(ButtonAt("Redo"));
    EXPECT_TRUE(Near(Paint(BODY), Of(Content::Palette::Blue), 2)) << "redo brings the paint back";

    // Away and back: the page is read from its file (a JPEG, so within a little).
    Engine::SceneManager::LoadSceneImmediate("Elsewhere");
    StepFrames(2);
    EXPECT_EQ(Find<CanvasController>(), nullptr);
    ASSERT_TRUE(Open());
    ExpectOnlyTheStartRegionPainted(BODY, HEAD, Of(Content::Palette::Blue), 10);
    Keep("painter_reopened");
}

TEST_F(Painter, TheBucketFillsTheRegionTappedAndNothingElse) {
    if (!Open()) GTEST_SKIP() << "the test pages are not generated";
    Tap(ButtonAt("Colour 1"));  // orange
    Tap(ButtonAt("Bucket"));
    Tap(Screen(HEAD));
    EXPECT_TRUE(Near(Paint(HEAD), Of(Content::Palette::Orange), 2));
    EXPECT_TRUE(Near(Paint({1024, 1000}), Of(Content::Palette::Orange), 2)) << "the whole head, not only under the finger";
    EXPECT_TRUE(Near(Paint(BODY), {255, 255, 255, 255}, 0));
    EXPECT_TRUE(Near(Paint(BACKGROUND), {255, 255, 255, 255}, 0));
    Keep("painter_bucket");
    // Back to the pencil: a drag paints a line, not a region.
    Tap(ButtonAt("Pencil"));
    Drag(Screen({900, 200}), Screen({1150, 200}));
    EXPECT_TRUE(Near(Paint({1000, 200}), Of(Content::Palette::Orange), 2));
    EXPECT_TRUE(Near(Paint({1000, 420}), {255, 255, 255, 255}, 0)) << "the body away from the line is paper";
}

TEST_F(Painter, APressOnAButtonOverThePagePaintsNothing) {
    // On a 4:3 screen the colour column lies over the page's left edge.
    if (!Open(720, 540)) GTEST_SKIP() << "the test pages are not generated";
    const Engine::Rect button = ButtonRect("Colour 0");
    const float pageLeft = Screen({0, 768}).x;
    ASSERT_GT(button.xMax() - 2, pageLeft) << "the button reaches over the page";
    // Pressed where the button covers the page, then dragged onto the page.
    const Vector2 press{(pageLeft + button.xMax()) / 2, button.y + button.height / 2};
    const auto before = canvas->PaintTexture()->image().pixels;
    Drag(press, press + Vector2{60, 0}, 4);
    EXPECT_TRUE(canvas->PaintTexture()->image().pixels == before) << "a line begun on a button is not drawn";
    EXPECT_FALSE(canvas->UndoManager->HasUndo());
    Keep("painter_narrow");
}

TEST_F(Painter, AZoomedAndPannedPageIsDrawnWhereTheInputMapsIt) {
    if (!Open()) GTEST_SKIP() << "the test pages are not generated";
    // Nearer and to the right, as a pinch leaves it.
    screen->CameraSize.SetCameraNewOrthoSize(screen->Camera().orthographicSize / 2);
    screen->Camera().position.x += 300;
    StepFrames(2);
    Tap(ButtonAt("Bucket"));
    Tap(Screen(HEAD));
    EXPECT_TRUE(Near(Paint({1024, 1000}), Of(Content::Palette::Red), 2)) << "the tap reached the head";
    StepFrames(2);
    const Engine::Image shot = m_Backend->ReadPixels();
    auto shown = [&](Vector2 page) {
        const Vector2 at = Screen(page);
        EXPECT_TRUE(shot.Contains(static_cast<int>(at.x), static_cast<int>(at.y))) << page.x << "," << page.y;
        return shot.Contains(static_cast<int>(at.x), static_cast<int>(at.y))
                   ? shot.At(static_cast<int>(at.x), static_cast<int>(at.y))
                   : Color32{};
    };
    EXPECT_TRUE(Near(shown({1024, 1000}), Of(Content::Palette::Red), 3)) << "between the eyes";
    EXPECT_TRUE(Near(shown({1024, 400}), {255, 255, 255, 255}, 3)) << "the body below the head";
    Keep("painter_zoomed");
}

// Waits for the magnifier to survive a finger lifting (see the scene's magnifier wiring).
TEST_F(Painter, APinchZoomsThePageAndPaintsNothing) {
    if (!Open()) GTEST_SKIP() << "the test pages are not generated";
    const float fitted = screen->Camera().orthographicSize;
    const auto before = canvas->PaintTexture()->image().pixels;
    // Two fingers down together, then apart.
    const Vector2 centre = Screen({1024, 600});
    Engine::Input::QueuePointerDown(0, centre - Vector2{40, 0});
    Engine::Input::QueuePointerDown(1, centre + Vector2{40, 0});
    StepFrames(1);
    for (int i = 1; i <= 10; ++i) {
        const float d = 40.0f + 12.0f * static_cast<float>(i);
        Engine::Input::QueuePointerMove(0, centre - Vector2{d, 0});
        Engine::Input::QueuePointerMove(1, centre + Vector2{d, 0});
        StepFrames(1);
    }
    Engine::Input::QueuePointerUp(0, centre - Vector2{160, 0});
    Engine::Input::QueuePointerUp(1, centre + Vector2{160, 0});
    StepFrames(15);
    EXPECT_LT(screen->Camera().orthographicSize, fitted * 0.9f) << "the page is nearer";
    EXPECT_TRUE(canvas->PaintTexture()->image().pixels == before) << "the magnifier draws nothing";
}

}  // namespace
