// Connect-the-dots in the real program: opened from the games menu's tile and played with injected
// touches (taps on the pulsing dot, and a finger sliding from dot to dot) through one visit of
// three places to the congratulation overlay.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneQueries.h"
#include "app/StartupOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "games/connectpoints/Figure.h"
#include "games/connectpoints/GameController.h"
#include "games/connectpoints/Location.h"
#include "games/connectpoints/LocationSpawner.h"
#include "games/connectpoints/Points.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/menu/MainMenu.h"
#include "support/EngineTest.h"

namespace {
using ConnectPoints::Figure;
using ConnectPoints::GameController;
using ConnectPoints::Points::Point;

// At 0.05 s a step, the limits below read as game time: 600 frames are 30 seconds, and 14 frames
// are 0.7 seconds.
constexpr float FRAME = 1.0f / 20;  // seconds

// Each test calls OpenFromTheGamesMenu first, because that creates the backend at the test's own
// window size. It then alternates WaitForFigure with injected touches, and those touches take
// effect only as frames are stepped.
class ConnectPointsApp : public ZelqTest::EngineTest {
protected:
    // The backend goes before the base fixture is torn down. Resetting it is harmless even if a
    // test stopped before creating one.
    void TearDown() override {
        m_Backend.reset();
        EngineTest::TearDown();
    }
    // Waits first for the scene to become active, then for the loader to finish. The result
    // reports only the first wait.
    bool Arrive(const std::string& scene) {
        const bool opened = StepUntil([&] { return Engine::SceneManager::GetActiveScene().name() == scene; }, 600, FRAME);
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300, FRAME);
        return opened;
    }
    // Preferences that a test wants the game to start from must be set before this call, since it
    // starts the program and goes right into the game.
    bool OpenFromTheGamesMenu(int width, int height) {
        m_Backend = Engine::Platform::CreateHeadless(width, height);
        App::StartContent("FunGamesMenu");
        if (!Arrive("FunGamesMenu")) return false;
        for (auto* tile : AppTest::All<MainMenu::FunGameButton>())
            if (tile->safeTarget == "ConnectPoints") {
                // The click is invoked directly on the button, so the tile's place on the screen
                // doesn't matter. The loop is left at once, as the menu's scene is being replaced.
                tile->gameObject()->GetComponent<Engine::UI::Button>()->onClick.Invoke();
                return Arrive("ConnectPoints");
            }
        ADD_FAILURE() << "no tile for ConnectPoints";
        return false;
    }
    // Worked out afresh from the main camera on every call, so a touch lands on the dot even if
    // the camera has moved since the last one.
    static Engine::Vector2 ScreenOf(const Point* dot) {
        const auto p = Engine::Camera::main()->WorldToScreenPoint(dot->transform()->position());
        return {p.x, p.y};
    }
    // Press and release get a frame each, so the game sees them as separate events; one tap takes
    // 0.1 seconds.
    void Tap(const Point* dot) {
        Engine::Input::QueuePointerDown(0, ScreenOf(dot));
        StepFrames(1, FRAME);
        Engine::Input::QueuePointerUp(0, ScreenOf(dot));
        StepFrames(1, FRAME);
    }
    static bool Pulsing(const Point* dot) { return dot->m_PointInput && dot->m_PointInput->IsAllowed(); }
    // The figure of the location now being played, once its first dot pulses.
    Figure* WaitForFigure(GameController* game) {
        // Filled in by the lambda, because StepUntil itself only tells whether the condition was
        // met.
        Figure* figure = nullptr;
        StepUntil(
            [&] {
                // Asked for again on every poll, since the current location changes as the visit
                // moves on.
                auto* location = game->CurrentLocation();
                // A negative index means no step has begun; cast to size_t below, -1 would become
                // a huge index.
                if (!location || location->CurrentStepIndex() < 0) return false;
                figure = location->m_LocationSteps[static_cast<size_t>(location->CurrentStepIndex())].m_Figure.Get();
                return figure && figure->gameObject()->activeInHierarchy() &&
                       Pulsing(figure->m_PointsContainer->Points().front());
            },
            400, FRAME);
        return figure;
    }
    void Keep(const std::string& name) { AppTest::Keep(*m_Backend, name); }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
};

TEST_F(ConnectPointsApp, PlaysAVisitOfThreePlacesFromTheMenuToTheOverlay) {
    ASSERT_TRUE(OpenFromTheGamesMenu(1280, 720));
    auto* game = AppTest::One<GameController>();
    ASSERT_NE(game, nullptr);
    std::vector<std::string> played;
    for (int place = 0; place < 3; ++place) {
        SCOPED_TRACE(place);
        Figure* figure = WaitForFigure(game);
        ASSERT_NE(figure, nullptr) << "a figure to trace";
        played.push_back(game->CurrentLocation()->gameObject()->name());
        // Places stand side by side in the world, 20.48 units apart: the third is expected at x =
        // 40.96.
        EXPECT_NEAR(game->CurrentLocation()->transform()->position().x, 20.48f * static_cast<float>(place), 1e-3f);
        if (place > 0) Keep("connectpoints_" + played.back() + "_1280x720");
        auto dots = figure->m_PointsContainer->Points();
        if (place == 1) {
            // A finger held down and slid across every dot in order, and back onto the first.
            Engine::Input::QueuePointerDown(0, ScreenOf(dots.front()));
            StepFrames(1, FRAME);
            // The count runs one past the last dot and the remainder wraps it: with 5 dots the
            // finger visits 1, 2, 3, 4 and then 0, which closes the figure.
            for (size_t i = 1; i <= dots.size(); ++i) {
                Engine::Input::QueuePointerMove(0, ScreenOf(dots[i % dots.size()]));
                StepFrames(1, FRAME);
            }
            Engine::Input::QueuePointerUp(0, ScreenOf(dots.front()));
            StepFrames(1, FRAME);
        } else {
            // Tapping a dot that is not pulsing does nothing.
            Tap(dots[2]);
            // Nothing is collected yet, so the pulse is still on the first dot and the third must
            // ignore the touch.
            EXPECT_FALSE(dots[2]->IsCollected());
            for (size_t i = 0; i < dots.size(); ++i) {
                Tap(dots[i]);
                if (place == 0 && i == dots.size() / 2) Keep("connectpoints_tracing_1280x720");
            }
            EXPECT_TRUE(figure->IsReadyToComplete()) << "the first dot waits to close the figure";
            // The first dot is tapped twice in all: once to begin the line and once here to close
            // it.
            Tap(dots.front());
            if (place == 0) {
                StepFrames(14, FRAME);
                Keep("connectpoints_figure_done_1280x720");
            }
        }
        // Fatal on failure, because the next round needs this figure finished before another can
        // appear.
        ASSERT_TRUE(StepUntil([&] { return figure->IsCompleted(); }, 200, FRAME)) << "the figure closes and finishes";
        if (place == 0) {
            StepFrames(12, FRAME);
            Keep("connectpoints_magic_1280x720");
            // Adds to the 12 frames above, so this picture is taken 2.4 seconds after completion.
            StepFrames(36, FRAME);
            Keep("connectpoints_friends_1280x720");
        }
    }
    ASSERT_TRUE(StepUntil([] { return Congratulation::IsShown(); }, 600, FRAME)) << "well done after three places";
    EXPECT_EQ(played, (std::vector<std::string>{"Location-0", "Location-1", "Location-2"}));
    // The saved number is the place to play next: 3 after Location-0 to Location-2. The default of
    // -1 makes a missing key fail.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ConnectPoints::LocationSpawner::LOCATION_SAVE_KEY, -1), 3);
    StepFrames(30, FRAME);
    Keep("connectpoints_well_done_1280x720");
}

TEST_F(ConnectPointsApp, AVisitFromTheFifthPlacePlaysTheLastTwoAndStartsAgainAtTheFirstOnAFourByThreeScreen) {
    // Places count from zero, so 4 is the fifth. Only Location-4 and Location-5 remain, and the
    // overlay comes after two places instead of three.
    Engine::PlayerPrefs::SetInt(ConnectPoints::LocationSpawner::LOCATION_SAVE_KEY, 4);
    ASSERT_TRUE(OpenFromTheGamesMenu(1024, 768));
    auto* game = AppTest::One<GameController>();
    ASSERT_NE(game, nullptr);
    for (const char* name : {"Location-4", "Location-5"}) {
        SCOPED_TRACE(name);
        Figure* figure = WaitForFigure(game);
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(game->CurrentLocation()->gameObject()->name(), name);
        const std::string shot = std::string("connectpoints_") + name;
        Keep(shot + "_1024x768");
        auto dots = figure->m_PointsContainer->Points();
        for (auto* dot : dots) Tap(dot);
        Tap(dots.front());
        StepFrames(14, FRAME);
        Keep(shot + "_done_1024x768");
        ASSERT_TRUE(StepUntil([&] { return figure->IsCompleted(); }, 200, FRAME));
    }
    ASSERT_TRUE(StepUntil([] { return Congratulation::IsShown(); }, 600, FRAME));
    // Following Location-5 the number wraps to 0 instead of reaching 6; the -1 default tells that
    // zero from a key never written.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ConnectPoints::LocationSpawner::LOCATION_SAVE_KEY, -1), 0) << "past the last place";
}

}  // namespace
