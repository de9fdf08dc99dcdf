// Colouring engine speed. Every figure is printed as a ratio to a plain copy of the whole canvas
// timed in the same run ("ratio_to_copy"), because absolute times here are noisy.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "colouring/engine/canvas/CanvasShaders.h"
#include "colouring/engine/canvas/PageSaver.h"
#include "colouring/engine/canvas/RegionMap.h"
#include "colouring/engine/tools/BrushLibrary.h"
#include "colouring/engine/undo/SnapshotPool.h"
#include "engine/raster/Rasterizer.h"

namespace {
using namespace Engine::Raster;
constexpr int W = 2048, H = 1536;

// Left half one region; the right half a 7 by 7 grid, its first two cells one region (about 2%).
TexturePtr MakeRegionMap() {
    auto t = std::make_shared<Texture>(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Engine::Color32 c{10, 10, 10, 255};
            if (x >= W / 2) {
                int cx = (x - W / 2) * 7 / (W / 2), cy = y * 7 / H;
                if (cy == 0 && cx == 1) cx = 0;
                c = {static_cast<uint8_t>(40 + cx * 20), static_cast<uint8_t>(40 + cy * 20), 200, 255};
            }
            if (x % 147 < 3 && x > W / 2) c = {0, 0, 0, 0};  // lines
            t->pixels().At(x, y) = c;
        }
    return t;
}

struct Fixture {
    TexturePtr region = MakeRegionMap();
    std::shared_ptr<const Chromix::Canvas::RegionMap> map = Chromix::Canvas::RegionMap::For(*region);
    Texture canvas{W, H, {255, 255, 255, 255}};
    Texture copy{W, H};
    TexturePtr tip = Chromix::Tools::MakeRoundTip(100);
};
Fixture& F() {
    static Fixture f;
    return f;
}

double TimeCopy() {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        Copy(F().canvas, F().copy);
        benchmark::DoNotOptimize(F().copy.image().pixels.data());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

void Report(benchmark::State& state, double seconds, int iterations) {
    state.counters["ratio_to_copy"] = (seconds / iterations) / TimeCopy();
}

void RegionFill(benchmark::State& state, float u, float v) {
    Material m(Chromix::Canvas::Shaders::Swatch({.region = true}));
    m.SetTexture(Chromix::Canvas::Shaders::REGION_TEX, F().region);
    m.SetFloat(Chromix::Canvas::Shaders::ORIGIN_X, u);
    m.SetFloat(Chromix::Canvas::Shaders::ORIGIN_Y, v);
    Quad q = Quad::Rotated({W / 2.0f, H / 2.0f}, {static_cast<float>(W), static_cast<float>(H)}, 0);
    for (int i = 0; i < 4; ++i) q.uv2[i] = {q.uv[i].x, q.uv[i].y};
    for (auto& c : q.color) c = {0.2f, 0.6f, 0.9f, 1};
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        DrawQuad(F().canvas, q, m);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    Report(state, total, n);
}
void BM_RegionFillHalfPage(benchmark::State& s) { RegionFill(s, 0.25f, 0.5f); }
void BM_RegionFillTwoPercent(benchmark::State& s) { RegionFill(s, 0.55f, 0.05f); }

void BM_RegionSwatchRadius50(benchmark::State& state) {
    Material m(Chromix::Canvas::Shaders::Swatch({.region = true}));
    m.SetMainTexture(F().tip);
    m.SetTexture(Chromix::Canvas::Shaders::REGION_TEX, F().region);
    m.SetFloat(Chromix::Canvas::Shaders::ORIGIN_X, 0.25f);
    m.SetFloat(Chromix::Canvas::Shaders::ORIGIN_Y, 0.5f);
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const Engine::Vector2 c{400.0f + static_cast<float>(n % 200), 700};
        Quad q = Quad::Rotated(c, {100, 100}, 0);
        for (int i = 0; i < 4; ++i) q.uv2[i] = {q.position[i].x / W, q.position[i].y / H};
        for (auto& col : q.color) col = {0.9f, 0.2f, 0.3f, 1};
        auto t0 = std::chrono::steady_clock::now();
        DrawQuad(F().canvas, q, m);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++n;
    }
    Report(state, total, n);
    state.counters["stroke_sample_50_ms"] = total / n * 50 * 1000;
}

// The gesture-end save against bare TurboJPEG on the same pixels; and what the frame pays.
void BM_GestureEndSave(benchmark::State& state) {
    auto pixels = std::make_shared<Engine::Image>(F().canvas.image());
    const auto dir = std::filesystem::temp_directory_path() / "zelq-bench-save";
    std::filesystem::create_directories(dir);
    Chromix::Canvas::PageSaver::Job job{pixels, dir / "page.jpg", dir / "icon.jpg", 256, 256};
    double ours = 0, bare = 0, frame = 0;
    int n = 0;
    tjhandle tj = tjInitCompress();
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        auto buffer = std::make_shared<Engine::Image>(W, H);  // what the frame does: one copy
        std::memcpy(buffer->pixels.data(), F().canvas.image().pixels.data(), buffer->pixels.size() * 4);
        auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Chromix::Canvas::PageSaver::Write(job));
        auto t2 = std::chrono::steady_clock::now();
        unsigned char* out = nullptr;
        unsigned long size = 0;
        tjCompress2(tj, reinterpret_cast<const unsigned char*>(pixels->pixels.data()), W, 0, H, TJPF_RGBX, &out, &size, TJSAMP_420, 100, TJFLAG_BOTTOMUP);
        tjFree(out);
        auto t3 = std::chrono::steady_clock::now();
        frame += std::chrono::duration<double>(t1 - t0).count();
        ours += std::chrono::duration<double>(t2 - t1).count();
        bare += std::chrono::duration<double>(t3 - t2).count();
        ++n;
    }
    tjDestroy(tj);
    state.counters["ratio_to_bare_turbojpeg"] = ours / bare;
    state.counters["frame_cost_ms"] = frame / n * 1000;
    Report(state, frame, n);
}

void BM_UndoMemoryAndSpeed(benchmark::State& state) {
    auto canvas = std::make_shared<Texture>(W, H, Engine::Color32{255, 255, 255, 255});
    double undoTime = 0;
    double ratio = 0;
    for (auto _ : state) {
        Chromix::Canvas::SnapshotPool pool;
        pool.Init(10, canvas);
        pool.MakeSnapshot();
        pool.CopyPendingSnapshots();
        Material m(Chromix::Canvas::Shaders::Swatch({}));
        m.SetMainTexture(F().tip);
        Chromix::Canvas::SnapshotData* before = nullptr;
        for (int g = 0; g < 9; ++g) {  // nine ordinary strokes of 40 swatches
            before = pool.GetCurrentSnapshotData();
            for (int i = 0; i < 40; ++i) DrawQuad(*canvas, Quad::Rotated({200.0f + i * 20.0f, 200.0f + g * 120.0f}, {100, 100}, 0), m);
            pool.MakeSnapshot();
            pool.CopyPendingSnapshots();
        }
        ratio = static_cast<double>(pool.MemoryBytes()) / (10.0 * W * H * 4);
        auto t0 = std::chrono::steady_clock::now();
        pool.Undo(before);
        undoTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["memory_of_10_full_copies"] = ratio;
    state.counters["undo_ms"] = undoTime * 1000;
    state.counters["ratio_to_copy"] = undoTime / TimeCopy();
}

BENCHMARK(BM_RegionFillHalfPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionFillTwoPercent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionSwatchRadius50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GestureEndSave)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_UndoMemoryAndSpeed)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace

BENCHMARK_MAIN();
