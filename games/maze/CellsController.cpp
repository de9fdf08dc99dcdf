/*
 * Holds the cells in one flat list and translates between them and the plain Grid::State that the
 * neighbour search works on. Instantiate only adds cells and switches the surplus off, so a small
 * maze after a larger one leaves inactive cells in the list. Lookups give null for an index out of
 * range, and the methods test for it.
 */
#include "games/maze/CellsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "games/maze/Block.h"
#include "games/maze/Cell.h"

namespace Maze {

namespace {
// Both arrays keep the same order: WALLS[k] and BITS[k] name the same side, and the loops below
// pair them by k.
constexpr Cell::Wall WALLS[4] = {Cell::Wall::Left, Cell::Wall::Top, Cell::Wall::Right, Cell::Wall::Bottom};
constexpr uint8_t BITS[4] = {Grid::LEFT, Grid::TOP, Grid::RIGHT, Grid::BOTTOM};
}  // namespace

Cell* CellsController::operator[](int index) const {
    return index >= 0 && index < Count() ? m_Cells[static_cast<size_t>(index)].Get() : nullptr;
}

int CellsController::IndexOf(const Cell* cell) const {
    if (!cell) return -1;
    for (int i = 0; i < Count(); ++i)
        if (m_Cells[static_cast<size_t>(i)].Get() == cell) return i;
    return -1;
}

// With 12 cells made, a request for 20 copies 8 more; a later request for 6 copies none and leaves
// cells 6 to 19 inactive.
void CellsController::Instantiate(int count) {
    Cell* prefab = m_CellPrefab.Get();
    while (Count() < count && prefab) {
        Engine::GameObject* copy = Engine::Instantiate(prefab->gameObject(), transform());
        Cell* cell = copy ? copy->GetComponent<Cell>() : nullptr;
        // A failed copy would leave Count unchanged, so without this exit the loop would never
        // end.
        if (!cell) break;
        m_Cells.emplace_back(cell);
    }
    for (int i = 0; i < Count(); ++i)
        if (Cell* cell = (*this)[i]) cell->gameObject()->SetActive(i < count);
}

void CellsController::Clear() {
    for (auto& cell : m_Cells)
        if (cell) Engine::Destroy(cell->gameObject());
    m_Cells.clear();
}

void CellsController::RefreshAll() {
    for (auto& cell : m_Cells)
        if (cell) cell->Clear();
}

void CellsController::SetVisitedForAll(bool visited) {
    for (auto& cell : m_Cells)
        if (cell) cell->Visited = visited;
}

void CellsController::SetInteractable(bool interactable) {
    for (auto& cell : m_Cells)
        if (cell) cell->Interactable = interactable;
}

// Surplus cells that are switched off do not hold the answer back; with no active cell at all it
// is true.
bool CellsController::IsAllVisited() const {
    for (auto& cell : m_Cells)
        if (cell && cell->gameObject()->activeInHierarchy() && !cell->Visited) return false;
    return true;
}

Grid::State CellsController::ReadState(Engine::Vector2Int size) const {
    Grid::State s = Grid::State::Closed(size);
    // Starts at 0 so that an index with no cell behind it stays uncounted; the loop turns it on
    // for cells active in the hierarchy.
    s.counted.assign(s.walls.size(), 0);
    for (int i = 0; i < s.Count(); ++i) {
        Cell* cell = (*this)[i];
        if (!cell) continue;  // a cell that was never made is walled in and needs no visit
        uint8_t walls = 0;
        for (int k = 0; k < 4; ++k)
            if (cell->HasWall(WALLS[k])) walls |= BITS[k];
        s.walls[static_cast<size_t>(i)] = walls;
        s.visited[static_cast<size_t>(i)] = cell->Visited;
        s.counted[static_cast<size_t>(i)] = cell->gameObject()->activeInHierarchy();
    }
    return s;
}

void CellsController::WriteWalls(const Grid::State& state) {
    for (int i = 0; i < state.Count(); ++i)
        if (Cell* cell = (*this)[i])
            for (int k = 0; k < 4; ++k) {
                const bool stands = (state.walls[static_cast<size_t>(i)] & BITS[k]) != 0;
                // Only walls whose state differs are switched. A missing wall object reads as open
                // and is skipped.
                if (cell->HasWall(WALLS[k]) != stands)
                    if (auto* go = cell->WallObject(WALLS[k])) go->SetActive(stands);
            }
}

std::vector<Cell*> CellsController::GetNeighbours(int position, Engine::Vector2Int size, bool consideringWalls) const {
    // The grid is read anew at each call, so the result follows the walls as they stand now, at a
    // cost that grows with the whole grid.
    const Grid::State s = ReadState(size);
    int around[4];
    const int n = Grid::Neighbours(s, position, consideringWalls, around);
    std::vector<Cell*> out;
    for (int i = 0; i < n; ++i)
        if (Cell* cell = (*this)[around[i]]) out.push_back(cell);
    return out;
}

void CellsController::DestroyWalls(int cellPos, int neighbourPos, Engine::Vector2Int size) {
    // Each cell has its own wall object on a shared edge, so both must open: in a grid 4 wide,
    // cell 5 loses its right wall and cell 6 its left one.
    uint8_t mine = Grid::FacingWall(cellPos, neighbourPos, size.x), theirs = Grid::FacingWall(neighbourPos, cellPos, size.x);
    if (mine == 0) mine = Grid::BOTTOM, theirs = Grid::TOP;  // cells that do not touch: taken as the one below
    Cell* cell = (*this)[cellPos];
    Cell* neighbour = (*this)[neighbourPos];
    for (int k = 0; k < 4; ++k) {
        if (cell && mine == BITS[k]) cell->DestroyWall(WALLS[k]);
        if (neighbour && theirs == BITS[k]) neighbour->DestroyWall(WALLS[k]);
    }
}

std::vector<Block*> CellsController::GetAllBlocks() const {
    std::vector<Block*> out;
    for (auto& cell : m_Cells)
        if (cell)
            for (auto& block : cell->Blocks())
                if (block) out.push_back(block.Get());
    return out;
}

}  // namespace Maze
