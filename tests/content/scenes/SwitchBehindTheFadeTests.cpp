/*
 * Times a default scene switch frame by frame, from the request until the screen is visible again.
 * The fixture registers the fade template and two small scenes, starts in InitScene and sets
 * default fade settings before the test asks for MainMenu. A receiver on the fade and a handler on
 * the loader note the frame of each event, while the loop polls the active scene and the loader's
 * idle state. The noted frames are then compared, mostly as ranges.
 */
#include <gtest/gtest.h>

#include "content/templates/FadeScreen.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/fade/IFadeCallbackReceiver.h"
#include "framework/fade/ServiceFade.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

namespace {
struct Receiver : Zelq::IFadeCallbackReceiver {
    std::vector<std::pair<std::string, int>> heard;
    int frame = 0;
    void OnScreenBeganToGetDark() override { heard.emplace_back("dark", frame); }
    void OnScreenBecameFullyVisible() override { heard.emplace_back("visible", frame); }
};

class SwitchBehindTheFade : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::Templates::RegisterFadeScreen();
        Engine::SceneManager::Register("InitScene", [] {});
        Engine::SceneManager::Register("MainMenu", [] { Engine::GameObject::Create("home"); });
        Engine::SceneManager::LoadSceneImmediate("InitScene");
        Zelq::ZelqSettings::Set(Zelq::ZelqSettingsData{});  // 0.5 s fades
    }
};
}  // namespace

// With the real fade template and 1/60 s frames: the cover takes 30 frames, the loader is idle
// from the frame the fade-out starts, and the screen is visible again 30 frames after that.
TEST_F(SwitchBehindTheFade, FrameCourseOfADefaultSwitch) {
    using Zelq::SceneManagement::SceneLoaderBase;
    Receiver receiver;
    Zelq::ServiceFade::AddReceiver(&receiver);
    int obscuredAt = -1, idleAt = -1, activeAt = -1;
    SceneLoaderBase::OnScreenObscured() += Engine::Action([&] { obscuredAt = receiver.frame; });
    SceneLoaderBase::SwitchToScene("MainMenu");  // frame 0: the request
    // The loop counts in receiver.frame itself, so an event raised inside StepFrames is stamped
    // with the frame being run. 120 frames are twice the two 30 frame fades together, which leaves
    // room for the load.
    for (receiver.frame = 1; receiver.frame <= 120; ++receiver.frame) {
        StepFrames(1);
        if (activeAt < 0 && Engine::SceneManager::GetActiveScene().name() == "MainMenu") activeAt = receiver.frame;
        // Idle counts only once MainMenu is active; both can be seen in the same frame, so idleAt
        // may equal activeAt below.
        if (idleAt < 0 && activeAt > 0 && !SceneLoaderBase::IsLoadingLevel()) idleAt = receiver.frame;
    }
    ASSERT_GE(receiver.heard.size(), 2u);
    EXPECT_EQ(receiver.heard[0], std::make_pair(std::string("dark"), 1)) << "the fade-in starts in the next frame";
    EXPECT_GE(obscuredAt, 30);
    EXPECT_LE(obscuredAt, 33) << "one step after full cover";
    EXPECT_GT(activeAt, obscuredAt);
    EXPECT_GE(idleAt, activeAt);
    EXPECT_EQ(receiver.heard[1].first, "visible");
    EXPECT_GE(receiver.heard[1].second, idleAt + 29) << "the fade-out takes its 0.5 s after the loader is idle";
    EXPECT_LE(receiver.heard[1].second, idleAt + 32);
    Zelq::ServiceFade::RemoveReceiver(&receiver);
}
