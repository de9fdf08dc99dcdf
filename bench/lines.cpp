// Line drawing speed through the scene renderer at 1920×1080 on SDL's software renderer (what the
// headless backend draws with): 1000 of the neon painting's glowing lines of 200 points over the
// camera's clear colour.
// Each figure is a frame's time beside its ratio to one full-screen opaque copy timed in the same
// run ("ratio_to_copy"); the end of the run prints each figure beside its target.
//
//   drawing  the child draws: a new line over the thousand grows by a point every frame
//   still    nothing changed since the last frame
//   undo     the newest line goes away (one frame), then comes back (the next)
//   cold     every line drawn into a fresh picture (the first frame, or a resized window)
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/NeonLine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int W = 1920, H = 1080;
constexpr int LINES = 1000, POINTS = 200;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct Scene {
    std::unique_ptr<Engine::Platform::Backend> backend = Engine::Platform::CreateHeadless(W, H);
    std::vector<Engine::LineRenderer*> lines;
    std::shared_ptr<Engine::Texture2D> screenPicture;

    Scene() {
        auto* camGo = Engine::GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<Engine::Camera>();
        cam->orthographicSize = 5;  // 108 pixels per unit
        cam->backgroundColor = {0.05f, 0.04f, 0.12f, 1};
        // The picture the unit copy copies; the scene itself clears to a colour under the lines.
        screenPicture = Engine::Texture2D::Create(W, H, {20, 12, 60, 255});
        // The neon painting's own line: its width, glow and lit middle.
        Content::Templates::RegisterNeonLine();
        Engine::Random::InitState(3);
        for (int i = 0; i < LINES; ++i) {
            Engine::LineRenderer* line = NewLine({Engine::Random::value(), Engine::Random::value(), 1, 1}, i);
            line->SetPositions(Walk());
            lines.push_back(line);
        }
    }
    static Engine::LineRenderer* NewLine(Engine::Color colour, int order) {
        auto* line = Engine::Resources::Instantiate(Content::Templates::NEON_LINE_TEMPLATE)->GetComponent<Engine::LineRenderer>();
        line->material().SetColor("_Color", colour);
        line->sortingOrder = order;
        return line;
    }
    // A finger's path: steps of about 0.12 units (13 pixels) turning a little each time.
    static std::vector<Engine::Vector3> Walk() {
        std::vector<Engine::Vector3> points;
        Engine::Vector2 p{Engine::Random::Range(-8.0f, 8.0f), Engine::Random::Range(-4.5f, 4.5f)};
        float heading = Engine::Random::Range(0.0f, 6.28f);
        for (int k = 0; k < POINTS; ++k) {
            points.push_back({p.x, p.y, 0});
            heading += Engine::Random::Range(-0.4f, 0.4f);
            p += Engine::Vector2{std::cos(heading), std::sin(heading)} * 0.12f;
            if (p.x < -8.8f || p.x > 8.8f || p.y < -4.9f || p.y > 4.9f) heading += 3.14159f;
        }
        return points;
    }
    double Frame() {
        const auto t0 = Clock::now();
        Engine::Render::DrawFrame(backend->Renderer());
        return Seconds(t0, Clock::now());
    }
};
std::unique_ptr<Scene> g_Scene;
Scene& S() {
    if (!g_Scene) g_Scene = std::make_unique<Scene>();
    return *g_Scene;
}

// One full-screen opaque copy through the same renderer: the cheapest picture a frame can be.
double TimeCopy() {
    SDL_Renderer* r = S().backend->Renderer();
    SDL_Texture* tex = S().screenPicture->GetDeviceTexture(r);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    double best = 1e9;
    for (int i = 0; i < 20; ++i) {
        const auto t0 = Clock::now();
        SDL_RenderCopy(r, tex, nullptr, nullptr);
        best = std::min(best, Seconds(t0, Clock::now()));
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return best;
}

struct Figure {
    std::string name;
    double ms;
    double ratio;
    double target;  // ms; 0 for none
};
std::vector<Figure>& Figures() {
    static std::vector<Figure> f;
    return f;
}
void Record(benchmark::State& state, const std::string& name, double seconds, double target) {
    const double copy = TimeCopy();
    state.counters["frame_ms"] = seconds * 1000;
    state.counters["ratio_to_copy"] = seconds / copy;
    state.counters["copy_ms"] = copy * 1000;
    for (auto& f : Figures())
        if (f.name == name) {
            f = {name, seconds * 1000, seconds / copy, target};
            return;
        }
    Figures().push_back({name, seconds * 1000, seconds / copy, target});
}

void BM_Drawing(benchmark::State& state) {
    Scene& s = S();
    s.Frame();
    // New lines over the thousand, each started when the last has its 200 points, as strokes are.
    std::vector<Engine::LineRenderer*> strokes;
    std::vector<Engine::Vector3> path;
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        if (strokes.empty() || strokes.back()->positionCount() == POINTS) {
            state.PauseTiming();
            Engine::LineRenderer* line = Scene::NewLine({1, 0.4f, 0.6f, 1}, LINES + static_cast<int>(strokes.size()));
            strokes.push_back(line);
            path = Scene::Walk();
            state.ResumeTiming();
        }
        Engine::LineRenderer* line = strokes.back();
        line->AddPosition(path[static_cast<size_t>(line->positionCount())]);
        total += s.Frame();
        ++n;
    }
    for (auto* line : strokes) Engine::DestroyImmediate(line->gameObject());
    s.Frame();
    Record(state, "drawing: a new line grows by a point a frame", total / n, 4.0);
}

void BM_Still(benchmark::State& state) {
    Scene& s = S();
    s.Frame();
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        total += s.Frame();
        ++n;
    }
    Record(state, "still: nothing changed", total / n, 4.0);
}

void BM_UndoAndBack(benchmark::State& state) {
    Scene& s = S();
    s.Frame();
    Engine::GameObject* top = s.lines.back()->gameObject();
    for (int i = 0; i < 2; ++i) {  // the first undo after other changes keeps the picture under the top
        top->SetActive(!top->activeSelf());
        s.Frame();
    }
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        top->SetActive(!top->activeSelf());
        total += s.Frame();
        ++n;
    }
    top->SetActive(true);
    Record(state, "undo: the newest line goes or comes back", total / n, 0);
}

void BM_Cold(benchmark::State& state) {
    Scene& s = S();
    auto* cam = Engine::Camera::main();
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        // A view that moved by a pixel draws every line again.
        cam->transform()->SetPosition({n % 2 ? 0.0f : 0.01f, 0, -10});
        total += s.Frame();
        ++n;
    }
    cam->transform()->SetPosition({0, 0, -10});
    Record(state, "cold: every line drawn afresh", total / n, 0);
}

BENCHMARK(BM_Drawing)->Unit(benchmark::kMillisecond)->Iterations(400);
BENCHMARK(BM_Still)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_UndoAndBack)->Unit(benchmark::kMillisecond)->Iterations(40);
BENCHMARK(BM_Cold)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace

int main(int argc, char** argv) {
    Engine::EngineOptions options;
    const auto folder = std::filesystem::temp_directory_path() / "zelq-bench-lines";
    options.dataFolder = folder / "data";
    options.cacheFolder = folder / "cache";
    options.loadPreferences = false;
    Engine::Initialize(options);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n1000 lines of 200 points at %dx%d (software renderer); one full-screen copy is the unit\n", W, H);
    for (const auto& f : Figures()) {
        if (f.target > 0)
            std::printf("  %-46s %7.2f ms  %6.2f x copy   target < %.1f ms: %s\n", f.name.c_str(), f.ms, f.ratio, f.target,
                        f.ms < f.target ? "met" : "MISSED");
        else std::printf("  %-46s %7.2f ms  %6.2f x copy\n", f.name.c_str(), f.ms, f.ratio);
    }
    // The scene's objects and pictures go before the renderer they were drawn with.
    Engine::Shutdown();
    if (g_Scene) Engine::Render::ReleaseRenderer(g_Scene->backend->Renderer());
    g_Scene.reset();
    Engine::Platform::Quit();
    return 0;
}
