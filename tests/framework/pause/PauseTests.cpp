/*
 * Exercises what happens when the game or the system pauses, together with the listeners for keys,
 * orientation and application events. PauseManager is called directly for the game's own pause and
 * through Application notifications for the system's, and the tests watch time scale, audio,
 * tweens and the raised events. These parts keep their state in statics, so callbacks that refer
 * to a test's local variables are cleared in TearDown where they would otherwise outlive the test.
 * Time moves only through StepFrames, which makes the frame counts part of what is checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "framework/adsstate/AdsInterop.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/pause/ApplicationEventAgent.h"
#include "framework/pause/KeyListener.h"
#include "framework/pause/OrientationMonitor.h"
#include "framework/pause/PauseManager.h"
#include "framework/pause/TweenInit.h"
#include "support/EngineTest.h"

using Zelq::PauseManager;
using Zelq::Utility::ZelqDebug;
using Zelq::Utility::ZelqDebugExtensions;

class Pause : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Several tests look for the lock and pause messages in the log, so their debug channel is
        // switched on first.
        ZelqDebugExtensions::SetEnabled(ZelqDebug::SceneLoader, true);
        PauseManager::StaticAwake();
        // Records each raised pause event in order, so a test can tell a missing event from a
        // repeated one.
        PauseManager::OnPause() += [this](bool p) { events.push_back(p); };
    }
    std::vector<bool> events;
};

TEST_F(Pause, GamePauseFreezesTimeAndAudioAndLocksOutTheSystem) {
    PauseManager::SetPause(true);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Engine::AudioListener::pause());
    // A trip to the background and back while the game itself is paused. Neither notification may
    // raise an event, so the list still holds the single true from SetPause.
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyPause(false);  // back from the background
    EXPECT_TRUE(PauseManager::IsPaused()) << "the system may not resume the game's own pause";
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(events, (std::vector<bool>{true}));

    PauseManager::SetPause(false);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Engine::AudioListener::pause());
    EXPECT_TRUE(Logs().Contains("App pause locked"));
    EXPECT_TRUE(Logs().Contains("App pause unlocked"));
    // Shows that the lock ended with the game's pause: the same notification now takes effect.
    Engine::Application::NotifyPause(true);
    EXPECT_TRUE(PauseManager::IsPaused()) << "unlocked again";
}

TEST_F(Pause, SecondGamePauseRaisesAndLogsNothing) {
    PauseManager::SetPause(true);
    PauseManager::SetPause(true);
    EXPECT_EQ(events, (std::vector<bool>{true}));
    int locks = 0;
    // Each matching message adds one, so a second lock message would raise the count to 2.
    for (auto& m : Logs().Messages(Engine::LogType::Log)) locks += m.find("App pause locked") != std::string::npos;
    EXPECT_EQ(locks, 1);
}

TEST_F(Pause, SystemPauseDuringAFullscreenAdIsIgnored) {
    // 0.7 is neither 0 nor 1, so an unwanted pause or an unwanted resume would both show in the
    // time scale.
    Engine::Time::SetTimeScale(0.7f);
    Zelq::ADS::Core::AdsInterop::SetFullscreenAdVisible(true);
    Engine::Application::NotifyPause(true);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_EQ(Engine::Time::timeScale(), 0.7f);

    Zelq::ADS::Core::AdsInterop::SetFullscreenAdVisible(false);
    // The ad was the only obstacle: once it is hidden, the same notification pauses the game.
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(events, (std::vector<bool>{true}));
    EXPECT_TRUE(Logs().Contains("App pause changed to True by Play event"));
}

TEST_F(Pause, ResumeRestoresTimeScaleOne) {
    // Resuming does not bring this 0.5 back. The scale always returns to 1, so code that needs
    // slow motion has to set it again after a pause.
    Engine::Time::SetTimeScale(0.5f);
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyPause(false);
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

TEST_F(Pause, TimeScaleIsHeldAtZeroAcrossAFixedStep) {
    PauseManager::SetPause(true);
    StepFrames(3);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    Engine::Time::SetTimeScale(1.0f);  // something raises it during the pause
    // The starting point for measuring how much game time leaks through before the scale is forced
    // back.
    float gameTime = Engine::Time::time();
    StepFrames(3);
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f) << "the next fixed step put it back";
    // The scale is corrected on a fixed step, not on every frame. Game time can therefore advance
    // by at most one fixed interval plus the 1/60 s frame in which that step falls.
    EXPECT_LT(Engine::Time::time() - gameTime, Engine::Time::fixedDeltaTime() + 1.0f / 60.0f)
        << "game time ran only until that fixed step";

    PauseManager::SetPause(false);
    // If the correction went on after the resume, these frames would pull the scale back to 0.
    StepFrames(3);
    EXPECT_EQ(Engine::Time::timeScale(), 1.0f) << "the keeper lets go once resumed";
}

TEST_F(Pause, ExactlyThePlayingTweensResume) {
    // Ties the tweens to the pause events, so it has to run before the first SetPause.
    Zelq::Initialize::TweenInit::InitDefault();
    float a = 0, b = 0;
    // The length of 10 keeps both tweens unfinished over the two frames stepped, so a stopped
    // tween here is a paused one.
    auto running = Engine::Tween::Value(0, 1, 10, [&](float v) { a = v; });
    auto held = Engine::Tween::Value(0, 1, 10, [&](float v) { b = v; });
    StepFrames(2);
    held.Pause();
    PauseManager::SetPause(true);
    EXPECT_FALSE(running.IsPlaying());
    PauseManager::SetPause(false);
    EXPECT_TRUE(running.IsPlaying());
    EXPECT_FALSE(held.IsPlaying()) << "paused before the game paused, so it stays paused";
    EXPECT_TRUE(held.IsActive());
    // The list of tweens to resume is emptied afterwards, so a later pause starts without
    // leftovers from this one.
    EXPECT_TRUE(Zelq::Initialize::TweenInit::PausedTweens().empty());
}

class Keys : public ZelqTest::EngineTest {
protected:
    void TearDown() override {
        // The predicate is static and the test sets one that captures a local variable by
        // reference, so it must be cleared before it can be called again.
        Zelq::KeyListener::IsLoadingLevel = nullptr;
        EngineTest::TearDown();
    }
};

TEST_F(Keys, BackKeyReachesListenersButNotDuringASceneSwitch) {
    std::vector<Engine::KeyCode> pressed;
    Zelq::KeyListener::OnKeyPressed() += [&](Engine::KeyCode k) { pressed.push_back(k); };
    bool switching = true;
    Zelq::KeyListener::IsLoadingLevel = [&] { return switching; };

    // A press during the scene switch is dropped, not stored: it does not turn up once switching
    // has ended.
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    StepFrames(1);
    Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
    StepFrames(1);
    EXPECT_TRUE(pressed.empty());

    switching = false;
    Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
    Engine::Input::QueueKey(Engine::KeyCode::A, true);  // not watched
    // Escape stays down for both frames, yet it is reported once, because only the change to
    // pressed counts.
    StepFrames(2);
    EXPECT_EQ(pressed, (std::vector<Engine::KeyCode>{Engine::KeyCode::Escape})) << "once, on the frame it went down";
}

TEST_F(Keys, AddedKeysAndTheirListenersWorkAndTheLastRemovalDisables) {
    std::vector<Engine::KeyCode> pressed;
    Zelq::KeyListener::AddKey(Engine::KeyCode::Space, [&](Engine::KeyCode k) { pressed.push_back(k); });
    // Adding a watched key again creates no second entry, so the count of 2 is Escape, watched
    // from the start, plus Space.
    Zelq::KeyListener::AddKey(Engine::KeyCode::Space);
    EXPECT_EQ(Zelq::KeyListener::WatchedKeys().size(), 2u);
    Engine::Input::QueueKey(Engine::KeyCode::Space, true);
    StepFrames(1);
    EXPECT_EQ(pressed, (std::vector<Engine::KeyCode>{Engine::KeyCode::Space}));

    // Once both watched keys are gone the listener switches itself off, but its instance remains.
    Zelq::KeyListener::RemoveKey(Engine::KeyCode::Space);
    Zelq::KeyListener::RemoveKey(Engine::KeyCode::Escape);
    ASSERT_NE(Zelq::KeyListener::Instance(), nullptr);
    EXPECT_FALSE(Zelq::KeyListener::Instance()->enabled());
}

class Orientation : public ZelqTest::EngineTest {
protected:
    void TearDown() override {
        // Puts empty callbacks back, because the ones set by a test may refer to its local
        // variables.
        Zelq::OrientationMonitor::SetScreenOrientation({});
        EngineTest::TearDown();
    }
};

TEST_F(Orientation, LockedToPortraitIgnoresSubscriptions) {
    // The rotation rule has to be in place before the subscription below, since subscribing is
    // what would create the monitor. With landscape ruled out there is nothing to watch, so no
    // instance appears.
    Zelq::OrientationMonitor::SetScreenOrientation(
        {.isLandscape = nullptr, .mayRotateToLandscape = [] { return false; }, .mayRotateToPortrait = nullptr});
    Zelq::OrientationMonitor::OnOrientationChanged() += [] {};
    EXPECT_EQ(Zelq::OrientationMonitor::Instance(), nullptr);
}

TEST_F(Orientation, ReportsEachSwitchOnce) {
    bool landscape = false;
    Zelq::OrientationMonitor::SetScreenOrientation({.isLandscape = [&] { return landscape; }});
    int changes = 0;
    Zelq::OrientationMonitor::OnOrientationChanged() += [&] { ++changes; };
    EXPECT_FALSE(Zelq::OrientationMonitor::IsLandscape());
    // Frames without a change raise nothing, so the starting orientation itself is not reported as
    // a switch.
    StepFrames(2);
    EXPECT_EQ(changes, 0);
    landscape = true;
    // Three frames in the new orientation give one event: the change is reported, not the state.
    StepFrames(3);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(Zelq::OrientationMonitor::IsLandscape());
}

class AppEvents : public ZelqTest::EngineTest {};

TEST_F(AppEvents, ForwardsPauseFocusAndQuitAndSavesOnQuit) {
    std::vector<std::string> seen;
    Zelq::ApplicationEventAgent::OnPause() += [&](bool p) { seen.push_back(p ? "pause" : "resume"); };
    Zelq::ApplicationEventAgent::OnFocus() += [&](bool f) { seen.push_back(f ? "focus" : "blur"); };
    Zelq::ApplicationEventAgent::OnQuit() += [&] { seen.push_back("quit"); };
    ASSERT_NE(Zelq::ApplicationEventAgent::Instance(), nullptr) << "subscribing makes the agent";

    Engine::PlayerPrefs::SetInt("kept", 7);
    // The count is taken after the value is set and before the notifications, so only saves made
    // by the agent are measured.
    int saves = Engine::PlayerPrefs::SaveCount();
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyFocus(false);
    Engine::Application::NotifyQuit();
    EXPECT_EQ(seen, (std::vector<std::string>{"pause", "blur", "quit"}));
    // Exactly one save across the three notifications; a save on pause or focus loss as well would
    // push the count higher.
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), saves + 1);
}
