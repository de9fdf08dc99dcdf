// The maze's cells as scene objects: reuse, walls on both sides, the carving and solving against a
// plain reading of the rules, the corridor-only view, and the tracing judge with its bell.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/utils/Utils.h"
#include "games/GamesTest.h"
#include "games/maze/Block.h"
#include "games/maze/Cell.h"
#include "games/maze/CellsController.h"
#include "games/maze/MazeGenerator.h"
#include "games/maze/MazeRandomController.h"
#include "games/maze/PathFinder.h"

using Maze::Cell;
using Wall = Maze::Cell::Wall;

namespace {

constexpr const char* CELL_TEMPLATE = "Tests/MazeCell";

Engine::GameObject* BuildCell(Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("Cell", parent);
    auto* cell = go->AddComponent<Cell>();
    // The collider gives the pointer something to hit; the finger test depends on it.
    go->AddComponent<Engine::BoxCollider2D>();
    auto wall = [go](const char* name) { return Engine::GameObject::Create(name, go->transform()); };
    cell->m_LeftWall = wall("Left");
    cell->m_TopWall = wall("Top");
    cell->m_RightWall = wall("Right");
    cell->m_BottomWall = wall("Bottom");
    auto* floor = Engine::GameObject::Create("Floor", go->transform());
    cell->m_Square = floor->AddComponent<Engine::SpriteRenderer>();
    // The floor starts with zero alpha but a real colour, because lighting a cell changes the
    // alpha alone and the tracing test expects this same colour at full alpha.
    cell->m_Square->color = {1, 0.8f, 0.2f, 0};
    auto* post = Engine::GameObject::Create("Post", go->transform());
    // One post a cell, on its upper left corner, so the number of blocks equals the number of
    // cells.
    post->transform()->SetLocalPosition({-0.5f, 0.5f, 0});
    auto* block = post->AddComponent<Maze::Block>();
    block->m_SpriteRenderer = post->AddComponent<Engine::SpriteRenderer>();
    cell->m_Blocks.emplace_back(block);
    return go;
}

class MazeCells : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Clip("bell1", 0.25f);
        Engine::Resources::RegisterTemplate(CELL_TEMPLATE, BuildCell);
        OpenScene("Maze", [this] {
            auto* host = Engine::GameObject::Create("Maze");
            cells = host->AddComponent<Maze::CellsController>();
            auto* prefab = Engine::Resources::Instantiate(CELL_TEMPLATE);
            // The template cell is switched off so that it is not seen or pressed as a cell of the
            // maze.
            prefab->SetActive(false);
            cells->SetCellPrefab(prefab->GetComponent<Cell>());
            generator = host->AddComponent<Maze::MazeGenerator>();
            generator->m_CellsController = cells;
            finder = host->AddComponent<Maze::PathFinder>();
            finder->m_CellsController = cells;
            parent = Engine::GameObject::Create("Parent")->transform();
            // Off the origin, so that a layout which ignored the parent's position would give
            // wrong world coordinates in the layout test.
            parent->SetPosition({1, 0, 0});
        });
        Step();
    }
    // The carving as its rules read, on the scene's cells: neighbours without regard to walls,
    // a random unvisited one, and when stuck the oldest cell walked from.
    void CarveAsWritten(Engine::Vector2Int size) {
        cells->Instantiate(size.x * size.y);
        (*cells)[0]->Visited = true;
        // Cells that were walked from, oldest first. A visited cell that still has an unvisited
        // neighbour is either in here or is the current one.
        std::deque<Cell*> list;
        int position = 0;
        while (!cells->IsAllVisited()) {
            std::vector<Cell*> open;
            // Passing false counts neighbours behind standing walls too, which is needed because
            // an uncarved maze has nothing but walls.
            for (Cell* c : cells->GetNeighbours(position, size, false))
                if (!c->Visited) open.push_back(c);
            Cell* next;
            if (!open.empty()) {
                // The cell is queued only when the walk moves on from it, so a dead end is not
                // queued and a cell returned to is queued again if it still has a way on.
                list.push_back((*cells)[position]);
                // One random choice for each step forward. The order of `open` decides which cell
                // a given draw picks, so it matters for matching the generator.
                next = Zelq::Utils::GetRandomElement(open);
                cells->DestroyWalls(position, cells->IndexOf(next), size);
            } else {
                // Taken from the front, not the back, so this is a queue and not the usual
                // backtracking stack. It cannot be empty here: while unvisited cells remain, some
                // queued cell borders one of them.
                next = list.front();
                list.pop_front();
            }
            next->Visited = true;
            position = cells->IndexOf(next);
        }
        // The marks are cleared at the end, as GenerateMaze is also expected to leave them, since
        // solving and tracing use the same flag.
        cells->SetVisitedForAll(false);
    }
    // One string a cell in the order left, top, right, bottom, with 1 for a standing wall: "0111"
    // is open on the left only. The count is passed in because the pool may hold more cells than
    // the current maze.
    std::vector<std::string> Walls(int count) const {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) {
            std::string w;
            for (Wall k : {Wall::Left, Wall::Top, Wall::Right, Wall::Bottom}) w += (*cells)[i]->HasWall(k) ? '1' : '0';
            out.push_back(w);
        }
        return out;
    }

    // Filled by the scene builder in SetUp; the objects belong to the scene, so the fixture must
    // not delete them.
    Maze::CellsController* cells = nullptr;
    Maze::MazeGenerator* generator = nullptr;
    Maze::PathFinder* finder = nullptr;
    Engine::Transform* parent = nullptr;
};

}  // namespace

TEST_F(MazeCells, CellsAreMadeOnceReusedAndOnlyTheNeededOnesActive) {
    cells->Instantiate(12);
    ASSERT_EQ(cells->Count(), 12);
    Cell* first = (*cells)[0];
    // Asking for fewer cells keeps the twelve objects and switches off those from index 6 on.
    cells->Instantiate(6);
    EXPECT_EQ(cells->Count(), 12) << "nothing is made again";
    EXPECT_EQ((*cells)[0], first);
    EXPECT_TRUE((*cells)[5]->gameObject()->activeSelf());
    EXPECT_FALSE((*cells)[6]->gameObject()->activeSelf());
    EXPECT_EQ(cells->IndexOf((*cells)[5]), 5);
    EXPECT_EQ(cells->IndexOf(nullptr), -1);
    // Marks the six active cells and leaves the other six unvisited, so a check over the whole
    // pool would answer no.
    for (int i = 0; i < 6; ++i) (*cells)[i]->Visited = true;
    EXPECT_TRUE(cells->IsAllVisited()) << "inactive cells need no visit";
    (*cells)[2]->DestroyWall(Wall::Top);
    (*cells)[2]->SetColor({1, 0, 0, 1});
    // A refresh puts back the wall, the visit mark and the clear floor together, which is what
    // lets a used cell serve the next maze.
    cells->RefreshAll();
    EXPECT_TRUE((*cells)[2]->HasWall(Wall::Top));
    EXPECT_FALSE((*cells)[2]->Visited);
    EXPECT_EQ((*cells)[2]->Color(), (Engine::Color{1, 0, 0, 0})) << "the floor goes clear, its colour kept";
    // The blocks of the inactive cells are counted too, one from each of the twelve.
    EXPECT_EQ(cells->GetAllBlocks().size(), 12u);
    cells->Clear();
    EXPECT_EQ(cells->Count(), 0);
}

TEST_F(MazeCells, NeighboursAndSharedWallsFollowTheGrid) {
    // Index is row times 4 plus column, with rows counted upwards, so the cell above 5 is 9 and
    // the one below is 1.
    const Engine::Vector2Int size{4, 3};
    cells->Instantiate(12);
    auto indices = [&](int position, bool walls) {
        std::vector<int> out;
        for (Cell* c : cells->GetNeighbours(position, size, walls)) out.push_back(cells->IndexOf(c));
        return out;
    };
    // Cell 4 begins the middle row: 3 is next to it by number but lies at the far end of the row
    // below, so it must not appear.
    EXPECT_EQ(indices(4, false), (std::vector<int>{0, 5, 8}));
    EXPECT_EQ(indices(3, false), (std::vector<int>{2, 7}));
    EXPECT_EQ(indices(8, false), (std::vector<int>{4, 9}));
    cells->DestroyWalls(5, 4, size);  // on the left
    cells->DestroyWalls(5, 9, size);  // above
    cells->DestroyWalls(5, 6, size);  // on the right
    cells->DestroyWalls(5, 1, size);  // below
    EXPECT_EQ(Walls(12)[5], "0000");
    // Cell 4 is left of cell 5, so opening 5 on the left must open 4 on the right; the three lines
    // after it check the other shared sides in the same way.
    EXPECT_EQ(Walls(12)[4], "1101");
    EXPECT_EQ(Walls(12)[9], "1110");
    EXPECT_EQ(Walls(12)[6], "0111");
    EXPECT_EQ(Walls(12)[1], "1011");
    // With walls respected, a neighbour counts only through an open side; after the four openings
    // cell 5 reaches all of its neighbours.
    EXPECT_EQ(indices(5, true), (std::vector<int>{1, 4, 6, 9}));
    // One cell wide, the cell below is i - 1: its shared wall is the floor, not a side.
    cells->RefreshAll();
    cells->DestroyWalls(2, 1, {1, 3});
    EXPECT_EQ(Walls(3)[2], "1110");
    EXPECT_EQ(Walls(3)[1], "1011");
}

// The carving and solving run on plain data; they must give what the rules, read plainly on the
// cells, give: the same walls and the same draws, for many seeds and sizes.
TEST_F(MazeCells, CarvingAndSolvingMatchTheRulesAsWrittenOnTheCells) {
    const Engine::Vector2Int sizes[] = {{2, 2}, {4, 3}, {5, 4}, {1, 5}, {7, 6}};
    for (Engine::Vector2Int size : sizes)
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " seed " + std::to_string(seed));
            const int n = size.x * size.y;
            cells->RefreshAll();
            // Both carvings start from the same seed, so any difference in walls comes from the
            // rules and not from chance.
            Engine::Random::InitState(seed);
            CarveAsWritten(size);
            const auto expected = Walls(n);
            const uint64_t draws = Engine::Random::DrawCount();

            cells->RefreshAll();
            Engine::Random::InitState(seed);
            generator->GenerateMaze(size, parent);
            EXPECT_EQ(Walls(n), expected);
            // Equal draw counts mean the generator uses up as much randomness as the plain rules,
            // so whatever is drawn after a maze stays the same as well.
            EXPECT_EQ(Engine::Random::DrawCount(), draws);
            for (int i = 0; i < n; ++i) ASSERT_FALSE((*cells)[i]->Visited);

            // The solver: weights in discovery order never fall, and each path step is one further.
            const int entrance = size.x, exit = n - size.x - 1;
            // The way leads from the first cell of the second row to the last cell of the row
            // below the top: 4 to 7 in a 4 by 3 maze, and 1 to 3 in a 1 by 5 one.
            finder->CreatePath(entrance, exit, size, false);
            const auto& path = finder->Path();
            ASSERT_FALSE(path.empty());
            EXPECT_EQ(cells->IndexOf(path.front().Get()), entrance);
            EXPECT_EQ(cells->IndexOf(path.back().Get()), exit);
            // A cell's weight is its number of steps from the entrance, so the k-th cell on the
            // path must weigh exactly k.
            for (size_t k = 0; k < path.size(); ++k) EXPECT_EQ(finder->WeightOf(path[k].Get()), static_cast<int>(k));
            for (size_t k = 1; k < finder->m_CellWeights.size(); ++k)
                EXPECT_LE(finder->m_CellWeights[k - 1].second, finder->m_CellWeights[k].second);
            // The solver has to clear its visit marks, because tracing later reads the same flag
            // as "lit by the player".
            for (int i = 0; i < n; ++i) ASSERT_FALSE((*cells)[i]->Visited);
        }
}

TEST_F(MazeCells, CellsAreLaidOutRowByRowCentredOnTheParent) {
    // Width and height differ so that mixing them up would show. Cell 5, in row 1 and column 2,
    // belongs at x = 1 + 4 - 2 = 3 and y = 0.5.
    generator->m_CellSize = {2, 1};
    generator->GenerateMaze({3, 2}, parent);
    // Cell i * width + j at (2 j - 2, i - 0.5) from the parent at x = 1.
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j) {
            const Engine::Vector3 p = (*cells)[i * 3 + j]->transform()->position();
            EXPECT_FLOAT_EQ(p.x, 1 + 2.0f * static_cast<float>(j) - 2);
            EXPECT_FLOAT_EQ(p.y, static_cast<float>(i) - 0.5f);
            EXPECT_EQ((*cells)[i * 3 + j]->transform()->parent(), parent);
        }
}

TEST_F(MazeCells, TheCorridorOnlyViewShowsThePathWithWallsOpenOnlyAlongIt) {
    Engine::Random::InitState(9);
    const Engine::Vector2Int size{5, 4};
    generator->GenerateMaze(size, parent);
    finder->CreatePath(5, 14, size, true);
    const auto& path = finder->Path();
    std::map<int, int> step;
    // Maps a cell's index to its place on the path, so that membership and succession can both be
    // looked up below.
    for (size_t k = 0; k < path.size(); ++k) step[cells->IndexOf(path[k].Get())] = static_cast<int>(k);
    for (int i = 0; i < 20; ++i) {
        Cell* c = (*cells)[i];
        EXPECT_EQ(c->gameObject()->activeSelf(), step.count(i) == 1) << "cell " << i;
        if (!step.count(i)) continue;
        // A wall is open exactly where the next or the previous path cell is.
        const std::pair<Wall, int> sides[] = {
            {Wall::Left, i - 1}, {Wall::Top, i + 5}, {Wall::Right, i + 1}, {Wall::Bottom, i - 5}};
        for (auto [wall, other] : sides) {
            // Lying side by side is not enough: two path cells share an opening only when one
            // directly follows the other. The count test comes first, so the lookup does not
            // insert a missing cell, and the column tests stop cell 5 from being linked to cell 4
            // across the row ends.
            const bool linked = step.count(other) && std::abs(step[other] - step[i]) == 1 &&
                                !(wall == Wall::Left && i % 5 == 0) && !(wall == Wall::Right && i % 5 == 4);
            EXPECT_EQ(c->HasWall(wall), !linked) << "cell " << i;
        }
    }
    // The next maze brings every cell back.
    cells->RefreshAll();
    generator->GenerateMaze(size, parent);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE((*cells)[i]->gameObject()->activeSelf());
}

TEST_F(MazeCells, TracingLightsOnlyTheNextCellWithABellAndCompletesAtTheLast) {
    Engine::Random::InitState(4);
    const Engine::Vector2Int size{4, 3};
    generator->GenerateMaze(size, parent);
    finder->CreatePath(4, 7, size, true);
    // A copy, so the expected order stays fixed whatever the finder does with its own list while
    // the presses arrive.
    const auto path = finder->Path();
    ASSERT_GE(path.size(), 2u);
    int completed = 0;
    finder->OnPathCompleteByPlayer.AddListener([&] { ++completed; });
    // The press is raised on the shared event directly, which tests the judging of the order
    // without any pointer input.
    Cell::OnCellPress().Invoke(path[1].Get());
    EXPECT_FALSE(path[1]->Visited) << "ahead of the next cell";
    EXPECT_EQ(path[1]->Color().a, 0.0f);
    EXPECT_FALSE(Zelq::AudioController::IsSoundPlaying("bell1", Zelq::StreamGroup::FX));
    Cell::OnCellPress().Invoke(path[0].Get());
    EXPECT_TRUE(path[0]->Visited);
    EXPECT_EQ(path[0]->Color(), (Engine::Color{1, 0.8f, 0.2f, 1})) << "lit, its colour kept";
    EXPECT_TRUE(Zelq::AudioController::IsSoundPlaying("bell1", Zelq::StreamGroup::FX));
    Cell::OnCellPress().Invoke(path[0].Get());  // again: nothing new
    for (size_t k = 1; k < path.size(); ++k) {
        // Checked before each press, so completion cannot come earlier than the last cell.
        EXPECT_EQ(completed, 0);
        Cell::OnCellPress().Invoke(path[k].Get());
        EXPECT_TRUE(path[k]->Visited);
    }
    EXPECT_EQ(completed, 1);
    Cell::OnCellPress().Invoke(path[0].Get());
    EXPECT_EQ(completed, 2) << "a later press on an interactable cell raises it again";
}

TEST_F(MazeCells, AFingerEnteringACellReportsItWhileItIsInteractable) {
    cells->Instantiate(2);
    Cell* cell = (*cells)[1];
    cell->transform()->SetPosition({2, 1, 0});
    std::vector<Cell*> pressed;
    auto sub = Cell::OnCellPress().Subscribe([&](Cell* c) { pressed.push_back(c); });
    // The finger goes down away from the cell, so the report can only come from its moving in.
    Engine::Input::QueuePointerDown(0, Screen({-3, -3, 0}));
    Step();
    Engine::Input::QueuePointerMove(0, Screen({2, 1, 0}));
    Step();
    EXPECT_EQ(pressed, std::vector<Cell*>{cell});
    Engine::Input::QueuePointerUp(0, Screen({2, 1, 0}));
    Step();
    // From here the cell must stay silent: a full tap on it leaves the single earlier report as it
    // was.
    cell->Interactable = false;
    Tap({2, 1, 0});
    Step(2);
    EXPECT_EQ(pressed.size(), 1u);
}

TEST_F(MazeCells, ASavedRandomStateMakesTheSameMazeAgain) {
    auto* random = parent->gameObject()->AddComponent<Maze::MazeRandomController>();
    random->m_CustomSeed = 77;
    random->SetCustomSeed();
    // The state has to be saved after seeding and before the first maze draws from it, or
    // restoring it would resume somewhere in the middle.
    random->SaveInitialRandomState();
    generator->GenerateMaze({6, 5}, parent);
    const auto first = Walls(30);
    // The first maze's openings are closed again, so the second result depends on the restored
    // random state and not on walls already gone.
    cells->RefreshAll();
    random->SetInitialRandomState();
    generator->GenerateMaze({6, 5}, parent);
    EXPECT_EQ(Walls(30), first);
}
