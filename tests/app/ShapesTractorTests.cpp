// The shape puzzle and the fruit-picking tractor in the real program, played with injected
// touches from the games menu to the congratulation overlay, at 16:9 and at 4:3.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/SceneQueries.h"
#include "app/StartupOrder.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "games/puzzleshape/PuzzlePart.h"
#include "games/puzzleshape/PuzzleShapeController.h"
#include "games/puzzleshape/PuzzleShapeItem.h"
#include "games/puzzleshape/TargetZone.h"
#include "games/sorteroncar/Car.h"
#include "games/sorteroncar/FruitTapItem.h"
#include "games/sorteroncar/TapGame.h"
#include "games/sorteroncar/Tree.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/menu/MainMenu.h"
#include "support/EngineTest.h"

namespace {

// Plays two games in the running program: a tile in the games menu opens the scene, then queued
// pointer presses do the playing until the congratulation overlay shows. ShapesTractorApp owns the
// headless backend and opens scenes, and the two fixtures built on it find what to touch by asking
// the live game objects. The tests move the engine on by stepping frames of FRAME seconds, so
// queued input needs a step before its effect can be checked. OpenFromTheGamesMenu must come first
// in a test, since it makes the backend that Keep draws from.
constexpr float FRAME = 1.0f / 20;  // seconds

class ShapesTractorApp : public ZelqTest::EngineTest {
protected:
    // The backend goes before the base fixture tears down. Left to the destructor of m_Backend it
    // would outlive that teardown.
    void TearDown() override {
        m_Backend.reset();
        EngineTest::TearDown();
    }
    static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene().name(); }
    // The result says whether the scene became active within 600 frames (30 seconds). The second
    // wait lets the loader finish, up to 15 seconds more, and does not change the result.
    bool Arrive(const std::string& scene) {
        const bool opened = StepUntil([&] { return ActiveScene() == scene; }, 600, FRAME);
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300, FRAME);
        return opened;
    }
    bool OpenFromTheGamesMenu(const std::string& scene, int width, int height) {
        m_Backend = Engine::Platform::CreateHeadless(width, height);
        App::StartContent("FunGamesMenu");
        if (!Arrive("FunGamesMenu")) return false;
        for (auto* tile : AppTest::All<MainMenu::FunGameButton>())
            if (tile->safeTarget == scene) {
                // The click handler is invoked directly, so the tile need not be in view or
                // scrolled to.
                tile->gameObject()->GetComponent<Engine::UI::Button>()->onClick.Invoke();
                return Arrive(scene);
            }
        ADD_FAILURE() << "no tile for " << scene;
        return false;
    }
    void Keep(const std::string& name) { AppTest::Keep(*m_Backend, name); }
    // Uses the main camera as it stands now, so a point must be worked out again once the camera
    // or the object has moved.
    static Engine::Vector2 ScreenOf(Engine::Vector3 world) {
        const auto p = Engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 0.7 s is 14 frames even if the float
    // division lands just under 14.
    void Wait(float seconds) { StepFrames(static_cast<int>(seconds / FRAME + 0.5f), FRAME); }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
};

// ---- Shape puzzle ----

// A place of the shape's own that is free now.
PuzzleShape::TargetZone* FreePlace(PuzzleShape::PuzzlePart* part) {
    // References that no longer resolve are skipped, as are zones already filled. Null means that
    // the shape has no place left.
    for (auto& ref : part->m_TargetZone)
        if (auto* zone = ref.Get(); zone && !zone->IsCollected) return zone;
    return nullptr;
}

class ShapePuzzleApp : public ShapesTractorApp {
protected:
    // Presses the shape, carries it onto `to` and lets go there.
    void Carry(PuzzleShape::PuzzlePart* part, Engine::Vector3 to) {
        // The press gets a frame of its own before the move is queued. The finger then rests on
        // the target for 14 frames, so the shape has time to arrive before the release.
        Engine::Input::QueuePointerDown(0, ScreenOf(part->transform()->position()));
        StepFrames(1, FRAME);
        Engine::Input::QueuePointerMove(0, ScreenOf(to));
        Wait(0.7f);
        Engine::Input::QueuePointerUp(0, ScreenOf(to));
        StepFrames(1, FRAME);
    }
    void PlayToTheEnd(const std::string& size) {
        auto* game = AppTest::One<PuzzleShape::PuzzleShapeController>();
        ASSERT_NE(game, nullptr);
        for (int picture = 0; picture < 4; ++picture) {
            SCOPED_TRACE(picture);
            // Asked for again in each round: nothing here calls for the next picture, the
            // controller moves on by itself during the waits at the end of the round.
            auto* item = game->CurrentPuzzle();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(game->PlaysHard(), picture == 3);
            if (picture == 0) Keep("shapes_whole_" + size);
            auto* first = item->m_PuzzleParts.front().Get();
            ASSERT_TRUE(StepUntil([&] { return first->Interactable(); }, 200, FRAME)) << "the shapes fly out";
            Wait(0.2f);
            if (picture == 0 || picture == 3) Keep("shapes_waiting_" + std::to_string(picture) + "_" + size);
            for (auto& ref : item->m_PuzzleParts) {
                auto* part = ref.Get();
                // Looked up just before the carry, because a shape placed earlier may have filled
                // a zone that this one could also use.
                auto* place = FreePlace(part);
                ASSERT_NE(place, nullptr);
                Carry(part, place->transform()->position());
                EXPECT_TRUE(part->IsCollect()) << part->gameObject()->name();
                Wait(0.6f);
                if (picture == 1 && ref == item->m_PuzzleParts[1]) Keep("shapes_two_in_" + size);
            }
            EXPECT_TRUE(item->IsComplete());
            Wait(0.8f);
            if (picture == 0 || picture == 3) Keep("shapes_complete_" + std::to_string(picture) + "_" + size);
            Wait(2.8f);
        }
        ASSERT_TRUE(StepUntil([] { return Congratulation::IsShown(); }, 100, FRAME)) << "well done after the hard picture";
        Wait(1.5f);
        Keep("shapes_well_done_" + size);
        // The index stays on the last picture, 3, and does not run on to 4 behind the overlay.
        EXPECT_EQ(game->Index(), 3);
    }
};

TEST_F(ShapePuzzleApp, PlaysFromTheGamesMenuThroughTheHardPictureToTheOverlay) {
    ASSERT_TRUE(OpenFromTheGamesMenu("PuzzleShape", 960, 540));
    PlayToTheEnd("960x540");
}

TEST_F(ShapePuzzleApp, PlaysToTheOverlayOnAFourByThreeScreen) {
    ASSERT_TRUE(OpenFromTheGamesMenu("PuzzleShape", 1024, 768));
    PlayToTheEnd("1024x768");
}

// ---- Fruit-picking tractor ----

class TractorApp : public ShapesTractorApp {
protected:
    // False both for a type that no basket lists and for one whose remaining count has reached 0.
    // Needs `game` to be set.
    [[nodiscard]] bool Wanted(const SorterOnCar::FruitTapItem* fruit) const {
        for (auto& need : game->NeedItems())
            if (need.FruitType == fruit->Type && need.Count > 0) return true;
        return false;
    }
    // A fruit hanging in view that is (or is not) wanted, nearest the middle.
    SorterOnCar::FruitTapItem* InView(bool wanted) const {
        SorterOnCar::FruitTapItem* best = nullptr;
        for (auto* tree : AppTest::All<SorterOnCar::Tree>())
            for (auto* fruit : tree->ReturnItems()) {
                if (Wanted(fruit) != wanted || !fruit->ClickAllowed()) continue;
                const Engine::Vector2 at = ScreenOf(fruit->transform()->position());
                // Keeps 60 pixels clear of the left and right edges, so at a width of 960 x must
                // lie from 60 to 900. Height is not tested.
                if (at.x < 60 || at.x > static_cast<float>(width) - 60) continue;
                // Nearness is the distance from world x = 0, not from the middle of the screen in
                // pixels.
                if (!best || std::abs(fruit->transform()->position().x) < std::abs(best->transform()->position().x)) best = fruit;
            }
        return best;
    }
    void TapFruit(SorterOnCar::FruitTapItem* fruit) {
        // Up to three tries, each aimed at where the fruit is at that moment. The loop ends as
        // soon as the fruit no longer accepts clicks, so a picked fruit is not tapped again.
        for (int i = 0; i < 3 && fruit->ClickAllowed(); ++i) {
            const Engine::Vector2 at = ScreenOf(fruit->transform()->position());
            Engine::Input::QueuePointerDown(0, at);
            StepFrames(1, FRAME);
            Engine::Input::QueuePointerUp(0, at);
            StepFrames(1, FRAME);
        }
    }
    void PlayToTheEnd(const std::string& size) {
        game = AppTest::One<SorterOnCar::TapGame>();
        ASSERT_NE(game, nullptr);
        Wait(1.5f);
        Keep("tractor_intro_" + size);
        Wait(6.5f);  // the fade and the zoom back out
        Keep("tractor_orchard_" + size);
        // A fruit that no basket needs is tapped first: it must be picked too, and the game must
        // still be winnable afterwards.
        auto* unwanted = InView(false);
        ASSERT_NE(unwanted, nullptr);
        TapFruit(unwanted);
        EXPECT_FALSE(unwanted->ClickAllowed()) << "picked";
        bool keptFlight = false;
        // The guard counts rounds, not frames. A round taps one wanted fruit or, with none in
        // view, steps one frame so that the scene can bring another.
        for (int guard = 0; guard < 1500 && !game->IsOver(); ++guard) {
            if (auto* fruit = InView(true)) {
                TapFruit(fruit);
                if (!keptFlight) {
                    StepFrames(6, FRAME);
                    Keep("tractor_flying_" + size);
                    keptFlight = true;
                }
            } else {
                StepFrames(1, FRAME);
            }
        }
        ASSERT_TRUE(StepUntil([&] { return game->IsOver(); }, 60, FRAME)) << "every basket full";
        EXPECT_TRUE(Congratulation::IsShown());
        Keep("tractor_full_" + size);
        Wait(1.5f);
        Keep("tractor_well_done_" + size);
    }
    SorterOnCar::TapGame* game = nullptr;
    // Set by the test before play starts. Left at 0, InView would reject every fruit, as any x is
    // below 60 or above -60.
    int width = 0;
};

TEST_F(TractorApp, PlaysFromTheGamesMenuUntilEveryBasketIsFull) {
    width = 960;
    ASSERT_TRUE(OpenFromTheGamesMenu("SorterOnCar", 960, 540));
    PlayToTheEnd("960x540");
}

TEST_F(TractorApp, PlaysToTheOverlayOnAFourByThreeScreen) {
    width = 1024;
    ASSERT_TRUE(OpenFromTheGamesMenu("SorterOnCar", 1024, 768));
    PlayToTheEnd("1024x768");
}

}  // namespace
