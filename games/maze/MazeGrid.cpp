#include "games/maze/MazeGrid.h"

#include <algorithm>
#include <deque>

#include "engine/core/Random.h"

namespace Maze::Grid {

State State::Closed(Engine::Vector2Int size) {
    State s;
    s.size = {std::max(0, size.x), std::max(0, size.y)};
    s.walls.assign(static_cast<size_t>(s.Count()), ALL);
    s.visited.assign(static_cast<size_t>(s.Count()), 0);
    return s;
}

uint8_t FacingWall(int cell, int neighbour, int width) {
    // Up and down first: in a grid one cell wide, i - 1 is the cell below, not a left neighbour.
    if (neighbour == cell + width) return TOP;
    if (neighbour == cell - width) return BOTTOM;
    if (neighbour == cell - 1) return LEFT;
    if (neighbour == cell + 1) return RIGHT;
    return 0;
}

int Neighbours(const State& maze, int position, bool consideringWalls, int out[4]) {
    const int w = maze.size.x, count = maze.Count();
    if (w <= 0 || position < 0 || position >= count) return 0;
    const uint8_t walls = maze.walls[static_cast<size_t>(position)];
    const int column = position % w;
    struct Candidate {
        int index;
        uint8_t wall;
        bool allowed;
    };
    // Ascending order for any width of two or more; in a grid one cell wide the left and right
    // candidates are dropped, which keeps it ascending too.
    const Candidate candidates[4] = {
        {position - w, BOTTOM, true},
        {position - 1, LEFT, column != 0},
        {position + 1, RIGHT, column != w - 1},
        {position + w, TOP, true},
    };
    int n = 0;
    for (const Candidate& c : candidates) {
        if (!c.allowed || c.index < 0 || c.index >= count) continue;
        if (consideringWalls && (walls & c.wall)) continue;
        out[n++] = c.index;
    }
    return n;
}

void DestroyWalls(State& maze, int cell, int neighbour) {
    const int w = maze.size.x;
    const uint8_t mine = FacingWall(cell, neighbour, w), theirs = FacingWall(neighbour, cell, w);
    if (cell >= 0 && cell < maze.Count()) maze.walls[static_cast<size_t>(cell)] &= static_cast<uint8_t>(~mine);
    if (neighbour >= 0 && neighbour < maze.Count()) maze.walls[static_cast<size_t>(neighbour)] &= static_cast<uint8_t>(~theirs);
}

void Carve(State& maze) {
    const int count = maze.Count();
    if (count == 0) return;
    auto counted = [&](int i) { return maze.counted.empty() || maze.counted[static_cast<size_t>(i)]; };
    // How many counted cells are still to visit, kept as the walk goes instead of asking every cell
    // at every step.
    int left = 0;
    for (int i = 0; i < count; ++i) left += counted(i) && !maze.visited[static_cast<size_t>(i)];
    auto visit = [&](int i) {
        if (!maze.visited[static_cast<size_t>(i)] && counted(i)) --left;
        maze.visited[static_cast<size_t>(i)] = 1;
    };
    visit(0);
    std::deque<int> walked;  // the cells the walk moved on from, oldest first
    int position = 0;
    while (left > 0) {
        int around[4], open[4];
        const int n = Neighbours(maze, position, false, around);
        int k = 0;
        for (int i = 0; i < n; ++i)
            if (!maze.visited[static_cast<size_t>(around[i])]) open[k++] = around[i];
        int next;
        if (k > 0) {
            walked.push_back(position);
            next = open[Engine::Random::Range(0, k)];
            DestroyWalls(maze, position, next);
        } else {
            // Nothing left anywhere to walk from: the counted cells cannot all be reached.
            if (walked.empty()) return;
            next = walked.front();
            walked.pop_front();
        }
        visit(next);
        position = next;
    }
}

std::vector<int> Solve(const State& maze, int from, int to, std::vector<int>* weightsOut, std::vector<int>* discovery) {
    const int count = maze.Count();
    if (from < 0 || from >= count || to < 0 || to >= count) return {};
    std::vector<uint8_t> visited = maze.visited;
    std::vector<int> weight(static_cast<size_t>(count), -1);
    std::vector<int> order;  // discovery order: the search's queue
    order.reserve(static_cast<size_t>(count));
    visited[static_cast<size_t>(from)] = 1;
    weight[static_cast<size_t>(from)] = 0;
    order.push_back(from);
    size_t cursor = 0;  // every cell before it in `order` is visited
    int position = from;
    while (!visited[static_cast<size_t>(to)]) {
        int around[4];
        const int n = Neighbours(maze, position, true, around);
        for (int i = 0; i < n; ++i) {
            const auto c = static_cast<size_t>(around[i]);
            if (visited[c] || weight[c] >= 0) continue;
            weight[c] = weight[static_cast<size_t>(position)] + 1;
            order.push_back(around[i]);
        }
        while (cursor < order.size() && visited[static_cast<size_t>(order[cursor])]) ++cursor;
        if (cursor == order.size()) break;  // the exit lies behind walls
        position = order[cursor];
        visited[static_cast<size_t>(position)] = 1;
    }
    if (weightsOut) *weightsOut = weight;
    if (discovery) *discovery = order;
    if (weight[static_cast<size_t>(to)] < 0) return {};

    std::vector<int> path{to};
    int w = weight[static_cast<size_t>(to)], at = to;
    while (w > 0) {
        int around[4];
        const int n = Neighbours(maze, at, true, around);
        int step = -1;
        for (int i = 0; i < n && step < 0; ++i)
            if (weight[static_cast<size_t>(around[i])] >= 0 && weight[static_cast<size_t>(around[i])] + 1 == w) step = around[i];
        if (step < 0) return {};
        path.push_back(step);
        at = step;
        --w;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace Maze::Grid
