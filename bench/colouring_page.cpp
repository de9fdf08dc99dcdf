// The colouring page's frame while a finger paints: the real painter scene at 1920x1080 on the
// headless backend, a scripted stroke of two seconds (120 frames of 1/60 s) across one large
// region of a 2048 by 1536 page with each tool at its biggest size, and the main thread's time of
// every frame (input, the brush's filters, the swatches into the paint, the screen pass, the view's
// copy and upload, and the interface and the page drawn). The figure is the worst and the median
// frame over the strokes of the biggest brush (the spray at the largest size); the other tools are
// printed beside it.
//
// Two runs of the same script: with the software renderer, which redraws the whole window on the
// CPU each frame (a windowed program hands that to the graphics card), and without a renderer, the
// program's own work.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/configs/PageConfig.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/engine/tools/LineConfig.h"
#include "colouring/tools/ToolBrushes.h"
#include "colouring/tools/ToolController.h"
#include "content/ContentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Backend.h"
#include "engine/render/Texture2D.h"

namespace {
using Clock = std::chrono::steady_clock;
using Tool = ToolController::Tool;
constexpr int PAGE_W = 2048, PAGE_H = 1536, FRAMES = 120;
constexpr float FRAME = 1.0f / 60.0f;

// A page with one big region in the middle (most of the page) and a frame of smaller ones around.
std::shared_ptr<Chromix::Canvas::Configs::ColoringPageConfig> BenchPage() {
    auto page = std::make_shared<Chromix::Canvas::Configs::ColoringPageConfig>();
    page->name = page->UniqueId = "BenchPage";
    page->outlineTexture = std::make_shared<Engine::Raster::Texture>(PAGE_W, PAGE_H, Engine::Color32{0, 0, 0, 0});
    page->regionTexture = std::make_shared<Engine::Raster::Texture>(PAGE_W, PAGE_H);
    for (int y = 0; y < PAGE_H; ++y)
        for (int x = 0; x < PAGE_W; ++x) {
            const bool inner = x > 160 && x < PAGE_W - 160 && y > 160 && y < PAGE_H - 160;
            const bool line = (x > 152 && x < 168) || (x > PAGE_W - 168 && x < PAGE_W - 152) || (y > 152 && y < 168) ||
                              (y > PAGE_H - 168 && y < PAGE_H - 152);
            Engine::Color32 label =
                inner ? Engine::Color32{200, 60, 60, 255}
                      : Engine::Color32{static_cast<uint8_t>(x / 256 * 20), 90, static_cast<uint8_t>(y / 256 * 30), 255};
            if (line) {
                label = {0, 0, 0, 0};
                page->outlineTexture->pixels().At(x, y) = {46, 42, 58, 255};
            }
            page->regionTexture->pixels().At(x, y) = label;
        }
    return page;
}

struct Frames {
    std::vector<double> ms;
    [[nodiscard]] double Worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    [[nodiscard]] double Median() const {
        if (ms.empty()) return 0;
        std::vector<double> s = ms;
        std::sort(s.begin(), s.end());
        return s[s.size() / 2];
    }
};

template <class T>
T* Find() {
    for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto found = root->GetComponentsInChildren<T>(true); !found.empty()) return found.front();
    return nullptr;
}

// Opens the painter on the bench page and strokes with `tool` at the largest size for two seconds:
// a wave from left to right over the middle region. Returns each frame's time.
Frames Stroke(Tool tool, bool withRenderer) {
    // A fresh program each time, as the program starts: the Android build it reports by default.
    Engine::Shutdown();
    const auto data = std::filesystem::temp_directory_path() / "zelq-bench-colouring-page";
    std::filesystem::remove_all(data);
    Engine::EngineOptions options;
    options.dataFolder = data / "data";
    options.cacheFolder = data / "cache";
    options.resourcesFolder = ZELQ_RESOURCES_DIR;
    options.screenWidth = 1920;
    options.screenHeight = 1080;
    Engine::Initialize(options);
    Engine::Log::SetPrintToStderr(false);
    std::unique_ptr<Engine::Platform::Backend> backend;
    if (withRenderer) backend = Engine::Platform::CreateHeadless(1920, 1080);
    Content::RegisterScenes();
    Content::RegisterTemplates();
    Chromix::Canvas::AppData::SelectedPageConfig() = BenchPage();
    Engine::SceneManager::LoadSceneImmediate("Painter");
    for (int i = 0; i < 10; ++i) Engine::Frame::Run(FRAME);
    auto* line = Find<Chromix::Tools::LineConfig>();
    auto* brushes = Find<ToolBrushes>();
    auto* screen = Find<Chromix::Controllers::ScreenCameraController>();
    auto* canvas = Find<Chromix::Controllers::CanvasController>();
    Frames out;
    if (!line || !brushes || !screen || !canvas) {
        std::fprintf(stderr, "colouring page bench: the painter scene is missing its parts\n");
        return out;
    }
    line->Brush = brushes->Get(tool);
    line->Scale = 2.0f;  // the size slider's largest
    line->Color()->SetColor({0.2f, 0.5f, 0.9f, 1});
    auto toScreen = [&](float px, float py) {
        const Engine::Vector2 c = canvas->Position();
        const auto s = screen->Camera().WorldToScreenPoint({px - canvas->Width / 2 + c.x, py - canvas->Height / 2 + c.y, 0});
        return Engine::Vector2{s.x, s.y};
    };
    for (int f = 0; f <= FRAMES; ++f) {
        const float t = static_cast<float>(f) / FRAMES;
        const Engine::Vector2 at = toScreen(300 + t * (PAGE_W - 600), PAGE_H / 2 + 420 * std::sin(t * 6.2832f * 1.5f));
        if (f == 0) Engine::Input::QueuePointerDown(0, at);
        else if (f == FRAMES) Engine::Input::QueuePointerUp(0, at);
        else Engine::Input::QueuePointerMove(0, at);
        const auto t0 = Clock::now();
        Engine::Frame::Run(FRAME);
        out.ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    for (int i = 0; i < 30; ++i) Engine::Frame::Run(FRAME);  // the gesture's end: its snapshot and save
    canvas->WaitForSaves();
    Engine::SceneManager::LoadSceneImmediate("InitScene");
    Engine::Frame::Run(FRAME);
    if (backend)
        if (auto* r = backend->Renderer()) Engine::Render::ReleaseRenderer(r);
    return out;
}

struct Result {
    Tool tool;
    Frames drawn, own;
};
std::vector<Result>& Results() {
    static std::vector<Result> results;
    return results;
}

void BM_PageStrokeAllTools(benchmark::State& state) {
    for (auto _ : state) {
        Results().clear();
        for (int i = 0; i < ToolController::TOOL_COUNT; ++i) {
            const auto tool = static_cast<Tool>(i);
            Results().push_back({tool, Stroke(tool, true), Stroke(tool, false)});
        }
    }
    for (const auto& r : Results())
        if (r.tool == Tool::Spray) {
            state.counters["worst_ms"] = r.own.Worst();
            state.counters["median_ms"] = r.own.Median();
            state.counters["worst_drawn_ms"] = r.drawn.Worst();
            state.counters["median_drawn_ms"] = r.drawn.Median();
        }
}
BENCHMARK(BM_PageStrokeAllTools)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nColouring page at 1920x1080, a 2 s stroke at the largest size (%d frames), main-thread ms per frame\n",
                FRAMES);
    std::printf("  %-14s %12s %12s %16s %16s\n", "tool", "worst", "median", "worst (drawn)", "median (drawn)");
    for (const auto& r : Results())
        std::printf("  %-14s %12.3f %12.3f %16.3f %16.3f%s\n", ToolName(r.tool), r.own.Worst(), r.own.Median(), r.drawn.Worst(),
                    r.drawn.Median(), r.tool == Tool::Spray ? "   <- the biggest brush; target: worst < 4" : "");
    std::printf("  (drawn: with the software renderer redrawing the whole window on the CPU every frame)\n");
    Engine::Shutdown();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "zelq-bench-colouring-page");
    return 0;
}
