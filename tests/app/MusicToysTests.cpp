// The music bubbles and the music spinner in the real program, opened from the games menu and
// played with injected touches: the bubbles to the congratulation overlay, the spinner until its
// dancer dances and the next place comes.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneQueries.h"
#include "app/StartupOrder.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "music/bubbles/MusicBubble.h"
#include "music/bubbles/MusicBubbleGameController.h"
#include "music/spinner/MusicSpinner.h"
#include "music/spinner/MusicSpinnerGameController.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/menu/MainMenu.h"
#include "support/ProgramTest.h"

namespace {
// Seconds per simulated step, so frame limits below read as time: 60 frames are 3 seconds, 200 are
// 10 and 600 are 30.
constexpr float FRAME = 1.0f / 20;

class MusicToysApp : public ZelqTest::ProgramTest {
protected:
    // Waits in two stages, first for the scene to become the active one, then for the loader to
    // finish. Only the first stage decides the result; the second merely gives loading up to 300
    // more frames.
    bool Arrive(const std::string& scene) {
        const bool opened = StepUntil([&] { return Engine::SceneManager::GetActiveScene().name() == scene; }, 600, FRAME);
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300, FRAME);
        return opened;
    }
    // The games menu, then the game's tile.
    bool OpenFromTheGamesMenu(const std::string& scene, int width, int height) {
        OpenWindow(width, height);
        App::StartContent("FunGamesMenu");
        if (!Arrive("FunGamesMenu")) return false;
        for (auto* tile : AppTest::All<MainMenu::FunGameButton>())
            if (tile->safeTarget == scene) {
                // The click is invoked on the button itself, so the tile need not be within the
                // window at this size.
                tile->gameObject()->GetComponent<Engine::UI::Button>()->onClick.Invoke();
                return Arrive(scene);
            }
        // ADD_FAILURE records the failure but does not leave the function; the false result is
        // what makes the caller's ASSERT_TRUE stop the test.
        ADD_FAILURE() << "no tile for " << scene;
        return false;
    }
    // Takes a world position and turns it into screen pixels through the main camera. Press and
    // release fall in separate frames, so each tap moves the game on by two frames, 0.1 seconds.
    void Tap(Engine::Vector3 world) {
        const auto p = Engine::Camera::main()->WorldToScreenPoint(world);
        Engine::Input::QueuePointerDown(0, {p.x, p.y});
        StepFrames(1, FRAME);
        Engine::Input::QueuePointerUp(0, {p.x, p.y});
        StepFrames(1, FRAME);
    }
    // Adding a half rounds to the nearest frame, so 1.5 seconds gives 30 frames even if the float
    // division lands just under 30.
    void Wait(float seconds) { StepFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    void Keep(const std::string& name) { AppTest::Keep(*m_Backend, name); }
};

// Every bubble that has grown in, is inside the window and drifts.
std::vector<MusicBubbleGame::MusicBubble*> Poppable() {
    std::vector<MusicBubbleGame::MusicBubble*> out;
    auto* camera = Engine::Camera::main();
    for (auto* b : AppTest::All<MusicBubbleGame::MusicBubble>()) {
        if (!b->gameObject()->activeInHierarchy() || !b->m_IsMove || !b->IsActive()) continue;
        const auto p = camera->WorldToViewportPoint(b->transform()->position());
        // The margins are fractions of the window, stricter than merely being visible: at 1920
        // wide, x must lie between 192 and 1728.
        if (p.x > 0.1f && p.x < 0.9f && p.y > 0.15f && p.y < 0.8f) out.push_back(b);
    }
    return out;
}

TEST_F(MusicToysApp, BubblesPoppedFromTheMenuPlayTheMelodyToTheOverlay) {
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 1024}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        ASSERT_TRUE(OpenFromTheGamesMenu("MusicBubble", w, h));
        auto* game = AppTest::One<MusicBubbleGame::MusicBubbleGameController>();
        ASSERT_NE(game, nullptr);
        // Read before the first pop, since it is the count the pops are compared with at the end.
        const int notes = game->m_MaxLengthComposition;
        ASSERT_GT(notes, 4) << "a melody was picked";
        ASSERT_EQ(game->m_Instruments.size(), 3u) << "xylophone, piano and music box";
        Wait(4);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        Keep("bubbles_rising_" + size);
        int pops = 0;
        bool kept = false;
        // The condition also plays: each call that finds a bubble taps one, and the Tap and Wait
        // inside it step further frames of their own.
        ASSERT_TRUE(StepUntil(
            [&] {
                if (game->IsEnded()) return true;
                auto bubbles = Poppable();
                if (bubbles.empty()) return false;
                const int before = static_cast<int>(game->m_CurrentNotes.size());
                Tap(bubbles.front()->transform()->position());
                // A tap counts as a pop only if the list of remaining notes is shorter after it,
                // so a tap that plays nothing is not counted.
                if (static_cast<int>(game->m_CurrentNotes.size()) < before) ++pops;
                if (!kept && game->m_CountPlayingInstrument == 3) {
                    Wait(1.5f);
                    Keep("bubbles_three_instruments_" + size);
                    kept = true;
                }
                return false;
            },
            6000, FRAME))
            << "the melody is played through";
        EXPECT_EQ(pops, notes) << "a note for every tap on a bubble";
        EXPECT_EQ(game->m_CountPlayingInstrument, 3);
        // Checked before any further frame is stepped, to show that the overlay does not come at
        // once with the last note; the wait after it allows 3 seconds.
        EXPECT_FALSE(Congratulation::IsShown());
        ASSERT_TRUE(StepUntil([] { return Congratulation::IsShown(); }, 60, FRAME)) << "two seconds after the last note";
        Wait(1.5f);
        Keep("bubbles_well_done_" + size);
        Congratulation::Hide();
        StepFrames(2, FRAME);
        // Restarting the fixture by hand gives the next window size a fresh program. The SetUp
        // after the last size is matched by the TearDown that the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(MusicToysApp, SpinnersTurnedFromTheMenuMakeTheDancerDanceThenAnotherPlaceComes) {
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        ASSERT_TRUE(OpenFromTheGamesMenu("MusicSpinner", w, h));
        auto* game = AppTest::One<MusicSpinnerGame::MusicSpinnerGameController>();
        ASSERT_NE(game, nullptr);
        Wait(1.2f);
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        Keep("spinner_still_" + size);
        // Kept only to be compared with the current place later, which is how the change of place
        // is noticed.
        auto* place = game->m_CurrentLocation.Get();
        ASSERT_NE(place, nullptr);
        for (auto& ref : game->m_Spinners) Tap(ref.Get()->transform()->position());
        // A second loop, so every spinner must still be turning after the last one was tapped, not
        // just right after its own tap.
        for (auto& ref : game->m_Spinners) EXPECT_TRUE(ref.Get()->IsTurning()) << "a finger on it sets it turning";
        EXPECT_TRUE(game->m_Dorlo.Get()->GetBool("Dance"));
        Wait(1);
        // The Dance flag is already on above; the state is checked a second later, once the
        // animator has had time to enter it.
        EXPECT_TRUE(game->m_Dorlo.Get()->IsInState("Dance"));
        Keep("spinner_dancing_" + size);
        ASSERT_TRUE(StepUntil([&] { return game->m_CurrentLocation.Get() != place; }, 200, FRAME)) << "a new place";
        EXPECT_FALSE(game->m_Dorlo.Get()->GetBool("Dance"));
        Wait(1.2f);
        Keep("spinner_next_place_" + size);
        TearDown();
        SetUp();
    }
}

}  // namespace
