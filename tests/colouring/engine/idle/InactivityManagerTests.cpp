/*
 * Drives InactivityManager through simulated time and records what it asks of its voices. The
 * fixture puts a CustomInvoke into the scene before the manager, whose delayed calls go through
 * it, and then swaps in the recorder. Two kinds of wait are checked: a tracked screen's voice
 * prompt after twenty quiet seconds, and the painting event, raised every five seconds without any
 * tracking.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "colouring/engine/idle/InactivityManager.h"
#include "engine/core/GameObject.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "support/EngineTest.h"

namespace {
using Screen = InactivityManager::Screen;

struct RecordingVoices final : InactivityManager::Voices {
    std::vector<std::string> played;
    int releases = 0;
    void ReleaseVoices() override { ++releases; }
    void PlayVoice(const std::string& name) override { played.push_back(name); }
};

class Idle : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        ZelqTest::EngineTest::SetUp();
        Engine::GameObject::Create("Invoke")->AddComponent<CustomInvoke>();
        idle = Engine::GameObject::Create("Idle")->AddComponent<InactivityManager>();
        voices = std::make_shared<RecordingVoices>();
        InactivityManager::SetVoices(voices);
    }
    // Turns seconds into whole quarter-second frames. Adding 0.5 before the cast rounds to the
    // nearest frame instead of cutting off: 19.5 s gives 78 frames and 10.25 s gives 41.
    void Seconds(float s) { StepFrames(static_cast<int>(s / 0.25f + 0.5f), 0.25f); }
    InactivityManager* idle = nullptr;
    std::shared_ptr<RecordingVoices> voices;
};

TEST_F(Idle, AlbumScreenPromptsEveryTwentySecondsWithItsOwnVoices) {
    idle->StartScreenInactivityTracking(Screen::Album);
    Seconds(19.5f);
    EXPECT_TRUE(voices->played.empty());
    Seconds(1);
    ASSERT_EQ(voices->played.size(), 1u);
    Seconds(20);
    ASSERT_EQ(voices->played.size(), 2u);
    const std::vector<std::string> album{"22", "582", "871"};
    for (const auto& v : voices->played) EXPECT_NE(std::find(album.begin(), album.end(), v), album.end()) << v;
    EXPECT_EQ(voices->releases, 2);                 // the voice group is released before each prompt
    EXPECT_FALSE(Logs().Contains("CustomInvoke"));  // cancelling nothing pending is not an error
}

TEST_F(Idle, ATouchPostponesThePromptToTwentySecondsAfterIt) {
    idle->StartScreenInactivityTracking(Screen::Coloring);
    Seconds(19);
    idle->ScreenActivityReset(Screen::Coloring);
    // By now 38.5 s have passed since tracking began but only 19.5 s since the touch, so silence
    // here proves that the wait restarted.
    Seconds(19.5f);
    EXPECT_TRUE(voices->played.empty());
    Seconds(1);
    EXPECT_EQ(voices->played.size(), 1u);
}

TEST_F(Idle, PaintingIdleRaisesEveryFiveSecondsEvenUntrackedUntilATrackingCancel) {
    int raised = 0;
    auto sub = InactivityManager::OnInactivePainting().Subscribe([&] { ++raised; });
    idle->ScreenActivityReset(Screen::Coloring);  // not tracked: no voice, but the painting wait runs
    // The waits end at 5 s and 10 s; the extra quarter second keeps the second one from resting on
    // the last frame.
    Seconds(10.25f);
    EXPECT_EQ(raised, 2);
    EXPECT_FALSE(CustomInvoke::IsInvoking(InactivityManager::ScreenInvokeKey(Screen::Coloring)));
    idle->ScreenActivityTrackingCancel(Screen::Main);  // any screen's cancel clears the painting call
    Seconds(10);
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(voices->played.empty());
}

TEST_F(Idle, StartingTheAlbumCancelsTheMainPrompt) {
    idle->StartScreenInactivityTracking(Screen::Main);
    Seconds(10);
    idle->StartScreenInactivityTracking(Screen::Album);
    EXPECT_FALSE(idle->IsTracked(Screen::Main));
    EXPECT_FALSE(CustomInvoke::IsInvoking("mainScreenInvoke"));
    // The main prompt was already 10 s into its wait, so had it survived it would have spoken 10 s
    // into this stretch and made the count 2.
    Seconds(20.25f);
    ASSERT_EQ(voices->played.size(), 1u);
    EXPECT_NE(voices->played[0], "856");  // a main-screen voice would be "582" or "856"; only the album's played
    idle->StopTrackingScreens();
    Seconds(40);
    EXPECT_EQ(voices->played.size(), 1u);
}
}  // namespace
