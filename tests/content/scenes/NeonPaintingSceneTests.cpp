// The neon painting scene as a child plays it, on a 16:9 and a 4:3 screen: lines drawn with the
// finger glow on the night sky, the brush button brings the palette, a colour sends it away, undo
// takes the newest line and clear takes them all; every control is big and clear of the edges.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "colouring/neon/NeonPainting.h"
#include "content/ContentRegistry.h"
#include "content/kit/Kit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "shell/widgets/UniversalMovingPanel.h"
#include "support/EngineTest.h"

namespace {
using Engine::Color32;
using Engine::Vector2;

class NeonScene : public ZelqTest::EngineTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterScenes();
        Content::RegisterTemplates();
    }
    void TearDown() override {
        if (m_Backend)
            if (auto* r = m_Backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    void Open(int width, int height) {
        m_Backend = Engine::Platform::CreateHeadless(width, height);
        Engine::SceneManager::LoadSceneImmediate("NeonPainting");
        StepFrames(3);
        neon = Find<NeonPaintingGame::NeonPainting>();
    }
    template <class T>
    static T* Find() {
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto found = root->GetComponentsInChildren<T>(); !found.empty()) return found.front();
        return nullptr;
    }
    static Engine::Rect RectOf(const std::string& name) {
        auto* go = Engine::GameObject::Find(name);
        if (!go || !go->rectTransform()) return {};
        Engine::Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
    static Vector2 At(const std::string& name) {
        const Engine::Rect r = RectOf(name);
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void Tap(Vector2 at) {
        Engine::Input::QueuePointerDown(0, at);
        StepFrames(1);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(2);
    }
    // A stroke across the screen through `steps` moves, from and to fractions of the screen.
    void Stroke(Vector2 from, Vector2 to, int steps = 16) {
        const Vector2 size{static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
        const auto px = [&](Vector2 f) { return Vector2{f.x * size.x, f.y * size.y}; };
        Engine::Input::QueuePointerDown(0, px(from));
        StepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            // A gentle arc, as a finger draws.
            const Vector2 f = from + (to - from) * t + Vector2{0, 0.08f * std::sin(t * 3.14159f)};
            Engine::Input::QueuePointerMove(0, px(f));
            StepFrames(1);
        }
        Engine::Input::QueuePointerUp(0, px(to));
        StepFrames(1);
    }
    Color32 Pixel(Vector2 fraction) const {
        const Engine::Image shot = m_Backend->ReadPixels();
        return shot.At(static_cast<int>(fraction.x * static_cast<float>(shot.width)),
                       static_cast<int>(fraction.y * static_cast<float>(shot.height)));
    }
    void Keep(const std::string& name) const {
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
            Engine::SaveImageFile(std::filesystem::path(dir) / (name + ".png"), m_Backend->ReadPixels());
    }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
    NeonPaintingGame::NeonPainting* neon = nullptr;
};

TEST_P(NeonScene, DrawsChoosesAColourUndoesAndClearsWithBigControlsClearOfTheEdges) {
    const auto [w, h] = GetParam();
    Open(w, h);
    ASSERT_NE(neon, nullptr);
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    const float unit = Content::Kit::PixelScale();  // screen pixels per canvas unit
    for (const char* name : {"Button FunGamesMenu", "Undo", "Clear", "Palette Button"}) {
        const Engine::Rect r = RectOf(name);
        EXPECT_GE(r.width, Content::Kit::MIN_TOUCH * unit - 0.5f) << name;
        EXPECT_GE(r.x, Content::Kit::SAFE_EDGE * unit - 0.5f) << name;
        EXPECT_GE(r.y, Content::Kit::SAFE_EDGE * unit - 0.5f) << name;
        EXPECT_LE(r.x + r.width, static_cast<float>(w) - Content::Kit::SAFE_EDGE * unit + 0.5f) << name;
        EXPECT_LE(r.y + r.height, static_cast<float>(h) - Content::Kit::SAFE_EDGE * unit + 0.5f) << name;
    }
    const Color32 sky = Pixel({0.5f, 0.45f});
    EXPECT_LT(sky.r + sky.g + sky.b, 120) << "a dark sky";
    Keep("neon_empty_" + size);

    // A line in the first colour, then the palette, a colour, and a second line over it.
    Stroke({0.2f, 0.55f}, {0.8f, 0.55f});
    ASSERT_EQ(neon->m_UsedNeonLines.size(), 1u);
    const Color32 first = Pixel({0.5f, 0.55f + 0.08f});
    EXPECT_GT(first.r, 200) << "the pink line glows where the finger went";
    Tap(At("Palette Button"));
    StepFrames(70);  // the palette slides up
    auto* panel = Find<UniversalMovingPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->m_IsShowed);
    EXPECT_GE(RectOf("Colour 0").width, Content::Kit::MIN_TOUCH * unit - 0.5f);
    Keep("neon_palette_" + size);
    Tap(At("Colour 5"));  // sky blue
    EXPECT_EQ(neon->m_UsedNeonLines.size(), 1u) << "a tap on the palette draws nothing";
    EXPECT_FALSE(Engine::GameObject::Find("Colour 5")->GetComponent<Engine::UI::Button>()->interactable());
    EXPECT_TRUE(Engine::GameObject::Find("Colour 4")->GetComponent<Engine::UI::Button>()->interactable());
    StepFrames(70);  // and slides away
    EXPECT_FALSE(panel->m_IsShowed);
    Stroke({0.5f, 0.2f}, {0.55f, 0.85f});
    Stroke({0.3f, 0.3f}, {0.7f, 0.35f});
    Tap({0.35f * static_cast<float>(w), 0.75f * static_cast<float>(h)});  // a dot
    ASSERT_EQ(neon->m_UsedNeonLines.size(), 4u);
    Keep("neon_drawn_" + size);
    Tap(At("Palette Button"));  // again: the chosen colour shows faded, and the brush button takes it away
    StepFrames(70);
    Keep("neon_palette_chosen_" + size);
    Tap(At("Palette Button"));
    StepFrames(70);
    EXPECT_FALSE(panel->m_IsShowed);

    Tap(At("Undo"));
    EXPECT_EQ(neon->m_UsedNeonLines.size(), 3u);
    Tap(At("Undo"));
    EXPECT_EQ(neon->m_UsedNeonLines.size(), 2u);
    Keep("neon_undone_" + size);
    Tap(At("Clear"));
    EXPECT_TRUE(neon->m_UsedNeonLines.empty());
    StepFrames(1);
    const Color32 cleared = Pixel({0.5f, 0.55f + 0.08f});
    EXPECT_LT(cleared.r + cleared.g + cleared.b, 120) << "the sky again";
    Keep("neon_cleared_" + size);
}
INSTANTIATE_TEST_SUITE_P(Screens, NeonScene, ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 1024}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
}  // namespace
