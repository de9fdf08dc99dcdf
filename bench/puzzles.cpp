// The puzzle games' pixel and grid work, and the figures they have to meet:
//   cut      a 4 x 4 jigsaw of a 1920 x 1080 picture: every mask, piece and silhouette (with
//            their textures), with the game's knob                                  < 50 ms
//   maze     a 40 x 40 maze carved and solved from the entrance to the exit          < 1 ms
// and, for the record, the same through the scene objects: the cutter laying out pieces with their
// sprites and colliders, and the maze on 1600 cell objects with their walls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/PuzzleArt.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "games/maze/Cell.h"
#include "games/maze/CellsController.h"
#include "games/maze/MazeGenerator.h"
#include "games/maze/MazeGrid.h"
#include "games/maze/PathFinder.h"
#include "games/puzzle/PieceCutting.h"
#include "games/puzzle/PuzzleController.h"
#include "games/puzzle/PuzzlePart.h"
#include "shell/playkit/drag/DragNDrop2D.h"

#include "Figures.h"

namespace {

// PIECES and MAZE count along one side: 4 gives 16 pieces and 40 gives 1600 cells.
constexpr int W = 1920, H = 1080, PIECES = 4, MAZE = 40;

// Takes the seconds summed over a benchmark's passes and gives the seconds of one pass; callers
// multiply by 1000 for milliseconds. It belongs after the state loop, when the iteration count is
// complete.
double Mean(benchmark::State& state, double total) { return total / static_cast<double>(state.iterations()); }
using Clock = std::chrono::steady_clock;

// A colourful picture: bands and a gradient, opaque.
Engine::Image Picture() {
    Engine::Image img(W, H);
    // Red follows x and green follows y, both ending at 254 (1919 * 255 / 1920 rounds down). Blue
    // switches every 40 columns: x = 39 gives 0, x = 40 gives 200, x = 80 gives 0 again.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            img.At(x, y) = {static_cast<uint8_t>(x * 255 / W), static_cast<uint8_t>(y * 255 / H),
                            static_cast<uint8_t>((x / 40) % 2 * 200), 255};
    return img;
}

// The benchmarks here time themselves with Clock and sum into total, because the library's own
// time for a pass also covers the set-up and clean-up around the measured work.
void BM_CutJigsaw4x4(benchmark::State& state) {
    const Engine::Image picture = Picture();
    const PuzzleCutting::Knob knob = PuzzleCutting::MakeKnob(Content::Scenes::DrawPuzzleKnob());
    double total = 0;
    for (auto _ : state) {
        // Seeding again before each pass restarts the random sequence, so the passes cut from the
        // same draws and their mean is not blurred by different shapes.
        Engine::Random::InitState(1);
        const auto t0 = Clock::now();
        const auto edges = PuzzleCutting::DrawEdges(PIECES, PIECES);
        std::vector<std::shared_ptr<Engine::Texture2D>> textures;
        for (int i = 0; i < PIECES; ++i)
            for (int j = 0; j < PIECES; ++j) {
                // The edges lie flat, i * PIECES + j, while Cut takes j before i: i = 1, j = 2
                // reads edges[6] and passes 2, 1. Swapping one without the other would pair a mask
                // with another piece's part of the picture.
                const auto mask = PuzzleCutting::BuildMask(edges[static_cast<size_t>(i * PIECES + j)], knob);
                auto cut = PuzzleCutting::Cut(picture, mask, j, i, PIECES, PIECES);
                textures.push_back(Engine::Texture2D::Create(std::move(cut.piece)));
                textures.push_back(Engine::Texture2D::Create(std::move(cut.silhouette)));
            }
        benchmark::DoNotOptimize(textures.data());
        // The clock is read while the 32 textures are still held, so making them is counted and
        // releasing them at the end of the pass is not.
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    BenchFigures::Record("4x4 jigsaw of 1920x1080: masks, pieces, silhouettes", Mean(state, total) * 1000, "ms", 50);
}

// The cutter in a scene: pieces from the template with their sprites, silhouettes and colliders.
void BM_CutJigsawInTheScene(benchmark::State& state) {
    Engine::Resources::RegisterTemplate("Bench/PuzzlePart", [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("PuzzlePart", parent);
        go->AddComponent<Engine::SpriteRenderer>();
        go->AddComponent<PlayIC::DragNDrop2D>();
        go->AddComponent<PuzzlePart>();
        return go;
    });
    const auto picture = Engine::Texture2D::Create(Picture());
    const auto knob = Engine::Texture2D::Create(Content::Scenes::DrawPuzzleKnob());
    double total = 0;
    // The clean-up below destroys every root of the active scene, so the benchmark works in a
    // scene of its own.
    Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("Bench cut"));
    for (auto _ : state) {
        auto* prefab = Engine::Resources::Instantiate("Bench/PuzzlePart");
        // This instance is only the pattern handed to the cutter, not a piece on the board, so it
        // is switched off.
        prefab->SetActive(false);
        auto* board = Engine::GameObject::Create("Board")->AddComponent<Engine::SpriteRenderer>();
        auto* cutter = Engine::GameObject::Create("Puzzle")->AddComponent<PuzzleController>();
        cutter->m_mainPictureSP = board;
        cutter->m_subElement = knob;
        cutter->m_puzzlePartPrefab = prefab->GetComponent<PuzzlePart>();
        Engine::Random::InitState(1);
        const auto t0 = Clock::now();
        cutter->InitPuzzle(PIECES, PIECES, picture);
        total += std::chrono::duration<double>(Clock::now() - t0).count();
        // Runs after the time is taken. The board, the cutter and the pattern go too, which is why
        // each pass makes them anew.
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) Engine::DestroyImmediate(root);
    }
    state.counters["ms"] = Mean(state, total) * 1000;  // for the record: no target
}

void BM_Maze40x40(benchmark::State& state) {
    double total = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        // A new seed for each pass averages over different mazes; starting from 1 on each call
        // keeps the series the same from run to run.
        Engine::Random::InitState(seed++);
        const auto t0 = Clock::now();
        auto maze = Maze::Grid::State::Closed({MAZE, MAZE});
        Maze::Grid::Carve(maze);
        // Carving and solving share the visited flags in this state. They go back to 0 in between,
        // so that the solver does not take the carver's marks for its own.
        std::fill(maze.visited.begin(), maze.visited.end(), 0);
        const auto path = Maze::Grid::Solve(maze, MAZE, MAZE * MAZE - MAZE - 1);
        benchmark::DoNotOptimize(path.data());
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    BenchFigures::Record("40x40 maze carved and solved", Mean(state, total) * 1000, "ms", 1);
}

// The maze on its cell objects: reading and writing 6400 wall objects around the same work.
void BM_Maze40x40InTheScene(benchmark::State& state) {
    Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("Bench maze"));
    Engine::Resources::RegisterTemplate("Bench/Cell", [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Cell", parent);
        auto* cell = go->AddComponent<Maze::Cell>();
        go->AddComponent<Engine::BoxCollider2D>();
        // Each wall is a child of its cell's object, so a cell brings four walls and a floor with
        // it, six objects in all.
        auto wall = [go](const char* name) {
            auto* w = Engine::GameObject::Create(name, go->transform());
            w->AddComponent<Engine::SpriteRenderer>();
            return w;
        };
        cell->m_LeftWall = wall("Left");
        cell->m_TopWall = wall("Top");
        cell->m_RightWall = wall("Right");
        cell->m_BottomWall = wall("Bottom");
        cell->m_Square = Engine::GameObject::Create("Floor", go->transform())->AddComponent<Engine::SpriteRenderer>();
        return go;
    });
    auto* host = Engine::GameObject::Create("Maze");
    auto* cells = host->AddComponent<Maze::CellsController>();
    auto* prefab = Engine::Resources::Instantiate("Bench/Cell");
    prefab->SetActive(false);
    cells->SetCellPrefab(prefab->GetComponent<Maze::Cell>());
    auto* generator = host->AddComponent<Maze::MazeGenerator>();
    // The generator and the finder get the same controller, so the path is sought through the
    // cells that were just carved.
    generator->m_CellsController = cells;
    auto* finder = host->AddComponent<Maze::PathFinder>();
    finder->m_CellsController = cells;
    auto* parent = Engine::GameObject::Create("Parent")->transform();
    // The cells are spawned once, after the prefab is set and outside the timing; the passes below
    // reuse them.
    generator->SpawnCells(MAZE, MAZE, parent);
    double total = 0;
    uint32_t seed = 1;
    for (auto _ : state) {
        // Readies the reused cells for another maze before the clock starts, so this work is not
        // part of the figure.
        cells->RefreshAll();
        Engine::Random::InitState(seed++);
        const auto t0 = Clock::now();
        generator->GenerateMaze({MAZE, MAZE}, parent);
        finder->CreatePath(MAZE, MAZE * MAZE - MAZE - 1, {MAZE, MAZE}, false);
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["ms"] = Mean(state, total) * 1000;  // for the record: no target
}

// A fixed count makes the library call each function once. Left to find a count itself, it would
// call the function again with growing counts, and each call would record its figure anew.
BENCHMARK(BM_CutJigsaw4x4)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CutJigsawInTheScene)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Maze40x40)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_Maze40x40InTheScene)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    Engine::EngineOptions options;
    const auto folder = std::filesystem::temp_directory_path() / "zelq-bench-puzzles";
    options.dataFolder = folder / "data";
    options.cacheFolder = folder / "cache";
    // The folder has the same name on every run, so preferences are not loaded and cannot carry
    // over from an earlier one.
    options.loadPreferences = false;
    Engine::Initialize(options);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The figures are recorded while the benchmarks run, so the table can only be printed after
    // them.
    BenchFigures::Print("Puzzle games figures and targets", 56);
    Engine::Shutdown();
    return 0;
}
