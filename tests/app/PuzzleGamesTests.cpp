// The jigsaw and the maze played as a child plays them, headless at 1920 x 1080, with pointer
// input only: from the games menu to the picture menu, a picture and the 2 x 2 size, every piece
// dragged home, the congratulation overlay; and the maze: every corridor traced with the finger
// until the series ends with the overlay.
//
// ZELQ_SAVE_SHOTS=<folder> keeps pictures of the way for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/StartupOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/physics2d/Collider2D.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "games/maze/Cell.h"
#include "games/maze/MazeController.h"
#include "games/maze/PathFinder.h"
#include "games/puzzle/PuzzleController.h"
#include "games/puzzle/PuzzleGameCore.h"
#include "games/puzzle/PuzzlePart.h"
#include "games/puzzle/menu/PuzzleMenuController.h"
#include "games/puzzle/menu/PuzzleMenuItem.h"
#include "games/puzzle/menu/PuzzleSelectSizeBtn.h"
#include "games/puzzle/menu/PuzzleSelectSizeMenu.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/menu/MainMenu.h"
#include "shell/playkit/drag/DragNDrop2D.h"
#include "support/ProgramTest.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Seconds of a frame while the game animates on its own: long frames keep the run short.
constexpr float SLOW = 0.1f;

class PuzzleGames : public ZelqTest::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        OpenWindow(1920, 1080);
        App::StartContent("FunGamesMenu");
        ASSERT_TRUE(WaitFor("FunGamesMenu"));
        StepFrames(20, SLOW);  // the first-visit slide of the row
    }
    bool WaitFor(const std::string& scene) {
        const bool opened = StepUntil([&] { return Engine::SceneManager::GetActiveScene().name() == scene; }, 900);
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
        // The fade's cover takes the pointer until it has cleared.
        StepUntil([] { return !CoveredByFade(); }, 300);
        StepFrames(10);
        return opened;
    }
    static bool CoveredByFade() {
        for (const auto& hit : Engine::UI::EventSystem::RaycastAll({960, 540}))
            if (hit.gameObject && hit.gameObject->name() == "FadeScreen") return true;
        return false;
    }
    void Keep(const std::string& name) {
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
            Engine::SaveImageFile(std::string(dir) + "/" + name + ".png", m_Backend->ReadPixels());
    }
    template <class T>
    static T* Find() {
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto found = root->GetComponentsInChildren<T>(); !found.empty()) return found.front();
        return nullptr;
    }
    static Vector2 CentreOf(Engine::RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    static Vector2 OnScreen(Vector3 world) {
        const Vector3 s = Engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Tap(Vector2 at) {
        Engine::Input::QueuePointerDown(0, at);
        StepFrames(2);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(2);
    }
    // The games menu's tile of `scene`, brought into view, tapped.
    void OpenGame(const std::string& scene) {
        MainMenu::FunGameButton* tile = nullptr;
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            for (auto* b : root->GetComponentsInChildren<MainMenu::FunGameButton>())
                if (b->safeTarget == scene) tile = b;
        ASSERT_NE(tile, nullptr) << scene;
        auto* rt = tile->gameObject()->rectTransform();
        // Drag the row until the tile stands in the middle of the window.
        for (int i = 0; i < 20 && std::abs(CentreOf(rt).x - 960) > 300; ++i) {
            const float dx = std::clamp(960 - CentreOf(rt).x, -700.0f, 700.0f);
            const Vector2 from{960, CentreOf(rt).y};
            Engine::Input::QueuePointerDown(0, from);
            StepFrames(1);
            for (int k = 1; k <= 10; ++k) {
                Engine::Input::QueuePointerMove(0, from + Vector2{dx * static_cast<float>(k) / 10, 0});
                StepFrames(1);
            }
            Engine::Input::QueuePointerUp(0, from + Vector2{dx, 0});
            StepFrames(30);
        }
        Tap(CentreOf(rt));
        ASSERT_TRUE(WaitFor(scene)) << scene;
    }
};

}  // namespace

TEST_F(PuzzleGames, AChildPutsATwoByTwoJigsawTogether) {
    OpenGame("PuzzleMenu");
    Keep("jigsaw_menu");
    auto* menu = Find<PuzzleMenuController>();
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->m_Pictures.empty());
    // Swipe to the next picture and let the carousel settle, then tap the picture in front.
    Engine::Input::QueuePointerDown(0, {1300, 540});
    StepFrames(1);
    for (int k = 1; k <= 12; ++k) {
        Engine::Input::QueuePointerMove(0, {1300.0f - 50.0f * static_cast<float>(k), 540});
        StepFrames(1);
    }
    Engine::Input::QueuePointerUp(0, {700, 540});
    StepFrames(12, SLOW);  // the glide to the picture
    EXPECT_EQ(menu->m_SelectedPicture, 1);
    Keep("jigsaw_menu_second");
    auto* front = menu->m_Pictures[static_cast<size_t>(menu->m_SelectedPicture)].Get();
    const std::string voice = front->Voice();
    Tap(CentreOf(front->gameObject()->rectTransform()));
    ASSERT_TRUE(menu->m_SizeCanvas->enabled());
    StepFrames(20);
    Keep("jigsaw_sizes");
    auto* sizes = Find<PuzzleSelectSizeMenu>();
    Tap(CentreOf(sizes->m_SelectedButtons[0]->gameObject()->rectTransform()));
    ASSERT_TRUE(WaitFor("Puzzle"));
    StepFrames(30);
    Keep("jigsaw_start");

    auto* game = Find<PuzzleGameCore>();
    auto* cutter = Find<PuzzleController>();
    ASSERT_TRUE(game && cutter);
    ASSERT_EQ(cutter->m_puzzleParts.size(), 4u);
    EXPECT_EQ(game->m_Voice, voice);
    int placed = 0;
    while (!game->m_IsEndedGame && placed < 8) {
        ASSERT_TRUE(StepUntil([&] { return !game->m_puzzlePartsOnScene.empty(); }, 100, SLOW));
        StepFrames(8, SLOW);  // the glide into the tray
        PuzzlePart* piece = game->m_puzzlePartsOnScene.front().Get();
        const auto* box = piece->gameObject()->GetComponent<Engine::BoxCollider2D>();
        const Engine::Rect b = box->bounds();
        const Vector2 grab = OnScreen({b.center().x, b.center().y, 0});
        Engine::Input::QueuePointerDown(0, grab);
        StepFrames(60);  // it glides to the finger and takes its place above it
        if (placed == 0) Keep("jigsaw_dragging");
        const Vector3 home = piece->NeedPosition();
        const Vector2 offset = piece->m_dragNDrop2D->Offset;
        const Vector2 drop = OnScreen({home.x - offset.x, home.y - offset.y, 0});
        for (int k = 1; k <= 20; ++k) {
            Engine::Input::QueuePointerMove(0, grab + (drop - grab) * (static_cast<float>(k) / 20));
            StepFrames(1);
        }
        StepFrames(10);
        Engine::Input::QueuePointerUp(0, drop);
        StepFrames(30);
        ASSERT_TRUE(piece->CurrentPosition()) << "piece " << placed << " did not snap home";
        ++placed;
    }
    EXPECT_EQ(placed, 4);
    Keep("jigsaw_done");
    ASSERT_TRUE(StepUntil([] { return Congratulation::IsShown(); }, 100, SLOW));
    StepFrames(10, SLOW);
    Keep("jigsaw_well_done");
}

TEST_F(PuzzleGames, AChildTracesEveryMazeOfTheSeries) {
    OpenGame("Maze");
    auto* maze = Find<Maze::MazeController>();
    ASSERT_NE(maze, nullptr);
    for (int round = 1; round <= maze->m_GamesForEnd; ++round) {
        StepFrames(20);
        Keep("maze_" + std::to_string(round));
        const auto path = maze->m_PathFinder->PathVector3s();
        ASSERT_FALSE(path.empty());
        // The finger goes down on the entrance and slides from cell to cell.
        Engine::Input::QueuePointerDown(0, OnScreen(path.front()));
        StepFrames(1);
        for (size_t k = 1; k < path.size(); ++k) {
            for (int s = 1; s <= 4; ++s) {
                const Vector3 p = path[k - 1] + (path[k] - path[k - 1]) * (static_cast<float>(s) / 4);
                Engine::Input::QueuePointerMove(0, OnScreen(p));
                StepFrames(1);
            }
        }
        Engine::Input::QueuePointerUp(0, OnScreen(path.back()));
        StepFrames(1);
        EXPECT_TRUE(maze->m_MazeCompleteByPlayer) << "maze " << round;
        if (round == 1) {
            StepFrames(20);
            Keep("maze_walk");
        }
        if (round < maze->m_GamesForEnd) {
            ASSERT_TRUE(StepUntil([&] { return !maze->m_MazeCompleteByPlayer; }, 400, SLOW)) << "the next maze after " << round;
        }
    }
    ASSERT_TRUE(StepUntil([] { return Congratulation::IsShown(); }, 400, SLOW));
    StepFrames(10, SLOW);
    Keep("maze_well_done");
}
