// The shell's content: the boot scene runs to the home and draws its star, ring and bar; the
// congratulation overlay is made from its template with its bubbles; the gate template closes on
// the right answer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/scenes/Boot.h"
#include "content/scenes/Scenes.h"
#include "content/templates/ShellTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "shell/boot/IntroScript.h"
#include "shell/congratulation/Bubbles.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/gate/ParentalGate.h"
#include "support/EngineTest.h"

namespace {
// Loads the shell's scenes on a headless backend and drives them by stepping frames and invoking
// button events from code. The fixture makes the backend, then registers the templates and scenes,
// so a test can load a scene by name straight away. Each test also calls Draw, which reads the
// pixels back and can keep them as a picture; the checks themselves rest on component state, not
// on pixels.
constexpr int W = 480, H = 270;

class ShellContent : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Backend = Engine::Platform::CreateHeadless(W, H);
        Content::Templates::RegisterShellTemplates();
        Content::Scenes::RegisterInitScene();
        Content::Scenes::RegisterBoot();
        Content::Scenes::RegisterMainMenu();
        Content::Scenes::RegisterFunGamesMenu();
    }
    void TearDown() override {
        // The renderer pointer comes from the backend, so it has to be released before the backend
        // is reset; a backend without a renderer skips this step.
        if (auto* r = m_Backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    Engine::Image Draw(const char* name) {
        Engine::Image img = m_Backend->ReadPixels();
        // Pictures are written only when this variable names a directory, so an ordinary run
        // leaves no files behind.
        if (const char* dir = std::getenv("ZELQ_TEST_PICTURES"))
            Engine::SaveImageFile(std::filesystem::path(dir) / (std::string(name) + ".png"), img);
        return img;
    }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
};
}  // namespace

TEST_F(ShellContent, TheBootSceneFillsItsBarsAndGoesHome) {
    Engine::SceneManager::LoadSceneImmediate(Content::Scenes::BOOT_SCENE);
    StepFrames(75);  // 1.25 s
    auto* intro = Engine::GameObject::Find("Boot")->GetComponent<IntroScript>();
    ASSERT_NE(intro, nullptr);
    // The 75 frames stepped above last 1/60 s each, which is 1.25 s, and the bar is half full by
    // then; the tolerance absorbs a frame or so of drift.
    EXPECT_NEAR(intro->LoadingIndicatorHoriz->fillAmount(), 0.5f, 0.02f);
    EXPECT_FALSE(intro->Black->enabled());
    Draw("boot");
    EXPECT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 400));
}

TEST_F(ShellContent, TheOverlayComesFromItsTemplateWithBubbles) {
    Engine::SceneManager::LoadSceneImmediate("MainMenu");
    Congratulation::Initialize();
    ASSERT_NE(Congratulation::Instance(), nullptr);
    EXPECT_FALSE(Congratulation::Instance()->m_Canvas->gameObject()->activeSelf());
    Congratulation::ActivateContinueButton([] {});
    Congratulation::Show();
    auto* emitter = Congratulation::Instance()->gameObject()->GetComponentInChildren<WellDone::BubbleEmitter>();
    ASSERT_NE(emitter, nullptr);
    // The whole pool exists before a single frame has been stepped, so bubbles are reused from it
    // and not made while the overlay runs.
    EXPECT_EQ(emitter->bubbles().Count(), WellDone::BubbleEmitter::POOL_SIZE);
    StepFrames(360);
    // After 360 frames, or 6 s, only a lower bound is checked, because the exact number of active
    // bubbles is not what matters here.
    EXPECT_GE(emitter->bubbles().GetObjects(PlayIC::PoolObjecState::Active).size(), 5u);
    Draw("congratulation");
    Congratulation::Instance()->m_ContinueButton->onClick.Invoke();
    StepFrames(1);
    EXPECT_FALSE(Congratulation::IsShown());
}

TEST_F(ShellContent, TheGateTemplateClosesOnTheRightAnswer) {
    Engine::SceneManager::LoadSceneImmediate("MainMenu");
    auto* canvas = Engine::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    auto* root = Engine::Resources::Instantiate(Content::Templates::PARENT_GATE_TEMPLATE, canvas->transform());
    auto* gate = root->GetComponent<ParentCheckPopup>();
    ASSERT_EQ(gate->Answers.size(), 8u);
    bool passed = false;
    gate->SetSucessAction([&] { passed = true; });
    gate->Show();
    StepFrames(2);
    Draw("gate");
    // Presses just the answers marked right. The success action runs inside the click, so no frame
    // is needed before the check.
    for (auto& a : gate->Answers)
        if (a->IsRight) a->Button->onClick.Invoke();
    EXPECT_TRUE(passed);
}
