#pragma once
// The cells of the maze scene, made once from the location's cell template and reused from maze
// to maze; their list order is the cell index order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "games/maze/MazeGrid.h"

namespace Maze {

class Block;
class Cell;

class CellsController : public Engine::Component {
public:
    Engine::Ref<Cell> m_CellPrefab;          // the template to copy (kept inactive)
    std::vector<Engine::Ref<Cell>> m_Cells;  // every cell made, in creation order

    [[nodiscard]] int Count() const { return static_cast<int>(m_Cells.size()); }
    [[nodiscard]] Cell* operator[](int index) const;
    [[nodiscard]] int IndexOf(const Cell* cell) const;  // -1 when absent
    void SetCellPrefab(Cell* prefab) { m_CellPrefab = prefab; }

    // Copies the template until there are at least `count` cells, then activates cells 0 to
    // count - 1 and deactivates the rest.
    void Instantiate(int count);
    // Destroys every cell and empties the list.
    void Clear();
    // Clears every cell (objects stay as active as they are).
    void RefreshAll();
    void SetVisitedForAll(bool visited);
    void SetInteractable(bool interactable);
    // True when every cell active in the scene is visited.
    [[nodiscard]] bool IsAllVisited() const;

    // The neighbours of `position` in a grid of `size`, in ascending index order, without wrapping
    // across rows; with `consideringWalls` only those across an open wall of `position`.
    [[nodiscard]] std::vector<Cell*> GetNeighbours(int position, Engine::Vector2Int size, bool consideringWalls) const;
    // Opens the wall between two adjacent cells on both sides.
    void DestroyWalls(int cellPos, int neighbourPos, Engine::Vector2Int size);
    // The blocks of every cell, cell by cell.
    [[nodiscard]] std::vector<Block*> GetAllBlocks() const;

    // The first size.x * size.y cells as plain data (walls, visited marks; inactive cells need no
    // visit), and back: each cell's wall objects follow the walls given.
    [[nodiscard]] Grid::State ReadState(Engine::Vector2Int size) const;
    void WriteWalls(const Grid::State& state);
};

}  // namespace Maze
