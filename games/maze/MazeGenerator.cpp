/*
 * Spawns a grid of cells centred on a parent and carves a maze into it. The carving runs on a
 * plain Grid::State read from the cells, and its walls and visited marks are then written back, so
 * the cells must be spawned first.
 */
#include "games/maze/MazeGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "games/maze/Cell.h"
#include "games/maze/CellsController.h"
#include "games/maze/MazeGrid.h"

namespace Maze {

void MazeGenerator::GenerateMaze(Engine::Vector2Int size, Engine::Transform* parent) {
    SpawnCells(size.x, size.y, parent);
    CreatePath(size);
    // Carving marks the cells it visits and Grid::Solve passes over marked cells, so the marks are
    // cleared before a search.
    if (auto* cells = m_CellsController.Get()) cells->SetVisitedForAll(false);
}

void MazeGenerator::SpawnCells(int width, int height, Engine::Transform* parent) {
    auto* cells = m_CellsController.Get();
    if (!cells || width <= 0 || height <= 0) return;
    cells->Instantiate(width * height);
    const Engine::Vector2 c = m_CellSize;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            Cell* cell = (*cells)[i * width + j];
            if (!cell) continue;
            cell->transform()->SetParent(parent, false);
            // Half the grid less half a cell is taken off: 4 columns of width 1 sit at -1.5, -0.5,
            // 0.5 and 1.5.
            cell->transform()->SetLocalPosition({c.x * static_cast<float>(j) - (c.x * w / 2 - c.x / 2),
                                                 c.y * static_cast<float>(i) - (c.y * h / 2 - c.y / 2), 0});
        }
}

void MazeGenerator::CreatePath(Engine::Vector2Int size) {
    auto* cells = m_CellsController.Get();
    if (!cells || size.x <= 0 || size.y <= 0) return;
    Grid::State state = cells->ReadState(size);
    Grid::Carve(state);
    cells->WriteWalls(state);
    for (int i = 0; i < state.Count(); ++i)
        if (Cell* cell = (*cells)[i]) cell->Visited = state.visited[static_cast<size_t>(i)] != 0;
}

}  // namespace Maze
