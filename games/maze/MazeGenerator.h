#pragma once
// Lays the cells of a maze centred on a parent and carves a perfect maze into them: a random walk
// that, when stuck, goes on from the oldest cell it walked from (see Grid::Carve).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Maze {

class CellsController;

class MazeGenerator : public Engine::Component {
public:
    Engine::Ref<CellsController> m_CellsController;
    Engine::Vector2 m_CellSize{1, 1};  // world units of one cell under the parent

    [[nodiscard]] Engine::Vector2 CellSize() const { return m_CellSize; }

    // SpawnCells, CreatePath, then no cell visited.
    void GenerateMaze(Engine::Vector2Int size, Engine::Transform* parent);
    // Makes and activates width x height cells and lays them out row by row under `parent`.
    void SpawnCells(int width, int height, Engine::Transform* parent);
    // The carving of the first size.x * size.y cells.
    void CreatePath(Engine::Vector2Int size);
};

}  // namespace Maze
