// The boot screen on a stepped clock: counters and hooks, the bar over 2.5 s, the greeting voice
// and the switch to the colouring home once the voice has ended.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "shell/music/ShellAudioTest.h"
#include "shell/boot/IntroScript.h"
#include "shell/boot/LaunchHooks.h"

using Zelq::SceneManagement::SceneLoaderBase;

namespace {

struct CountingHooks : Shell::ILaunchHooks {
    int first = 0, session = 0;
    // Starts as true, so the later check for false passes on two conditions together: the hook
    // really ran, and it found the key still unwritten.
    bool keyPresentAtFirst = true;
    void FirstLaunch() override {
        ++first;
        keyPresentAtFirst = Engine::PlayerPrefs::HasKey(IntroScript::_firstLaunchPref);
    }
    void SessionStart() override { ++session; }
};

class Boot : public ShellTest::ShellAudioTest {
protected:
    void SetUp() override {
        ShellAudioTest::SetUp();
        // Installed before a test calls LoadBoot, so the boot routine finds these counters from
        // its first step.
        Shell::LaunchHooks::SetInstance(&hooks);
    }
    void TearDown() override {
        // The registered pointer refers to a member of this fixture, which dies after the test, so
        // it is cleared here.
        Shell::LaunchHooks::SetInstance(nullptr);
        ShellAudioTest::TearDown();
    }
    // The boot scene with or without its two progress images; loaded at once, started next frame.
    void LoadBoot(bool withImages) {
        Engine::SceneManager::Register("InitScene", [] {});
        Engine::SceneManager::Register("MainMenu", [] {});
        // The builder runs inside LoadSceneImmediate below and leaves its result in `intro`, which
        // the tests can read once LoadBoot has returned.
        Engine::SceneManager::Register("Boot", [this, withImages] {
            auto* canvas = Engine::GameObject::CreateUI("canvas");
            auto* go = Engine::GameObject::Create("boot");
            intro = go->AddComponent<IntroScript>();
            intro->Black = Engine::GameObject::CreateUI("black", canvas->transform())->AddComponent<Engine::UI::Image>();
            if (withImages) {
                // Walks the addresses of the two fields, so one body builds and assigns both bars.
                // They start empty, and any fill seen later comes from the boot routine.
                for (auto* ref : {&intro->LoadingIndicator, &intro->LoadingIndicatorHoriz}) {
                    auto* image = Engine::GameObject::CreateUI("bar", canvas->transform())->AddComponent<Engine::UI::Image>();
                    image->type = Engine::UI::Image::Type::Filled;
                    image->SetFillAmount(0);
                    *ref = image;
                }
            }
        });
        Engine::SceneManager::LoadSceneImmediate("Boot");
        Step();  // Start: the boot routine's first step
        // Taken after the first step, so boot times in the tests count from the routine's start
        // and not from the scene load.
        startTime = Engine::Time::time();
    }
    // Steps until the loader heads for the colouring home; the boot time at which it did.
    float TimeOfSwitch() {
        StepUntil([] { return SceneLoaderBase::IsLoadingLevel(); }, 200, ShellTest::FRAME);
        // Also catches a wait that ran out of steps, since the target is then not the expected
        // scene.
        EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "MainMenu");
        return Engine::Time::time() - startTime;
    }
    // The small tolerance keeps a rounding error in the clock from costing an extra frame. With
    // frames of 0.125 s, StepTo(1.25f) right after LoadBoot takes ten steps.
    void StepTo(float bootSeconds) {
        while (Engine::Time::time() - startTime < bootSeconds - 1e-4f) Step();
    }
    CountingHooks hooks;
    Engine::Ref<IntroScript> intro;
    float startTime = 0;
};

TEST_F(Boot, FirstLaunchCountsRunsBothHooksAndFillsTheBarsIn2Point5Seconds) {
    // Set to 1 first, so the 0 read below shows that the boot wrote the value.
    Engine::PlayerPrefs::SetInt(IntroScript::ON_PLAY_SOUND_PREF, 1);
    Clip("314", 3.0f, true);
    LoadBoot(true);
    // The default of -1 tells a missing key from a stored 0 here and in the reads below.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("LAUNCH_COUNT", -1), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("FIRST_LAUNCH", -1), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("_onPlaySound", -1), 0);
    EXPECT_EQ(hooks.first, 1);
    EXPECT_FALSE(hooks.keyPresentAtFirst) << "the first-launch hook runs before its key is written";
    EXPECT_EQ(hooks.session, 1);
    EXPECT_EQ(ads->interstitialResets, 1);
    const auto entries = Logs().Entries();
    // Searches for the bare path in every entry, so a second line that prints the folder without
    // the label would raise the count to 2.
    EXPECT_EQ(
        std::count_if(entries.begin(), entries.end(),
                      [&](const Engine::LogEntry& e) { return e.message.find(DataFolder().string()) != std::string::npos; }),
        1)
        << "the data folder is named once, with a label";
    EXPECT_TRUE(Logs().Contains("Boot screen: data folder " + DataFolder().string()));
    EXPECT_FALSE(intro->Black->enabled());
    EXPECT_TRUE(intro->showProgress());

    StepTo(1.25f);
    // Half of the 2.5 s has passed: 1.25 / 2.5 = 0.5.
    EXPECT_NEAR(intro->LoadingIndicator->fillAmount(), 0.5f, 1e-4f);
    EXPECT_NEAR(intro->LoadingIndicatorHoriz->fillAmount(), 0.5f, 1e-4f);
    StepTo(2.5f);
    // One frame beyond the end lets the routine close the progress phase and start the voice, both
    // checked next.
    Step();
    EXPECT_FLOAT_EQ(intro->LoadingIndicator->fillAmount(), 1.0f);
    EXPECT_FALSE(intro->showProgress());
    EXPECT_TRUE(Zelq::Audio::AudioControllerBase::IsSoundPlaying("314"));
    StepFrames(4);
    EXPECT_FLOAT_EQ(intro->LoadingIndicatorHoriz->fillAmount(), 1.0f) << "the bar stays full";
    EXPECT_EQ(hooks.first, 1);
}

TEST_F(Boot, TheSwitchHomeWaitsForTheGreetingToEnd) {
    Clip("314", 3.0f, true);
    LoadBoot(true);
    const float at = TimeOfSwitch();
    // The bar's 2.5 s plus the 3 s clip make 5.5 s. The upper bound leaves two frames, 0.25 s, for
    // the routine to notice that the sound has ended.
    EXPECT_GE(at, 5.5f - 1e-4f);
    EXPECT_LE(at, 5.5f + 2 * ShellTest::FRAME);
    EXPECT_FALSE(Zelq::Audio::AudioControllerBase::IsSoundPlaying("314"));
    FinishSwitch();
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(Boot, WithoutTheVoiceOrTheImagesTheSwitchFollowsTheBarAtOnce) {
    // No clip is registered and both image fields stay unset, so the routine has to get through
    // its fill and its wait with neither.
    LoadBoot(false);
    const float at = TimeOfSwitch();
    // Frames land on multiples of 0.125 s, so the first one at or after 2.6 s is at 2.625 s, well
    // inside the window that closes at 2.85 s.
    EXPECT_GE(at, 2.6f - 1e-4f);
    EXPECT_LE(at, 2.6f + 2 * ShellTest::FRAME);
}

TEST_F(Boot, LaterLaunchesCountOnAndSkipTheFirstLaunchHook) {
    // Seeds the state of a player with four launches behind them. The count must go on to 5, and
    // the stored first-launch key must keep the first-launch hook quiet while the session hook
    // still runs.
    Engine::PlayerPrefs::SetInt("LAUNCH_COUNT", 4);
    Engine::PlayerPrefs::SetInt("FIRST_LAUNCH", 1);
    Engine::PlayerPrefs::SetInt("_onPlaySound", 1);
    LoadBoot(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("LAUNCH_COUNT"), 5);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("_onPlaySound", -1), 0);
    EXPECT_EQ(hooks.first, 0);
    EXPECT_EQ(hooks.session, 1);
}

TEST_F(Boot, APausedGameHoldsTheBootScreen) {
    LoadBoot(true);
    StepTo(1.0f);
    Engine::Time::SetTimeScale(0);
    // Forty frames at scale 0 add nothing to the scaled clock, so the fill stays at 1.0 / 2.5 =
    // 0.4.
    Step(40);
    EXPECT_NEAR(intro->LoadingIndicator->fillAmount(), 0.4f, 1e-4f);
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    Engine::Time::SetTimeScale(1);
    // The helper measures on the same scaled clock, so the pause does not show and the switch
    // comes at the usual 2.6 s.
    EXPECT_NEAR(TimeOfSwitch(), 2.6f, 2 * ShellTest::FRAME);
}

TEST_F(Boot, RunsWithoutAHookInstance) {
    // Undoes what SetUp installed. The counters must be written even when there is nobody to
    // notify.
    Shell::LaunchHooks::SetInstance(nullptr);
    LoadBoot(false);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("FIRST_LAUNCH", -1), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("LAUNCH_COUNT", -1), 1);
}
}  // namespace
