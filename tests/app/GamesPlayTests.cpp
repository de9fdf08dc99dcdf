// The memory pairs, fireworks and dressing scenes in the real program, played with injected
// touches: each opens as the program opens it (memory and fireworks from the games menu), and
// memory is played to its overlay.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/StartupOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "games/fireworks/Firework.h"
#include "games/fireworks/FireworkCreator.h"
#include "games/fireworks/FireworksFingerTutorial.h"
#include "games/matchtwo/MatchTwoCardView.h"
#include "games/matchtwo/MatchTwoGame.h"
#include "games/matchtwo/MatchTwoObject.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/menu/MainMenu.h"
#include "app/GameProgram.h"
#include "app/SceneQueries.h"
#include "support/EngineTest.h"

namespace {
using MathTwoGames::MatchTwoGame;
using MathTwoGames::MatchTwoObject;

// Plays three games' scenes by queuing pointer and key events, stepping frames of a twentieth of a
// second, and reading the state of the scene's objects afterwards. Each test opens its scene
// through the shared fixture before it looks anything up, because the objects it finds belong to
// that scene. The memory helpers read `game`, which a test must set after opening. Nothing queued
// takes effect until frames are stepped, so the order is queue, step, then check. Pictures are
// taken at chosen moments between the checks, so changing a wait also changes what they show.
constexpr float FRAME = 1.0f / 20;  // seconds; the games' waits are whole numbers of these

class GamesApp : public AppTest::GameProgram {
protected:
    // The settle time stays 0, and Wait(0) steps int(0 + 0.5) = 0 frames, so the tests add their
    // own pauses where they need them.
    GamesApp() : GameProgram(FRAME) {}
};

// ---- Memory pairs ----

class MemoryApp : public GamesApp {
protected:
    // Built afresh on each call, leaving out references that no longer resolve. `game` is
    // dereferenced unchecked, so it must be set first.
    std::vector<MatchTwoObject*> Cards() const {
        std::vector<MatchTwoObject*> out;
        for (auto& ref : game->CurrentCards())
            if (auto* c = ref.Get()) out.push_back(c);
        return out;
    }
    bool WaitForTaps() {
        // Gives up after 400 frames, which is 20 s of game time.
        return StepUntil(
            [&] {
                for (auto* c : Cards())
                    if (!c->ClickAllowed()) return false;
                // With no cards the loop above refuses nothing, so an empty table has to be ruled
                // out here or it would count as ready.
                return !Cards().empty();
            },
            400, FRAME);
    }
    void TapCard(MatchTwoObject* card) { Tap(ScreenOf(card->transform()->position())); }
    MatchTwoGame* game = nullptr;
};

TEST_F(MemoryApp, PlaysFourGamesFromTheMenuToTheOverlay) {
    ASSERT_TRUE(OpenFromTheGamesMenu("MatchTwo", 960, 540));
    game = One<MatchTwoGame>();
    ASSERT_NE(game, nullptr);
    Keep("memory_start_960x540");
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        ASSERT_TRUE(WaitForTaps()) << "the preview ends";
        auto cards = Cards();
        // Round g deals g + 2 pairs: 4, 6, 8 and then 10 cards.
        ASSERT_EQ(static_cast<int>(cards.size()), 2 * (g + 2));
        // A wrong pair first: both show, then turn back.
        MatchTwoObject* a = cards[0];
        // The result is dereferenced without a comparison to end(), which relies on the round
        // holding at least two different Index values.
        MatchTwoObject* b = *std::find_if(cards.begin(), cards.end(), [&](auto* c) { return c->Index() != a->Index(); });
        TapCard(a);
        TapCard(b);
        // Checked one frame after the second release, while the wrong pair is still face up.
        EXPECT_TRUE(a->Active() && b->Active()) << "both cards turned by the finger";
        if (g == 1) Keep("memory_wrong_pair_960x540");
        // Taps are allowed again only once every card accepts them, so the state read next is that
        // of cards turned back.
        ASSERT_TRUE(WaitForTaps());
        EXPECT_FALSE(a->Active() || b->Active());
        for (int k = 0; k < g + 2; ++k) {
            std::vector<MatchTwoObject*> twins;
            // Pairs are numbered 0 to g + 1, and each number must occur twice for the two taps
            // below; round 0 looks for 0 and 1.
            for (auto* c : cards)
                if (c->Index() == k) twins.push_back(c);
            TapCard(twins[0]);
            TapCard(twins[1]);
        }
        // The round is counted as soon as its last pair is tapped, before the cards leave the
        // table.
        EXPECT_EQ(game->m_GamesCounter, g + 1);
        // 12 frames, short enough for the picture to catch the last pair; the 16 frames after it
        // bring the total to 1.4 s.
        Wait(0.6f);
        if (g == 2) Keep("memory_pairs_found_960x540");
        Wait(0.8f);  // the last pair goes 1 s after it was found
        // Uses the list taken at the start of the round, so these objects must still exist 1.4 s
        // after the last tap.
        for (auto* c : cards) EXPECT_TRUE(c->gameObject()->GetComponent<MathTwoGames::MatchTwoCardView>()->IsGone());
    }
    ASSERT_TRUE(StepUntil([] { return Congratulation::IsShown(); }, 200, FRAME)) << "well done after four games";
    Wait(1.5f);
    Keep("memory_well_done_960x540");
}

TEST_F(MemoryApp, ShowsTheFacesAndTheBackOnAFourByThreeScreen) {
    ASSERT_TRUE(Open("MatchTwo", 1024, 768));
    game = One<MatchTwoGame>();
    ASSERT_NE(game, nullptr);
    // 44 frames, which must end inside the preview, since the faces are expected to be showing.
    Wait(2.2f);
    Keep("memory_preview_1024x768");
    // This loop checks nothing if there are no cards; the wait after it fails in that case.
    for (auto* c : Cards()) EXPECT_TRUE(c->gameObject()->GetComponent<MathTwoGames::MatchTwoCardView>()->ShowsFace());
    ASSERT_TRUE(WaitForTaps());
    Wait(0.5f);
    Keep("memory_backs_1024x768");
    for (auto* c : Cards()) EXPECT_FALSE(c->gameObject()->GetComponent<MathTwoGames::MatchTwoCardView>()->ShowsFace());
}

// ---- Fireworks ----

TEST_F(GamesApp, FireworksFromTheMenuBurstWhereTwoFingersDrewTheirFuses) {
    ASSERT_TRUE(OpenFromTheGamesMenu("Fireworks", 960, 540));
    auto* hint = One<Fireworks::FireworksFingerTutorial>();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->IsShowing()) << "a finger shows how to draw";
    Wait(1.2f);
    Keep("fireworks_hint_960x540");
    auto creators = All<Fireworks::FireworkCreator>();
    ASSERT_GE(creators.size(), 2u);
    // The program reads one finger at a time: a fuse rising from the hills, and while it burns
    // a second one, which the creator that took over the first one's touch draws.
    const auto draw = [&](Engine::Vector3 from, Engine::Vector3 to, float bend) {
        // Leaves the finger down at the end, so that the caller can count the touched creators and
        // take a picture before queuing the release.
        Engine::Input::QueuePointerDown(0, ScreenOf(from));
        StepFrames(1, FRAME);
        for (int i = 1; i <= 12; ++i) {
            const float t = static_cast<float>(i) / 12;
            // The sine bows the path sideways and is about zero at the end, so the release point
            // matches. The first fuse at i = 6 has its midpoint (-3.5, -0.25) shifted by 1 to
            // (-2.5, -0.25).
            Engine::Input::QueuePointerMove(
                0, ScreenOf(from + (to - from) * t + Engine::Vector3{bend * std::sin(t * 3.14159f), 0, 0}));
            StepFrames(1, FRAME);
        }
    };
    const auto drawing = [&] {
        int n = 0;
        for (auto* c : creators) n += c->IsTouched() ? 1 : 0;
        return n;
    };
    int burnt = 0;
    // `burnt` is captured by reference and declared first, so it outlives the subscription.
    auto counting = Fireworks::FireworkCreator::OnWickComplete().Subscribe([&](Fireworks::FireworkCreator*) { ++burnt; });
    draw({-5, -3, 0}, {-2, 2.5f, 0}, 1);
    EXPECT_EQ(drawing(), 1);
    Keep("fireworks_fuse_960x540");
    Engine::Input::QueuePointerUp(0, ScreenOf({-2, 2.5f, 0}));
    StepFrames(1, FRAME);
    EXPECT_FALSE(hint->IsShowing()) << "the hint goes with the first launch";
    draw({5, -3.2f, 0}, {2.5f, 1.5f, 0}, -0.6f);
    EXPECT_EQ(drawing(), 1) << "a new fuse while the first burns";
    Engine::Input::QueuePointerUp(0, ScreenOf({2.5f, 1.5f, 0}));
    StepFrames(1, FRAME);
    Wait(0.3f);
    Keep("fireworks_burning_960x540");
    // Also true if no fuse was ever lit, which is why the completed fuses are counted separately
    // below.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (auto* c : creators)
                if (c->IsWickBurning()) return false;
            return true;
        },
        100, FRAME));
    Wait(0.3f);
    Keep("fireworks_burst_960x540");
    EXPECT_EQ(burnt, 2) << "two fireworks went up";
    int flashes = 0;
    for (auto* c : creators) flashes += c->m_Firework->gameObject()->activeSelf() ? 1 : 0;
    // Only one is required, as the earlier burst may already be over.
    EXPECT_GE(flashes, 1) << "the last one still shows";
    Wait(1.5f);
    for (auto* c : creators) EXPECT_FALSE(c->IsLaunch());
    // A tap on the way home is not a firework, and it leads to the games.
    auto* home = Engine::GameObject::Find("Button FunGamesMenu");
    ASSERT_NE(home, nullptr);
    Engine::Vector3 corners[4];
    home->rectTransform()->GetWorldCorners(corners);
    const Engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // Pressed and released by hand instead of through Tap, because the creators must be checked
    // while the finger is down.
    Engine::Input::QueuePointerDown(0, at);
    StepFrames(1, FRAME);
    for (auto* c : creators) EXPECT_FALSE(c->IsTouched()) << "no fuse starts on the button";
    Engine::Input::QueuePointerUp(0, at);
    StepFrames(1, FRAME);
    for (auto* c : creators) EXPECT_FALSE(c->IsLaunch());
    EXPECT_TRUE(Arrive("FunGamesMenu"));
}

// ---- Dressing ----

TEST_F(GamesApp, DressingShowsTheTeddyInItsOutfit) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1024, 768}}) {
        ASSERT_TRUE(Open("Dressing", w, h));
        auto* teddy = One<Engine::SkeletonAnimation>();
        ASSERT_NE(teddy, nullptr);
        Wait(0.5f);
        const std::pair<const char*, const char*> outfit[] = {
            {"hat", "crown"}, {"eyes", "glasses"}, {"neck", "bow-tie"}, {"shirt", "shirt-blue"}};
        for (auto [slot, attachment] : outfit) {
            EXPECT_EQ(teddy->GetAttachment(slot), attachment);
            auto* shown = teddy->SlotRenderer(slot);
            // Fatal, because the next check dereferences the renderer.
            ASSERT_TRUE(shown && shown->sprite()) << slot << " shows its piece";
            EXPECT_TRUE(shown->isActiveAndEnabled()) << slot;
        }
        Keep("dressing_" + std::to_string(w) + "x" + std::to_string(h));
        // The back key leads to the games.
        Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
        // Both key events wait in the queue until Arrive steps the first frame.
        Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
        EXPECT_TRUE(Arrive("FunGamesMenu"));
        // The framework calls SetUp before the body and TearDown after it, so restarting between
        // sizes needs this pair in this order; the last SetUp leaves a fixture for the final
        // TearDown.
        TearDown();
        SetUp();
    }
}

}  // namespace
