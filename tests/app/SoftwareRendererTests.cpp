// The program with SDL's software renderer (the headless backend draws with it, and a window gets
// it from SDL_RENDER_DRIVER=software): the painter opens, a drag paints the page, and the window
// shows the page as it is. The page view is a large texture drawn large, the case the software
// renderer's textured triangles get wrong.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/StartupOrder.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "content/ContentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "content/scenes/PainterDriver.h"
#include "support/EngineTest.h"

namespace {
using Chromix::Controllers::CanvasController;
using Chromix::Controllers::ScreenCameraController;
using Engine::Color32;
using Engine::Vector2;

struct WindowSize {
    int width, height;
};

class SoftwarePainter : public ZelqTest::EngineTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Backend = Engine::Platform::CreateHeadless(GetParam().width, GetParam().height);
        Content::RegisterScenes();
        Content::RegisterTemplates();
        App::RegisterStartupHooks();
        // As `--scene Painter` starts it.
        Engine::StartupHooks::Run(Engine::StartupHooks::When::BeforeSceneLoad);
        Engine::SceneManager::LoadSceneImmediate("Painter");
        Engine::StartupHooks::Run(Engine::StartupHooks::When::AfterSceneLoad);
        StepFrames(3);
        // Opened with no page handed over, the painter first offers its pictures: the first is chosen.
        Engine::Input::QueuePointerDown(0, PainterTest::CentreOf("Picture 1"));
        StepFrames(1);
        Engine::Input::QueuePointerUp(0, PainterTest::CentreOf("Picture 1"));
        ASSERT_TRUE(StepUntil(
            [] {
                auto* menu = Engine::GameObject::Find("Pictures");
                return !menu || !menu->GetComponent<Engine::UI::Canvas>()->enabled();
            },
            300, 0.1f));
        StepFrames(40, 0.1f);  // the switch to the chosen page fades out and in; the cover goes
    }
    void TearDown() override {
        if (auto* r = m_Backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    // Page pixel (from the lower left of the page) to screen pixel.
    Vector2 Screen(Vector2 page) const { return PainterTest::PageToScreen(*m_Canvas, *m_Screen, page); }
    void Keep(const Engine::Image& shot, const std::string& name) const {
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
            Engine::SaveImageFile(std::string(dir) + "/" + name + "_" + std::to_string(GetParam().width) + "x" +
                                      std::to_string(GetParam().height) + ".png",
                                  shot, 90);
    }
    static bool Near(Color32 a, Color32 b, int tolerance) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

    std::unique_ptr<Engine::Platform::Backend> m_Backend;
    CanvasController* m_Canvas = nullptr;
    ScreenCameraController* m_Screen = nullptr;
};

TEST_P(SoftwarePainter, OpensPaintsAndShowsThePageAsItIs) {
    ASSERT_EQ(m_Backend->RendererName(), "software");
    m_Canvas = PainterTest::Find<CanvasController>();
    m_Screen = PainterTest::Find<ScreenCameraController>();
    ASSERT_TRUE(m_Canvas && m_Screen && m_Canvas->PaintTexture()) << "the painter opened";

    // A stroke across the page's lower middle, in the first colour.
    const Vector2 from = Screen({700, 260}), to = Screen({1350, 300});
    Engine::Input::QueuePointerDown(0, from);
    StepFrames(1);
    for (int i = 1; i <= 16; ++i) {
        Engine::Input::QueuePointerMove(0, from + (to - from) * (static_cast<float>(i) / 16.0f));
        StepFrames(1);
    }
    Engine::Input::QueuePointerUp(0, to);
    StepFrames(15);
    m_Canvas->WaitForSaves();
    const Engine::Image shot = m_Backend->ReadPixels();
    Keep(shot, "software_painter");

    // Every part of the page on screen is the composed page under it (paint, then outline):
    // compared where the view is even around the point, so nearest sampling cannot pick a neighbour.
    const Engine::Image& view = m_Screen->View().image();
    const auto& place = m_Screen->Placement();
    ASSERT_GT(place.width, 0);
    const float paintPerPage = static_cast<float>(m_Canvas->PaintTexture()->width()) / m_Canvas->Width;
    int compared = 0, painted = 0, wrong = 0;
    const Color32 paper{255, 255, 255, 255};
    for (int j = 1; j < 24; ++j)
        for (int i = 1; i < 32; ++i) {
            const int vx = i * view.width / 32, vy = j * view.height / 24;
            const Color32 c = view.At(vx, vy);
            bool even = true;
            for (int d = -3; d <= 3 && even; ++d) even = view.At(vx + d, vy) == c && view.At(vx, vy + d) == c;
            if (!even) continue;
            // View pixel to page pixel, through the placement.
            const Vector2 paintAt{static_cast<float>(place.shown.x) + (static_cast<float>(vx) + 0.5f) / place.scale,
                                  static_cast<float>(place.shown.y) + (static_cast<float>(vy) + 0.5f) / place.scale};
            const Vector2 at = Screen(paintAt / paintPerPage);
            if (!shot.Contains(static_cast<int>(at.x), static_cast<int>(at.y))) continue;
            ++compared;
            painted += !Near(c, paper, 8);
            if (!Near(shot.At(static_cast<int>(at.x), static_cast<int>(at.y)), c, 3)) ++wrong;
        }
    EXPECT_GT(compared, 300);
    EXPECT_GT(painted, 2) << "the stroke reached the page";
    EXPECT_EQ(wrong, 0) << "of " << compared << " points of the page on screen";
    // The stroke itself, on screen.
    const Vector2 mid = Screen({1000, 270});
    EXPECT_FALSE(Near(shot.At(static_cast<int>(mid.x), static_cast<int>(mid.y)), paper, 8));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, SoftwarePainter,
                         ::testing::Values(WindowSize{1280, 720}, WindowSize{1920, 1080}, WindowSize{1024, 768}),
                         [](const ::testing::TestParamInfo<WindowSize>& p) {
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });

}  // namespace
