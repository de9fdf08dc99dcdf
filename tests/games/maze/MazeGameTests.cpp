// The maze game's flow: the location (never the last one played), four mazes of growing size, the
// open entrance and exit, the finger hint every 10 s, the character's walk and acts, and the end.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/GamesTest.h"
#include "games/maze/Cell.h"
#include "games/maze/CellsController.h"
#include "games/maze/Character.h"
#include "games/maze/CharacterAction.h"
#include "games/maze/MazeController.h"
#include "games/maze/MazeGenerator.h"
#include "games/maze/MazeHelper.h"
#include "games/maze/MazeLocation.h"
#include "games/maze/MazeView.h"
#include "games/maze/PathFinder.h"
#include "shell/particles/ParticleEffect.h"
#include "shell/playkit/FingerTestSupport.h"
#include "shell/playkit/finger/FingerTutorial.h"

using Maze::Cell;

namespace {

// Builds a cell from code so the tests need no prefab asset: a collider, four wall objects and a
// floor sprite. The name is the caller's, which lets a test tell from a cell in the maze which
// location's template it came from.
Engine::GameObject* BuildCell(Engine::Transform* parent, const std::string& name) {
    auto* go = Engine::GameObject::Create(name, parent);
    auto* cell = go->AddComponent<Cell>();
    go->AddComponent<Engine::BoxCollider2D>();
    cell->m_LeftWall = Engine::GameObject::Create("Left", go->transform());
    cell->m_TopWall = Engine::GameObject::Create("Top", go->transform());
    cell->m_RightWall = Engine::GameObject::Create("Right", go->transform());
    cell->m_BottomWall = Engine::GameObject::Create("Bottom", go->transform());
    cell->m_Square = Engine::GameObject::Create("Floor", go->transform())->AddComponent<Engine::SpriteRenderer>();
    return go;
}

// Holds the parameters the character and its acts use, but one state and no transitions. Tests
// therefore read the WalkTopView value itself, not which state is playing.
std::shared_ptr<Engine::AnimatorController> WalkController() {
    auto c = std::make_shared<Engine::AnimatorController>("Walker");
    c->AddParameter({.name = "WalkTopView", .type = Engine::AnimatorParameterType::Bool});
    c->AddParameter({.name = "StartAction", .type = Engine::AnimatorParameterType::Trigger});
    c->AddParameter({.name = "CompleteAction", .type = Engine::AnimatorParameterType::Trigger});
    c->AddState({.name = "Idle"});
    return c;
}

// Builds a whole maze scene in code. A test first sets locationCount and configure, then calls
// Open, because Build reads both while the scene is made; changing them later has no effect on the
// scene that already stands. Each Open also replaces the controller pointer with the one of the
// new scene.
class MazeGame : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Clip("bell1", 0.25f);
        Clip("vn_qiv-10", 1.0f, true);
        Clip("vn_qiv-46", 1.0f, true);
        // One template for each location of the default count. A test with more than three
        // locations would need more of them, since location i asks for "Tests/Cell i".
        for (int i = 0; i < 3; ++i)
            Engine::Resources::RegisterTemplate("Tests/Cell " + std::to_string(i), [i](Engine::Transform* parent) {
                // The index is captured by value because the template is called after this loop
                // has ended.
                return BuildCell(parent, "Cell of location " + std::to_string(i));
            });
        // A fixed seed makes the chosen location and the carved mazes repeat from run to run.
        Engine::Random::InitState(11);
    }
    // The single step after the build lets the game start, so a test finds the first maze already
    // standing when this returns.
    void Open() {
        OpenScene("Maze", [this] { Build(); });
        Step();
    }
    void Build() {
        auto* bg = Engine::GameObject::Create("Background")->AddComponent<Engine::SpriteRenderer>();
        auto* places = Engine::GameObject::Create("Locations")->AddComponent<Maze::MazeLocationController>();
        places->m_MainBG = bg;
        // With a locationCount of 0 the loop adds nothing and the controller gets an empty list.
        for (int i = 0; i < locationCount; ++i) {
            auto* go = Engine::GameObject::Create("Location " + std::to_string(i));
            auto* location = go->AddComponent<Maze::MazeLocation>();
            // Red differs by location (0, 0.1, 0.2), so comparing the main background with this
            // colour shows which location was applied.
            location->m_BGColor = {0.1f * static_cast<float>(i), 0.5f, 0.5f, 1};
            location->m_Environment = Engine::GameObject::Create("Environment", go->transform());
            // Off at first, so finding it active later proves that the controller switched it on.
            location->m_Environment->SetActive(false);
            auto* prefab = Engine::Resources::Instantiate("Tests/Cell " + std::to_string(i));
            // This instance stands in as the prefab to copy from and must not appear as a cell
            // itself.
            prefab->SetActive(false);
            location->m_CellPrefab = prefab->GetComponent<Cell>();
            auto* home = Engine::GameObject::Create("Start", go->transform());
            // The walk test looks for this x of -7 before the first walk and again when the next
            // maze comes.
            home->transform()->SetPosition({-7, 0, 0});
            auto* walker = Engine::GameObject::Create("Character " + std::to_string(i), go->transform());
            Engine::GameObject::Create("Body", walker->transform());
            auto* animator = walker->AddComponent<Engine::Animator>();
            animator->SetController(WalkController());
            auto* character = walker->AddComponent<Maze::Character>();
            character->m_Animator = animator;
            character->m_MoveSpeed = 8;
            character->m_DefaultState.DefaultPosition = home->transform();
            // Hidden like the environment until its location is chosen.
            walker->SetActive(false);
            location->m_Character = character;
            places->m_Locations.emplace_back(location);
        }
        auto* host = Engine::GameObject::Create("Maze");
        // Generator, finder, view and controller all get this same object, so they work on one
        // grid of cells.
        auto* cells = host->AddComponent<Maze::CellsController>();
        auto* generator = host->AddComponent<Maze::MazeGenerator>();
        generator->m_CellsController = cells;
        auto* finder = host->AddComponent<Maze::PathFinder>();
        finder->m_CellsController = cells;
        auto* view = host->AddComponent<Maze::MazeView>();
        view->m_CellsController = cells;
        auto* parent = Engine::GameObject::Create("Maze parent")->transform();
        controller = host->AddComponent<Maze::MazeController>();
        controller->m_MazeLocationController = places;
        controller->m_MazeGenerator = generator;
        controller->m_PathFinder = finder;
        controller->m_CellsController = cells;
        controller->m_MazeHelper = host->AddComponent<Maze::MazeHelper>();
        controller->m_MazeView = view;
        controller->m_CharacterController = host->AddComponent<Maze::CharacterController>();
        controller->m_MazeParent = parent;
        // Sizes and the parent's scales below are paired by index: 4 x 3 goes with 1.5, 6 x 5 with
        // 1.0. A series of four mazes has one more than the list, and the last pair is used again.
        controller->m_MazeDimensions = {{4, 3}, {5, 4}, {6, 5}};
        controller->m_MazeParentSize = {1.5f, 1.2f, 1.0f};
        // Runs after all the wiring, so a test can reach the locations through the controller, and
        // before the first step, so the game starts with the changes.
        if (configure) configure(*controller);
    }
    Maze::PathFinder& Finder() const { return *controller->m_PathFinder.Get(); }
    Maze::Character* Walker() const { return controller->m_CharacterController->m_Character.Get(); }
    // The child traces the corridor, cell after cell.
    void Trace() {
        // A copy, so the loop stays valid even if handling a press changes the finder's own path.
        const auto path = Finder().Path();
        // Raises the press event directly, without a touch or a collider hit.
        for (auto& cell : path) Cell::OnCellPress().Invoke(cell.Get());
    }
    // Traces and waits until the next maze stands (or the overlay is up).
    void PlayOneMaze() {
        // Taken before tracing, since the counter rises when the maze is finished and the wait
        // needs the old value to compare with.
        const int before = controller->m_GamesCounter;
        Trace();
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(StepUntil([&] { return controller->m_GamesCounter > before; }, 200, ShellTest::FRAME));
        // Nine steps of 0.125 s are 1.125 s, just past the second that lies between the end of one
        // maze and the next.
        Step(9);
    }

    // At most 3 with the templates registered in SetUp; 0 gives a game without locations.
    int locationCount = 3;
    // Optional last change to the wired controller; left empty, Build skips it.
    std::function<void(Maze::MazeController&)> configure;
    // Null until Open has run.
    Maze::MazeController* controller = nullptr;
};

}  // namespace

TEST_F(MazeGame, TheLocationIsNeverTheLastOnePlayedAndIsRemembered) {
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Engine::Random::InitState(seed);
        // Written anew in each round because opening the game saves its own choice. Without this,
        // a round that chose 2 would make the next one avoid 2 and allow 1.
        Engine::PlayerPrefs::SetInt(Maze::MazeController::LOCATION_SAVE_KEY, 1);
        Open();
        const int chosen = controller->m_CurrentIndexLocation;
        EXPECT_NE(chosen, 1);
        seen.insert(chosen);
        // The default of -1 is no location's index, so a missing key fails here.
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(Maze::MazeController::LOCATION_SAVE_KEY, -1), chosen);
        auto* location = controller->m_CurrentLocation.Get();
        EXPECT_TRUE(location->Environment()->activeSelf());
        EXPECT_TRUE(location->GetCharacter()->gameObject()->activeSelf());
        EXPECT_EQ(Walker(), location->GetCharacter());
        EXPECT_EQ((*controller->m_CellsController.Get())[0]->gameObject()->name(), "Cell of location " + std::to_string(chosen));
        EXPECT_EQ(controller->m_MazeLocationController->m_MainBG->color, location->BGColor());
    }
    // Twelve seeds must bring up both remaining locations, which rules out a choice that merely
    // takes the next index.
    EXPECT_EQ(seen, (std::set<int>{0, 2}));
    // On a first launch any location may come.
    seen.clear();
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Engine::Random::InitState(seed);
        // Removes what the previous round saved, which would otherwise exclude one location.
        Engine::PlayerPrefs::DeleteKey(Maze::MazeController::LOCATION_SAVE_KEY);
        Open();
        seen.insert(controller->m_CurrentIndexLocation);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

// Leaving out the last location would leave nothing to choose from here, so index 0 has to come
// again.
TEST_F(MazeGame, ASingleLocationIsPlayedAgain) {
    locationCount = 1;
    Engine::PlayerPrefs::SetInt(Maze::MazeController::LOCATION_SAVE_KEY, 0);
    Open();
    EXPECT_EQ(controller->m_CurrentIndexLocation, 0);
    ASSERT_NE(Walker(), nullptr);
}

TEST_F(MazeGame, FourMazesGrowInSizeTheLastSizeRepeatsAndTheOverlayEndsTheSeries) {
    Open();
    auto* cells = controller->m_CellsController.Get();
    const Engine::Vector2Int expected[] = {{4, 3}, {5, 4}, {6, 5}, {6, 5}};
    const float scales[] = {1.5f, 1.2f, 1.0f, 1.0f};
    for (int maze = 0; maze < 4; ++maze) {
        SCOPED_TRACE("maze " + std::to_string(maze + 1));
        const Engine::Vector2Int size = controller->CurrentSize();
        EXPECT_EQ(size, expected[maze]);
        EXPECT_FLOAT_EQ(controller->m_MazeParent->localScale().x, scales[maze]);
        // The entrance opens to the left in the second row, the exit to the right in the second row from the top.
        Cell* entrance = (*cells)[size.x];
        // Cells are numbered row by row. In a 4 x 3 maze the entrance is cell 4 and the exit 12 -
        // 4 - 1 = 7, the two ends of the middle row; in 6 x 5 they are 6 and 23, in different
        // rows.
        Cell* exit = (*cells)[size.x * size.y - size.x - 1];
        EXPECT_FALSE(entrance->HasWall(Cell::Wall::Left));
        EXPECT_FALSE(exit->HasWall(Cell::Wall::Right));
        EXPECT_EQ(Finder().Path().front().Get(), entrance);
        EXPECT_EQ(Finder().Path().back().Get(), exit);
        EXPECT_FALSE(controller->m_MazeCompleteByPlayer);
        // Checked before each of the four mazes, so the overlay found after the loop can only have
        // come with the last one.
        EXPECT_FALSE(Congratulation::IsShown());
        PlayOneMaze();
    }
    EXPECT_TRUE(Congratulation::IsShown());
    EXPECT_EQ(Congratulation::Instance()->m_OKButton->safeTarget, "FunGamesMenu");
    Congratulation::Instance()->m_ContinueButton->onClick.Invoke();
    // The scene change must be finished before the active scene's name is read.
    FinishSwitch();
    EXPECT_EQ(ActiveScene(), "Maze") << "continue plays a new series";
}

TEST_F(MazeGame, TheEntranceOfAFiveByFourMazeIsCellFiveAndTheExitCellFourteen) {
    // A list of one size makes the first maze 5 x 4, where the fixture's list would begin with 4 x
    // 3. The exit is then 20 - 5 - 1 = 14.
    configure = [](Maze::MazeController& c) { c.m_MazeDimensions = {{5, 4}}; };
    Open();
    EXPECT_EQ(controller->EntranceIndex(), 5);
    EXPECT_EQ(controller->ExitIndex(), 14);
    EXPECT_FALSE((*controller->m_CellsController.Get())[5]->HasWall(Cell::Wall::Left));
    EXPECT_FALSE((*controller->m_CellsController.Get())[14]->HasWall(Cell::Wall::Right));
}

TEST_F(MazeGame, TheFingerShowsTheCorridorEveryTenSecondsUntilACellIsPressed) {
    PlayKitTest::RegisterTestFinger();
    FingerManager::Init();
    Open();
    auto* helper = controller->m_MazeHelper.Get();
    Step(79);  // the game started in the first frame, 9.875 s ago
    EXPECT_FALSE(helper->IsPlaying());
    Step(1);
    EXPECT_TRUE(helper->IsPlaying()) << "10 s after the start";
    Cell::OnCellPress().Invoke(Finder().Path()[1].Get());  // any press, even a wrong one
    EXPECT_FALSE(helper->IsPlaying());
    // Together with the 80 steps before, 159 steps or 19.875 s; the one after it reaches 20 s.
    Step(79);
    EXPECT_FALSE(helper->IsPlaying());
    Step(1);
    EXPECT_TRUE(helper->IsPlaying()) << "the next check at 20 s";
}

TEST_F(MazeGame, ACharacterWithoutActsWalksAtOnceAndTheNextMazeComesASecondAfterItArrives) {
    Open();
    Maze::Character* walker = Walker();
    EXPECT_NEAR(walker->transform()->position().x, -7, 1e-4f) << "waiting at its start";
    // Read before the trace, to compare with the path the walker is given.
    const auto corridor = Finder().PathVector3s();
    Trace();
    EXPECT_TRUE(controller->m_MazeCompleteByPlayer);
    for (auto& cell : Finder().Path()) EXPECT_FALSE(cell->Interactable);
    EXPECT_TRUE(walker->IsWalking());
    EXPECT_TRUE(walker->m_Animator->GetBool("WalkTopView"));
    // The extra point is the last one, which leads the walker out of the maze through the exit.
    EXPECT_EQ(walker->m_Path.size(), corridor.size() + 1);
    EXPECT_NEAR(walker->m_Path.back().x, controller->m_MazeParent->position().x + 5, 1e-4f) << "out to the right";
    ASSERT_TRUE(StepUntil([&] { return !walker->IsWalking(); }, 200, ShellTest::FRAME));
    EXPECT_FALSE(walker->m_Animator->GetBool("WalkTopView"));
    // The counter rises on arrival, while the solved maze is still standing.
    EXPECT_EQ(controller->m_GamesCounter, 1);
    // Seven steps are 0.875 s, short of the one-second pause; two more make 1.125 s and pass it.
    Step(7);
    EXPECT_TRUE(controller->m_MazeCompleteByPlayer) << "not yet";
    Step(2);
    EXPECT_FALSE(controller->m_MazeCompleteByPlayer) << "the next maze";
    EXPECT_EQ(controller->CurrentSize(), (Engine::Vector2Int{5, 4}));
    EXPECT_NEAR(walker->transform()->position().x, -7, 1e-4f) << "back at its start";
}

TEST_F(MazeGame, AFinishingActIsWaitedForAndSaysOneOfItsVoices) {
    configure = [](Maze::MazeController& c) {
        // The location is drawn when the game starts, so the act is added to all of them
        // beforehand.
        for (auto& location : c.m_MazeLocationController->m_Locations) {
            auto* character = location->GetCharacter();
            auto* act = character->gameObject()->AddComponent<Maze::PenguinCompleteAction>();
            act->m_Animator = character->m_Animator;
            act->m_Light = Engine::GameObject::Create("Light", character->transform());
            // Off at the start, so its coming on marks the point the act has reached.
            act->m_Light->SetActive(false);
            act->m_SmokeParticle = Engine::GameObject::Create("Smoke")->AddComponent<ParticleEffect>();
            character->m_CompleteAction = act;
        }
    };
    Open();
    Maze::Character* walker = Walker();
    auto* act = dynamic_cast<Maze::PenguinCompleteAction*>(walker->m_CompleteAction.Get());
    Trace();
    ASSERT_TRUE(StepUntil([&] { return !walker->IsWalking(); }, 200, ShellTest::FRAME));
    // Either clip will do, because the act picks one of the two.
    const bool voice = Zelq::AudioController::IsSoundPlaying("vn_qiv-10", Zelq::StreamGroup::VOICE) ||
                       Zelq::AudioController::IsSoundPlaying("vn_qiv-46", Zelq::StreamGroup::VOICE);
    EXPECT_TRUE(voice);
    ASSERT_TRUE(StepUntil([&] { return act->m_Light->activeSelf(); }, 100, ShellTest::FRAME))
        << "the act walks its own path first";
    EXPECT_TRUE(act->m_SmokeParticle->IsAlive());
    EXPECT_EQ(controller->m_GamesCounter, 0) << "the next maze waits for the act";
    // Two seconds, enough for the light to go out and the act to end, which lets the counter rise.
    Step(16);
    EXPECT_FALSE(act->m_Light->activeSelf());
    EXPECT_EQ(controller->m_GamesCounter, 1);
}

TEST_F(MazeGame, TheRocketStartsWithoutAVoiceAndWalksWhenItsStartActEnds) {
    configure = [](Maze::MazeController& c) {
        for (auto& location : c.m_MazeLocationController->m_Locations) {
            auto* character = location->GetCharacter();
            auto* start = character->gameObject()->AddComponent<Maze::RocketStartAction>();
            start->m_Animator = character->m_Animator;
            auto* pad = Engine::GameObject::Create("Pad");
            // Away from the character's start at (-7, 0), so the act has somewhere to go before
            // the walk through the maze.
            pad->transform()->SetPosition({-6, -1, 0});
            start->m_Path.emplace_back(pad->transform());
            character->m_StartAction = start;
        }
    };
    Open();
    Maze::Character* walker = Walker();
    Trace();
    EXPECT_FALSE(walker->IsWalking()) << "the start act comes first";
    // These are the same two clips the finishing act speaks with, both checked right after the
    // trace.
    EXPECT_FALSE(Zelq::AudioController::IsSoundPlaying("vn_qiv-10", Zelq::StreamGroup::VOICE));
    EXPECT_FALSE(Zelq::AudioController::IsSoundPlaying("vn_qiv-46", Zelq::StreamGroup::VOICE));
    ASSERT_TRUE(StepUntil([&] { return walker->IsWalking(); }, 100, ShellTest::FRAME));
    // No finishing act is set here, so arriving is enough to count the maze.
    ASSERT_TRUE(StepUntil([&] { return controller->m_GamesCounter == 1; }, 200, ShellTest::FRAME));
}

TEST_F(MazeGame, WithoutLocationsTheMazeStillPlaysThroughTheSeries) {
    locationCount = 0;
    configure = [](Maze::MazeController& c) {
        // With no location to supply a cell, the prefab is handed straight to the cells
        // controller, before the first step carves a maze.
        auto* prefab = Engine::Resources::Instantiate("Tests/Cell 0");
        prefab->SetActive(false);
        c.m_CellsController->SetCellPrefab(prefab->GetComponent<Cell>());
        // Shortens the series, so the overlay is due after the second maze.
        c.m_GamesForEnd = 2;
    };
    Open();
    EXPECT_TRUE(Logs().Contains("Maze: no locations; the maze uses the cells' own template and no character"));
    PlayOneMaze();
    PlayOneMaze();
    EXPECT_TRUE(Congratulation::IsShown());
}
