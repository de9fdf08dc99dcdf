#pragma once
// Finds the one corridor of a maze from the entrance to the exit (a breadth-first search and its
// back-trace, Grid::Solve), can hide every cell off it, and judges the child's tracing: each press
// on the next corridor cell lights it with a bell, and once every corridor cell is lit the path is
// complete.
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Maze {

class Cell;
class CellsController;

class PathFinder : public Engine::Component {
public:
    static constexpr const char* BELL = "bell1";

    Engine::Ref<CellsController> m_CellsController;
    std::vector<Engine::Ref<Cell>> m_Path;                         // entrance first, exit last
    std::vector<std::pair<Engine::Ref<Cell>, int>> m_CellWeights;  // distance from the entrance, in discovery order
    Engine::Event<> OnPathCompleteByPlayer;

    [[nodiscard]] const std::vector<Engine::Ref<Cell>>& Path() const { return m_Path; }
    // The weight of a cell, -1 when the search did not reach it.
    [[nodiscard]] int WeightOf(const Cell* cell) const;

    // Finds the path from cell `from` to cell `to` of a maze of `size`; with `onlyPathCells` only
    // the corridor stays in the scene.
    void CreatePath(int from, int to, Engine::Vector2Int size, bool onlyPathCells);
    void ClearData();
    // The search: every reachable cell's weight. An exit behind walls leaves the path empty.
    void FindTargetPosition(int from, int to, Engine::Vector2Int size);
    // The back-trace from the exit.
    void FindStartPosition(int from, int to, Engine::Vector2Int size);
    // The corridor's cells keep walls only between cells that do not follow one another; every
    // other cell is deactivated.
    void SetActiveOnlyPathCells(Engine::Vector2Int size);
    // The world positions of the path's cells, entrance first.
    [[nodiscard]] std::vector<Engine::Vector3> PathVector3s() const;

    // The tracing judge, on every cell press.
    void CellOnCellPress(Cell* cell);

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<int> m_PathIndices;
    Engine::Subscription m_Press;
};

}  // namespace Maze
