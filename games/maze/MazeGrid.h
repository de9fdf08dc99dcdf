#pragma once
// Maze carving and solving on plain data, so the scene's cells, the tests and the bench share one
// implementation.
//
// Cell index = row * width + column, row 0 at the bottom: the cell above i is i + width, below
// i - width, left i - 1, right i + 1. Each cell keeps its four walls as bits.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Maze::Grid {

enum WallBit : uint8_t { LEFT = 1, TOP = 2, RIGHT = 4, BOTTOM = 8, ALL = 15 };

struct State {
    Engine::Vector2Int size;       // x width, y height
    std::vector<uint8_t> walls;    // standing walls of each cell
    std::vector<uint8_t> visited;  // the scratch mark of each cell
    std::vector<uint8_t> counted;  // cells the carving must reach (empty: all)

    [[nodiscard]] int Count() const { return size.x * size.y; }
    // Every cell walled in and not visited.
    static State Closed(Engine::Vector2Int size);
};

// The wall of `cell` that faces `neighbour` (an adjacent cell), or 0.
[[nodiscard]] uint8_t FacingWall(int cell, int neighbour, int width);

// The neighbours of `position` in ascending index order: up to four of position - width,
// position - 1, position + 1, position + width that lie in the grid, without the left one of a cell
// in column 0 and the right one of a cell in the last column (no wrap across rows). With
// `consideringWalls` only those across an open wall of `position`. Returns how many were written.
int Neighbours(const State& maze, int position, bool consideringWalls, int out[4]);

// Opens the wall between two adjacent cells on both sides.
void DestroyWalls(State& maze, int cell, int neighbour);

// The carving walk from cell 0: to a random unvisited neighbour (one draw of the shared random
// source when there is a choice), opening the wall between; when stuck, on from the oldest cell it
// walked from. Ends when every counted cell is visited, so the open walls form a spanning tree:
// exactly one way between any two cells. Leaves `visited` as the walk left it.
void Carve(State& maze);

// A breadth-first search from `from`, neighbours across open walls in ascending index order and
// the queue in discovery order, then the back-trace from `to`. The path runs from `from` to `to`;
// empty when `to` cannot be reached. `weights` (when given) gets each discovered cell's distance
// from `from`, -1 for the others, and `discovery` the discovered cells in the order found.
// `visited` is left as it was.
[[nodiscard]] std::vector<int> Solve(const State& maze, int from, int to, std::vector<int>* weights = nullptr,
                                     std::vector<int>* discovery = nullptr);

}  // namespace Maze::Grid
