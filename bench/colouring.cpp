// Colouring engine speed. Every figure is a ratio to a plain copy of the whole 2048 by 1536 canvas
// timed in the same run ("ratio_to_copy"), because absolute times here are noisy; the end of the
// run prints each figure beside its target.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "colouring/engine/canvas/CanvasShaders.h"
#include "colouring/engine/canvas/PageSaver.h"
#include "colouring/engine/canvas/RegionMap.h"
#include "colouring/engine/configs/PageConfig.h"
#include "colouring/engine/tools/BrushLibrary.h"
#include "colouring/engine/undo/SnapshotPool.h"
#include "engine/raster/Rasterizer.h"
#include "Figures.h"

namespace {
using namespace Engine::Raster;
using Clock = std::chrono::steady_clock;
constexpr int W = 2048, H = 1536;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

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

// A canvas already full of paint: every tile different, none of one colour.
void PaintEverywhere(Texture& t) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            t.pixels().At(x, y) = {static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 3 + (x >> 4)),
                                   static_cast<uint8_t>((x ^ y) & 255), 255};
    t.MarkAllChanged();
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
        auto t0 = Clock::now();
        Copy(F().canvas, F().copy);
        benchmark::DoNotOptimize(F().copy.image().pixels.data());
        best = std::min(best, Seconds(t0, Clock::now()));
    }
    return best;
}

using BenchFigures::Record;

Material RegionMaterial(float u, float v, bool withTip) {
    Material m(Chromix::Canvas::Shaders::Swatch({.region = true}));
    if (withTip) m.SetMainTexture(F().tip);
    m.SetTexture(Chromix::Canvas::Shaders::REGION_TEX, F().region);
    m.SetFloat(Chromix::Canvas::Shaders::ORIGIN_X, u);
    m.SetFloat(Chromix::Canvas::Shaders::ORIGIN_Y, v);
    return m;
}

// The cat test page's region map (tools/pages), when the resources are built.
TexturePtr CatRegions() {
    static TexturePtr t = Chromix::Canvas::Configs::LoadTextureFile(std::filesystem::path(ZELQ_RESOURCES_DIR) /
                                                                    "GamePictures/Pages/Animals/Cat/Regions.png");
    return t;
}

// A swatch as the renderer makes it: canvas coordinates in the second set.
Quad SwatchQuad(Engine::Vector2 centre, Engine::Vector2 size, Engine::Color colour) {
    Quad q = Quad::Rotated(centre, size, 0);
    for (int i = 0; i < 4; ++i) q.uv2[i] = {q.position[i].x / W, q.position[i].y / H};
    for (auto& c : q.color) c = colour;
    return q;
}

void RegionFill(benchmark::State& state, float u, float v, const std::string& name, double target) {
    Material m = RegionMaterial(u, v, false);
    const Quad q = SwatchQuad({W / 2.0f, H / 2.0f}, {static_cast<float>(W), static_cast<float>(H)}, {0.2f, 0.6f, 0.9f, 1});
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        DrawQuad(F().canvas, q, m);
        total += Seconds(t0, Clock::now());
        ++n;
    }
    Record(state, "ratio_to_copy", name, total / n / TimeCopy(), "x copy", target);
}
void BM_RegionFillHalfPage(benchmark::State& s) { RegionFill(s, 0.25f, 0.5f, "bucket fill, region of half the page", 1.0); }
void BM_RegionFillTwoPercent(benchmark::State& s) { RegionFill(s, 0.55f, 0.05f, "bucket fill, region of 2% of the page", 0.1); }

// The bucket on the cat page's body (about a fifth of the page), for a real page's runs.
void BM_CatPageBodyFill(benchmark::State& state) {
    auto regions = CatRegions();
    if (!regions || regions->width() != W || regions->height() != H) {
        state.SkipWithError("the test pages are not generated");
        return;
    }
    Material m(Chromix::Canvas::Shaders::Swatch({.region = true}));
    m.SetTexture(Chromix::Canvas::Shaders::REGION_TEX, regions);
    m.SetFloat(Chromix::Canvas::Shaders::ORIGIN_X, 0.5f);
    m.SetFloat(Chromix::Canvas::Shaders::ORIGIN_Y, 200.0f / H);
    const Quad q = SwatchQuad({W / 2.0f, H / 2.0f}, {static_cast<float>(W), static_cast<float>(H)}, {0.2f, 0.5f, 0.9f, 1});
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        DrawQuad(F().canvas, q, m);
        total += Seconds(t0, Clock::now());
        ++n;
    }
    Record(state, "ratio_to_copy", "bucket fill, the cat page's body", total / n / TimeCopy(), "x copy", 1.0);
}

void BM_RegionSwatchRadius50(benchmark::State& state) {
    Material m = RegionMaterial(0.25f, 0.5f, true);
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        // Sub-pixel positions as a stroke gives them.
        const Quad q = SwatchQuad({400.0f + static_cast<float>(n % 200) * 1.37f, 700.0f + static_cast<float>(n % 7) * 0.31f},
                                  {100, 100}, {0.9f, 0.2f, 0.3f, 1});
        auto t0 = Clock::now();
        DrawQuad(F().canvas, q, m);
        total += Seconds(t0, Clock::now());
        ++n;
    }
    Record(state, "ratio_to_copy", "region-clipped round swatch, radius 50", total / n / TimeCopy(), "x copy", 0.05);
    state.counters["stroke_sample_50_ms"] = total / n * 50 * 1000;
}

// Nine ordinary strokes of 40 swatches each, on `canvas`, one per call.
void DrawStroke(Texture& canvas, int g) {
    Material m(Chromix::Canvas::Shaders::Swatch({}));
    m.SetMainTexture(F().tip);
    for (int i = 0; i < 40; ++i)
        DrawQuad(canvas,
                 SwatchQuad({200.0f + static_cast<float>(i) * 20.0f, 200.0f + static_cast<float>(g) * 120.0f}, {100, 100},
                            {0.1f * static_cast<float>(g), 0.5f, 0.8f, 1}),
                 m);
}

// The gesture-end save: the worker's encode and writes against bare TurboJPEG on the same pixels,
// and the main thread's part (the copy of what the stroke changed) after an ordinary stroke.
void BM_GestureEndSave(benchmark::State& state) {
    Texture paint(W, H);
    PaintEverywhere(paint);
    paint.EnableTileTracking(Chromix::Canvas::SnapshotPool::TILE_SIZE);
    const auto dir = std::filesystem::temp_directory_path() / "zelq-bench-save";
    std::filesystem::create_directories(dir);
    const Chromix::Canvas::PageSaver::Paths paths{dir / "page.jpg", dir / "icon.jpg", 256, 256};
    Chromix::Canvas::PageSaver saver;
    saver.Save(paint, W, H, paths);  // both buffers hold the page once, as after the first strokes
    saver.WaitIdle();
    saver.Save(paint, W, H, paths);
    saver.WaitIdle();
    Engine::Raster::JpegEncoder encoder;
    Engine::Image icon;
    double ours = 0, withFiles = 0, bare = 0, frame = 0;
    int n = 0;
    tjhandle tj = tjInitCompress();
    for (auto _ : state) {
        DrawStroke(paint, n % 9);
        auto t0 = Clock::now();
        auto copy = saver.Save(paint, W, H, paths);
        auto t1 = Clock::now();
        saver.WaitIdle();
        auto t2 = Clock::now();
        // What the save computes: the page JPEG and the icon (box filter and its JPEG).
        benchmark::DoNotOptimize(encoder.Encode(*copy, 100).size());
        if (icon.width != 256) icon = Engine::Image(256, 256);
        Engine::Raster::BoxDownscale(*copy, icon);
        benchmark::DoNotOptimize(encoder.Encode(icon, 100).size());
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(Chromix::Canvas::PageSaver::Write(encoder, *copy, paths, icon));
        auto t3b = Clock::now();
        unsigned char* out = nullptr;
        unsigned long size = 0;
        tjCompress2(tj, reinterpret_cast<const unsigned char*>(copy->pixels.data()), W, 0, H, TJPF_RGBX, &out, &size, TJSAMP_420,
                    100, TJFLAG_BOTTOMUP);
        tjFree(out);
        auto t4 = Clock::now();
        frame += Seconds(t0, t1);
        ours += Seconds(t2, t3);
        withFiles += Seconds(t3, t3b);
        bare += Seconds(t3b, t4);
        ++n;
    }
    tjDestroy(tj);
    Record(state, "ratio_to_bare_turbojpeg", "gesture-end save: page JPEG q100 + icon, vs bare TurboJPEG", ours / bare, "x bare",
           1.3);
    // Informational: the same with both files written (temporary file, then rename); disk-bound.
    state.counters["with_files_ratio_to_bare"] = withFiles / bare;
    state.counters["bare_turbojpeg_ms"] = bare / n * 1000;
    Record(state, "frame_cost_ms", "gesture-end save, main-thread part", frame / n * 1000, "ms", 2.0);
}

void BM_UndoMemoryAndSpeed(benchmark::State& state) {
    auto canvas = std::make_shared<Texture>(W, H);
    double undoTime = 0, redoTime = 0, ratio = 0, snapshotTime = 0;
    for (auto _ : state) {
        PaintEverywhere(*canvas);
        Chromix::Canvas::SnapshotPool pool;
        pool.Init(10, canvas);
        pool.MakeSnapshot();
        pool.CopyPendingSnapshots();
        Chromix::Canvas::SnapshotData* before = nullptr;
        Chromix::Canvas::SnapshotData* after = nullptr;
        for (int g = 0; g < 9; ++g) {
            before = pool.GetCurrentSnapshotData();
            DrawStroke(*canvas, g);
            after = pool.MakeSnapshot();
            auto s0 = Clock::now();
            pool.CopyPendingSnapshots();
            snapshotTime = std::max(snapshotTime, Seconds(s0, Clock::now()));
        }
        ratio = static_cast<double>(pool.MemoryBytes()) / (10.0 * W * H * 4);
        auto t0 = Clock::now();
        pool.Undo(before);
        auto t1 = Clock::now();
        pool.Redo(after);
        auto t2 = Clock::now();
        undoTime = Seconds(t0, t1), redoTime = Seconds(t1, t2);
    }
    Record(state, "memory_of_10_full_copies", "undo memory, 9 strokes on a painted canvas (share of 10 full copies)", ratio, "",
           0.25);
    Record(state, "undo_ms", "undo", undoTime * 1000, "ms", 1000.0 / 60);
    Record(state, "redo_ms", "redo", redoTime * 1000, "ms", 1000.0 / 60);
    // Informational: the undo snapshot the same gesture-end frame takes (the slowest of the nine).
    state.counters["snapshot_ms"] = snapshotTime * 1000;
}

BENCHMARK(BM_RegionFillHalfPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionFillTwoPercent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatPageBodyFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionSwatchRadius50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GestureEndSave)->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_UndoMemoryAndSpeed)->Unit(benchmark::kMillisecond)->Iterations(2);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    char title[120];
    std::snprintf(title, sizeof title, "Colouring engine figures and targets (a plain canvas copy took %.3f ms)",
                  TimeCopy() * 1000);
    BenchFigures::Print(title, 70);
    return 0;
}
