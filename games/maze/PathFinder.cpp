/*
 * Solves the carved maze and then follows the player's presses along the solution. CreatePath must
 * run first: it stores the corridor as indices, turns those into cells, and can hide the cells off
 * it. The cells' Visited mark serves twice: the search passes over marked cells, so it is cleared
 * after solving, and from then on it records which path cells were pressed. Presses are heard
 * while the component is enabled, and OnPathCompleteByPlayer fires once the whole path is marked.
 */
#include "games/maze/PathFinder.h"

#include <algorithm>

#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "games/maze/Cell.h"
#include "games/maze/CellsController.h"
#include "games/maze/MazeGrid.h"

namespace Maze {

void PathFinder::OnEnable() {
    m_Press = Cell::OnCellPress().Subscribe(Engine::Delegate<Cell*>::Bind(this, &PathFinder::CellOnCellPress));
}
void PathFinder::OnDisable() { m_Press.Reset(); }

void PathFinder::ClearData() {
    m_Path.clear();
    m_PathIndices.clear();
    m_CellWeights.clear();
}

int PathFinder::WeightOf(const Cell* cell) const {
    for (auto& [c, w] : m_CellWeights)
        if (c.Get() == cell) return w;
    return -1;
}

void PathFinder::CreatePath(int from, int to, Engine::Vector2Int size, bool onlyPathCells) {
    ClearData();
    FindTargetPosition(from, to, size);
    FindStartPosition(from, to, size);
    if (onlyPathCells) SetActiveOnlyPathCells(size);
}

void PathFinder::FindTargetPosition(int from, int to, Engine::Vector2Int size) {
    auto* cells = m_CellsController.Get();
    if (!cells) return;
    const Grid::State state = cells->ReadState(size);
    std::vector<int> weights, order;
    // When the exit is walled off the path comes back empty, but the weights still cover the cells
    // the search reached.
    m_PathIndices = Grid::Solve(state, from, to, &weights, &order);
    for (int i : order) m_CellWeights.emplace_back((*cells)[i], weights[static_cast<size_t>(i)]);
    if (m_PathIndices.empty()) Engine::Log::Warning("Maze: the exit cannot be reached from the entrance");
    cells->SetVisitedForAll(false);
}

void PathFinder::FindStartPosition(int /*from*/, int /*to*/, Engine::Vector2Int /*size*/) {
    auto* cells = m_CellsController.Get();
    if (!cells) return;
    m_Path.clear();
    for (int i : m_PathIndices) m_Path.emplace_back((*cells)[i]);
}

void PathFinder::SetActiveOnlyPathCells(Engine::Vector2Int size) {
    auto* cells = m_CellsController.Get();
    if (!cells) return;
    std::vector<uint8_t> onPath(static_cast<size_t>(std::max(0, size.x * size.y)), 0);
    for (int i : m_PathIndices)
        if (i >= 0 && i < static_cast<int>(onPath.size())) onPath[static_cast<size_t>(i)] = 1;
    for (int i = 0; i < static_cast<int>(onPath.size()); ++i)
        if (Cell* cell = (*cells)[i]) {
            // Full walls go back up first, which shuts the openings into hidden side branches; the
            // loop below then reopens just the steps of the path. For path 0, 1, 5 in a grid 4
            // wide, those are 0-1 and 1-5.
            if (onPath[static_cast<size_t>(i)]) cell->SetWallsActive(true);
            else cell->gameObject()->SetActive(false);
        }
    for (size_t k = 1; k < m_PathIndices.size(); ++k) cells->DestroyWalls(m_PathIndices[k - 1], m_PathIndices[k], size);
}

std::vector<Engine::Vector3> PathFinder::PathVector3s() const {
    std::vector<Engine::Vector3> out;
    for (auto& cell : m_Path)
        if (cell) out.push_back(cell->transform()->position());
    return out;
}

void PathFinder::CellOnCellPress(Cell* cell) {
    if (!cell) return;
    // Presses count only in path order: a cell further along, or one already marked, changes
    // nothing.
    auto next = std::find_if(m_Path.begin(), m_Path.end(), [](const Engine::Ref<Cell>& c) { return c && !c->Visited; });
    if (next != m_Path.end() && next->Get() == cell) {
        cell->Visited = true;
        Engine::Color c = cell->Color();
        c.a = 1;
        cell->SetColor(c);
        Zelq::AudioController::PlaySound(BELL, Zelq::StreamGroup::FX, 1.0f, false);
    }
    // all_of is true for an empty path, so that case is ruled out first; a null cell keeps the
    // path incomplete.
    if (!m_Path.empty() && std::all_of(m_Path.begin(), m_Path.end(), [](const Engine::Ref<Cell>& c) { return c && c->Visited; }))
        OnPathCompleteByPlayer.Invoke();
}

}  // namespace Maze
