/*
 * Runs a series of mazes in one scene: picks a location, builds a maze, waits until it is traced,
 * sends the character through, and repeats until m_GamesForEnd are done. Control passes by events:
 * the path finder's completion starts the walk, and the walk's completion raises the counter,
 * which leads to NextMaze or the congratulation. The location has to be picked before CreateMaze,
 * since it supplies the cell template. CreateMaze opens the cells to input and OnPathComplete
 * closes them. A separate routine repeats the hint while the maze is unsolved.
 */
#include "games/maze/MazeController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Transform.h"
#include "framework/scenes/SceneLoader.h"
#include "games/maze/Cell.h"
#include "games/maze/CellsController.h"
#include "games/maze/Character.h"
#include "games/maze/MazeGenerator.h"
#include "games/maze/MazeHelper.h"
#include "games/maze/MazeLocation.h"
#include "games/maze/MazeView.h"
#include "games/maze/PathFinder.h"
#include "shell/congratulation/Congratulation.h"

namespace Maze {

// One fallback entry in each list, so a scene without settings still gets a 4 by 3 maze at scale
// 1.
void MazeController::Awake() {
    if (m_MazeDimensions.empty()) m_MazeDimensions.push_back({4, 3});
    if (m_MazeParentSize.empty()) m_MazeParentSize.push_back(1);
}

void MazeController::OnEnable() {
    m_Subscriptions.push_back(Cell::OnCellPress().Subscribe(Engine::Delegate<Cell*>::Bind(this, &MazeController::OnCellPress)));
    if (auto* finder = m_PathFinder.Get())
        m_Subscriptions.push_back(
            finder->OnPathCompleteByPlayer.Subscribe(Engine::Action::Bind(this, &MazeController::OnPathComplete)));
    if (auto* view = m_MazeView.Get())
        m_Subscriptions.push_back(
            view->OnAnimationComplete.Subscribe(Engine::Action::Bind(this, &MazeController::OnAnimationComplete)));
    m_Subscriptions.push_back(
        Character::OnMovementComplete().Subscribe(Engine::Action::Bind(this, &MazeController::OnMovementComplete)));
}

void MazeController::OnDisable() {
    // Two of the events are class-wide and outlive this component, so its handlers must be dropped
    // here.
    m_Subscriptions.clear();
    Engine::StopRoutine(m_Hints);
}

void MazeController::Start() {
    PickLocation();
    if (auto* characters = m_CharacterController.Get()) characters->SetCharacterDefaultState();
    CreateMaze();
    m_Hints = Engine::StartRoutine(this, HintRoutine(this));
}

void MazeController::PickLocation() {
    auto* locations = m_MazeLocationController.Get();
    if (!locations || locations->Locations().empty()) {
        Engine::Log::Warning("Maze: no locations; the maze uses the cells' own template and no character");
        return;
    }
    // The default of -1 matches no location, so a first run excludes none; later the saved index
    // is passed as the one to leave out.
    const int saved = Engine::PlayerPrefs::GetInt(LOCATION_SAVE_KEY, -1);
    const int index = locations->GetLocationIndexExcept(saved);
    MazeLocation* location = locations->GetLocation(index);
    // Only the chosen place shows.
    for (auto& other : locations->Locations())
        if (other && other.Get() != location) {
            if (auto* env = other->Environment()) env->SetActive(false);
            if (auto* c = other->GetCharacter()) c->gameObject()->SetActive(false);
        }
    if (!location) return;
    m_CurrentLocation = location;
    m_CurrentIndexLocation = index;
    if (auto* characters = m_CharacterController.Get()) characters->SetCharacter(location->GetCharacter());
    // Switched on after the loop has switched the others off, so an environment or character
    // shared with another location still ends up active.
    if (auto* env = location->Environment()) env->SetActive(true);
    if (auto* c = location->GetCharacter()) c->gameObject()->SetActive(true);
    // A template affects only the copies made after it is set, so this comes before the first
    // CreateMaze.
    if (auto* cells = m_CellsController.Get(); cells && location->CellPrefab()) cells->SetCellPrefab(location->CellPrefab());
    Engine::PlayerPrefs::SetInt(LOCATION_SAVE_KEY, index);
    Engine::PlayerPrefs::Save();
}

Engine::Vector2Int MazeController::CurrentSize() const {
    if (m_MazeDimensions.empty()) return {4, 3};
    // Past the end of the list the last size repeats: with 3 sizes, an index of 5 reads entry 2.
    const int i = std::clamp(m_MazeDimensionsIndex, 0, static_cast<int>(m_MazeDimensions.size()) - 1);
    const Engine::Vector2Int size = m_MazeDimensions[static_cast<size_t>(i)];
    // The entrance is in the second row and the exit in the second row from the top.
    return {std::max(1, size.x), std::max(2, size.y)};
}

// In a 4 by 3 grid the entrance is cell 4, the first of the middle row, and the exit is 12 - 4 - 1
// = 7, the last of that row.
int MazeController::EntranceIndex() const { return CurrentSize().x; }
int MazeController::ExitIndex() const {
    const Engine::Vector2Int s = CurrentSize();
    return s.x * s.y - s.x - 1;
}

void MazeController::CreateMaze() {
    m_MazeCompleteByPlayer = false;
    auto* parent = m_MazeParent.Get();
    auto* cells = m_CellsController.Get();
    auto* generator = m_MazeGenerator.Get();
    if (!parent || !cells || !generator) {
        Engine::Log::Error("Maze: the scene lacks its maze parent, cells or generator");
        return;
    }
    // The last maze's scale is taken off here and the new one put on further down, so generation
    // and path finding both run at scale 1.
    parent->SetLocalScale({1, 1, 1});
    const Engine::Vector2Int size = CurrentSize();
    // Cells are reused, so walls opened and floors lit in the last maze have to be reset before
    // the new carving.
    cells->RefreshAll();
    generator->GenerateMaze(size, parent);
    if (auto* finder = m_PathFinder.Get()) finder->CreatePath(EntranceIndex(), ExitIndex(), size, m_OnlyPathCells);
    // The scales are clamped by their own length, which may differ from that of the sizes: with 2
    // scales, an index of 3 uses entry 1.
    const float scale = m_MazeParentSize.empty() ? 1.0f
                                                 : m_MazeParentSize[static_cast<size_t>(std::clamp(
                                                       m_MazeDimensionsIndex, 0, static_cast<int>(m_MazeParentSize.size()) - 1))];
    parent->SetLocalScale({scale, scale, scale});
    cells->SetInteractable(false);
    // These openings lead out of the grid and have no neighbour behind them, so a single wall is
    // removed for each, unlike in DestroyWalls.
    if (Cell* entrance = (*cells)[EntranceIndex()]) entrance->DestroyWall(Cell::Wall::Left);
    if (Cell* exit = (*cells)[ExitIndex()]) exit->DestroyWall(Cell::Wall::Right);
    cells->SetInteractable(true);
}

// ---- Play ----------------------------------------------------------------------------------------

void MazeController::OnCellPress(Cell* /*cell*/) {
    // The hint routine keeps its own rhythm, so the hint may return sooner than a full cooldown
    // after this press.
    if (auto* helper = m_MazeHelper.Get()) helper->Disable();
}

void MazeController::OnAnimationComplete() {
    if (auto* cells = m_CellsController.Get()) cells->SetInteractable(true);
}

void MazeController::OnPathComplete() {
    // Keeps HintRoutine from showing the path again while the character walks; CreateMaze takes
    // the flag back.
    m_MazeCompleteByPlayer = true;
    if (auto* cells = m_CellsController.Get()) cells->SetInteractable(false);
    if (auto* helper = m_MazeHelper.Get()) helper->Disable();
    std::vector<Engine::Vector3> points;
    if (auto* finder = m_PathFinder.Get()) points = finder->PathVector3s();
    // Adds a last point at the parent's position plus the width and one more along x: 5 units for
    // a maze 4 wide.
    if (auto* parent = m_MazeParent.Get())
        points.push_back(parent->position() + Engine::Vector3{static_cast<float>(CurrentSize().x + 1), 0, 0});
    auto* characters = m_CharacterController.Get();
    if (characters && characters->m_Character) {
        characters->SetCharacterMovement(std::move(points));
    } else {
        // Nobody walks: the maze is done at once, so the series goes on.
        OnMovementComplete();
    }
}

void MazeController::OnMovementComplete() {
    ++m_GamesCounter;
    // With m_GamesForEnd at 3, the first two completions lead to another maze and the third to the
    // congratulation. Any later one does neither, so the window is not shown twice.
    if (m_GamesCounter == m_GamesForEnd) {
        // Continue loads the current scene again, while OK leads to the menu; both are set before
        // Show so that the window opens with its buttons ready.
        Congratulation::ActivateContinueButton(
            [] { Zelq::SceneLoader::SwitchToScene(Zelq::SceneLoader::GetCurrentScene(), -1.0f); });
        Congratulation::SetSceneOnOKButton(Zelq::Scenes::FunGamesMenu);
        Congratulation::Show();
        return;
    }
    if (m_GamesCounter < m_GamesForEnd) Engine::StartRoutine(this, NextMaze(this));
}

Engine::Routine MazeController::NextMaze(MazeController* self) {
    // Until this delay is over, the character stays where its walk and finishing act left it.
    co_await Engine::Wait(NEXT_MAZE_DELAY);
    // The index stops at the last size: with 3 sizes it runs 0, 1, 2, 2. The inner max keeps the
    // upper bound at 0 for an empty list, since clamp needs a low bound no greater than the high
    // one.
    self->m_MazeDimensionsIndex =
        std::clamp(self->m_MazeDimensionsIndex + 1, 0, std::max(0, static_cast<int>(self->m_MazeDimensions.size()) - 1));
    if (auto* characters = self->m_CharacterController.Get()) characters->SetCharacterDefaultState();
    self->CreateMaze();
}

Engine::Routine MazeController::HintRoutine(MazeController* self) {
    // Loops until OnDisable stops it. The wait comes first, so no hint shows right at the start,
    // and a solved maze only skips its turn, so hints resume with the next one.
    for (;;) {
        co_await Engine::Wait(self->m_HelperCooldown);
        if (self->m_MazeCompleteByPlayer) continue;
        if (auto* helper = self->m_MazeHelper.Get())
            if (auto* finder = self->m_PathFinder.Get()) helper->Enable(finder->PathVector3s(), HINT_SPEED);
    }
}

}  // namespace Maze
