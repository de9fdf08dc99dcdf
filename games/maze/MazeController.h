#pragma once
// The maze game: picks a location other than the last one played, builds a series of mazes of
// growing size (the last size repeats), shows a finger along the corridor every m_HelperCooldown
// seconds while the maze is not traced, lets the character walk the traced corridor and out to the
// right, and after m_GamesForEnd mazes shows the congratulation overlay.
//
// A scene with a single location plays it every time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace Maze {

class Cell;
class CellsController;
class CharacterController;
class MazeGenerator;
class MazeHelper;
class MazeLocation;
class MazeLocationController;
class MazeView;
class PathFinder;

class MazeController : public Engine::Component {
public:
    static constexpr const char* LOCATION_SAVE_KEY = "Maze_Location_Save_Key";
    static constexpr float HINT_SPEED = 4;       // units per second of the finger along the corridor
    static constexpr float NEXT_MAZE_DELAY = 1;  // seconds between the walk's end and the next maze

    // ---- Scene data ----
    Engine::Ref<MazeLocationController> m_MazeLocationController;
    Engine::Ref<MazeGenerator> m_MazeGenerator;
    Engine::Ref<PathFinder> m_PathFinder;
    Engine::Ref<CellsController> m_CellsController;
    Engine::Ref<MazeHelper> m_MazeHelper;
    Engine::Ref<MazeView> m_MazeView;
    Engine::Ref<CharacterController> m_CharacterController;
    bool m_OnlyPathCells = true;
    float m_HelperCooldown = 10;
    Engine::Ref<Engine::Transform> m_MazeParent;
    std::vector<float> m_MazeParentSize{1};
    std::vector<Engine::Vector2Int> m_MazeDimensions{{4, 3}};
    int m_GamesForEnd = 4;

    // ---- State ----
    int m_GamesCounter = 0;
    int m_MazeDimensionsIndex = 0;
    bool m_MazeCompleteByPlayer = false;
    Engine::Ref<MazeLocation> m_CurrentLocation;
    int m_CurrentIndexLocation = -1;

    // Builds the maze of the current size: carved, solved, its entrance open on the left and its
    // exit on the right.
    void CreateMaze();
    // The grid of the current maze (at least one column and two rows).
    [[nodiscard]] Engine::Vector2Int CurrentSize() const;
    [[nodiscard]] int EntranceIndex() const;
    [[nodiscard]] int ExitIndex() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PickLocation();
    void OnCellPress(Cell* cell);
    void OnPathComplete();
    void OnAnimationComplete();
    void OnMovementComplete();
    static Engine::Routine HintRoutine(MazeController* self);
    static Engine::Routine NextMaze(MazeController* self);
    Engine::RoutineHandle m_Hints;
    std::vector<Engine::Subscription> m_Subscriptions;
};

}  // namespace Maze
