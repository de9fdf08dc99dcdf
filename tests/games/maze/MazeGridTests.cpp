// Maze carving and solving on plain data: neighbours without row wraps, perfect mazes over many
// seeds and sizes, the solver's path as the one tree path, and exits that cannot be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "games/maze/MazeGrid.h"
#include "support/EngineTest.h"

using namespace Maze::Grid;

namespace {

class MazeGrid : public ZelqTest::EngineTest {};

std::vector<int> NeighboursOf(const State& s, int position, bool walls) {
    int out[4];
    const int n = Neighbours(s, position, walls, out);
    return {out, out + n};
}

bool Open(const State& s, int a, int b) {
    const uint8_t ab = FacingWall(a, b, s.size.x), ba = FacingWall(b, a, s.size.x);
    return ab && ba && !(s.walls[static_cast<size_t>(a)] & ab) && !(s.walls[static_cast<size_t>(b)] & ba);
}

// The one way between two cells of a tree, by a plain depth-first search.
std::vector<int> TreePath(const State& s, int from, int to) {
    std::vector<int> path;
    std::vector<uint8_t> seen(static_cast<size_t>(s.Count()), 0);
    std::function<bool(int)> walk = [&](int at) {
        seen[static_cast<size_t>(at)] = 1;
        path.push_back(at);
        if (at == to) return true;
        for (int next : NeighboursOf(s, at, true))
            if (!seen[static_cast<size_t>(next)] && walk(next)) return true;
        path.pop_back();
        return false;
    };
    walk(from);
    return path;
}

State Carved(Engine::Vector2Int size, uint32_t seed) {
    Engine::Random::InitState(seed);
    State s = State::Closed(size);
    Carve(s);
    return s;
}

}  // namespace

TEST_F(MazeGrid, NeighboursStayInTheGridWithoutWrappingAcrossRows) {
    State s = State::Closed({4, 3});
    EXPECT_EQ(NeighboursOf(s, 4, false), (std::vector<int>{0, 5, 8})) << "column 0 has no left neighbour";
    EXPECT_EQ(NeighboursOf(s, 3, false), (std::vector<int>{2, 7})) << "the last column has no right neighbour";
    EXPECT_EQ(NeighboursOf(s, 8, false), (std::vector<int>{4, 9})) << "12 is outside the grid";
    EXPECT_EQ(NeighboursOf(s, 5, false), (std::vector<int>{1, 4, 6, 9})) << "ascending index order";
    EXPECT_TRUE(NeighboursOf(s, 5, true).empty()) << "every wall stands";
    DestroyWalls(s, 5, 9);
    DestroyWalls(s, 5, 4);
    EXPECT_EQ(NeighboursOf(s, 5, true), (std::vector<int>{4, 9}));
    EXPECT_EQ(NeighboursOf(s, 9, true), (std::vector<int>{5}));
    EXPECT_EQ(s.walls[4], ALL & ~RIGHT);
    // One cell wide: the cell below is i - 1, and no left or right neighbour exists.
    State column = State::Closed({1, 4});
    EXPECT_EQ(NeighboursOf(column, 2, false), (std::vector<int>{1, 3}));
    DestroyWalls(column, 2, 1);
    EXPECT_EQ(column.walls[2], ALL & ~BOTTOM);
    EXPECT_EQ(column.walls[1], ALL & ~TOP);
}

// A perfect maze: w * h - 1 shared walls opened, every cell reachable, the border closed (so no
// wall was opened across a row's end), the same random state giving the same maze, and the
// solver's path the one way through the tree from the entrance to the exit.
TEST_F(MazeGrid, CarvingGivesAPerfectMazeForEverySeedAndSize) {
    const Engine::Vector2Int sizes[] = {{1, 2}, {1, 6}, {2, 2}, {4, 3}, {5, 4}, {6, 5}, {3, 9}, {10, 10}, {13, 7}};
    for (Engine::Vector2Int size : sizes)
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " seed " + std::to_string(seed));
            State s = Carved(size, seed);
            const int w = size.x, h = size.y, n = w * h;
            int opened = 0;
            for (int i = 0; i < n; ++i) {
                const int row = i / w, col = i % w;
                if (col + 1 < w && Open(s, i, i + 1)) ++opened;
                if (row + 1 < h && Open(s, i, i + w)) ++opened;
                // A wall is open on both sides or on neither, and the border stands.
                const uint8_t mine = s.walls[static_cast<size_t>(i)];
                const bool rightOpen = !(mine & RIGHT), upOpen = !(mine & TOP);
                ASSERT_TRUE(col + 1 == w || rightOpen == !(s.walls[static_cast<size_t>(i + 1)] & LEFT));
                ASSERT_TRUE(row + 1 == h || upOpen == !(s.walls[static_cast<size_t>(i + w)] & BOTTOM));
                ASSERT_TRUE(col != 0 || (mine & LEFT));
                ASSERT_TRUE(col != w - 1 || (mine & RIGHT));
                ASSERT_TRUE(row != 0 || (mine & BOTTOM));
                ASSERT_TRUE(row != h - 1 || (mine & TOP));
                ASSERT_TRUE(s.visited[static_cast<size_t>(i)]);
            }
            EXPECT_EQ(opened, n - 1);
            std::fill(s.visited.begin(), s.visited.end(), 0);  // as the game clears them before solving
            std::vector<int> weights;
            const int entrance = w, exit = n - w - 1;
            const auto path = Solve(s, entrance, exit, &weights);
            for (int cell = 0; cell < n; ++cell) ASSERT_FALSE(TreePath(s, 0, cell).empty()) << "every cell is reachable";
            EXPECT_EQ(path, TreePath(s, entrance, exit));
            ASSERT_FALSE(path.empty());
            EXPECT_EQ(path.front(), entrance);
            EXPECT_EQ(path.back(), exit);
            EXPECT_EQ(static_cast<int>(path.size()) - 1, weights[static_cast<size_t>(exit)]);
            EXPECT_EQ(Carved(size, seed).walls, s.walls) << "the same random state gives the same maze";
        }
}

TEST_F(MazeGrid, TheWalkDrawsOnceForEachStepWithAChoice) {
    // A 1 x 3 column: 0 -> 1 -> 2 with one choice at each step.
    Engine::Random::InitState(3);
    State column = State::Closed({1, 3});
    Carve(column);
    EXPECT_EQ(Engine::Random::DrawCount(), 2u);
    // 2 x 2 from cell 0: a draw between two cells, then a draw for each of the last two.
    Engine::Random::InitState(3);
    State square = State::Closed({2, 2});
    Carve(square);
    EXPECT_EQ(Engine::Random::DrawCount(), 3u);
}

TEST_F(MazeGrid, AnExitBehindWallsGivesNoPathAndNoHang) {
    State s = State::Closed({4, 3});
    DestroyWalls(s, 4, 5);
    std::vector<int> weights;
    EXPECT_TRUE(Solve(s, 4, 7, &weights).empty());
    EXPECT_EQ(weights[5], 1);
    EXPECT_EQ(weights[7], -1);
    EXPECT_TRUE(Solve(s, 4, 99).empty()) << "a cell outside the grid";
    EXPECT_EQ(Solve(s, 5, 5), (std::vector<int>{5})) << "already there";
    // Carving cells that cannot all be reached stops instead of walking for ever: here the middle
    // cell of a row is taken as done already, so the walk cannot pass it.
    State apart = State::Closed({3, 1});
    apart.visited = {0, 1, 0};
    Carve(apart);
    EXPECT_FALSE(apart.visited[2]);
}
