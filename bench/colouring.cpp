// Colouring engine speed. Most figures are ratios to a steady plain copy of the whole 2048 by 1536
// canvas (the median of many, timed in the same run), because absolute times here are noisy. Each
// figure is measured many times and shows its median and its worst; its target is judged on the
// worst. Times are the working thread's processor time. The end of the run prints each figure
// beside its target.
#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colouring/engine/canvas/CanvasShaders.h"
#include "colouring/engine/canvas/PageSaver.h"
#include "colouring/engine/canvas/RegionMap.h"
#include "colouring/engine/configs/PageConfig.h"
#include "colouring/engine/tools/BrushLibrary.h"
#include "colouring/engine/canvas/PaintTiles.h"
#include "colouring/engine/undo/SnapshotPool.h"
#include "engine/raster/Blend.h"
#include "engine/raster/Rasterizer.h"
#include "Figures.h"

namespace {
using namespace Engine::Raster;
using BenchFigures::Stats;
using BenchFigures::StatsOf;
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
    std::shared_ptr<const Chromix::Canvas::RegionMap> map = Chromix::Canvas::RegionMap::For(region);
    Texture canvas{W, H, {255, 255, 255, 255}};
    Texture copy{W, H};
    TexturePtr tip = Chromix::Tools::MakeRoundTip(100);
};
Fixture& F() {
    static Fixture f;
    return f;
}

// Every time here is the processor time of the thread that does the work: its own work, not the
// time the machine's other programs take from it.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double Now() { return ThreadSeconds(); }

// The unit: a steady copy of the whole canvas. Copies are timed at the start and the end of every
// benchmark, so the baseline is the median of many taken across the whole run, and the ratios are
// worked out at the end against it.
std::vector<double>& CopySamples() {
    static std::vector<double> v;
    return v;
}
void SampleCopies(int count) {
    for (int i = 0; i < count + 2; ++i) {
        const double t0 = Now();
        Copy(F().canvas, F().copy);
        benchmark::DoNotOptimize(F().copy.image().pixels.data());
        if (i >= 2) CopySamples().push_back((Now() - t0));  // the first two warm up
    }
}
double CopySeconds() {
    if (CopySamples().empty()) SampleCopies(32);
    return StatsOf(CopySamples()).median;
}

// Times in seconds as ratios to the copy. Operations much shorter than the copy are taken in
// repetitions of consecutive ones lasting about two copies each, so that the worst is the worst
// repetition rather than the one operation the machine happened to interrupt.
Stats Ratios(const std::vector<double>& seconds) {
    const double median = StatsOf(seconds).median;
    const size_t group = median > 0 ? std::max<size_t>(1, static_cast<size_t>(2 * CopySeconds() / median)) : 1;
    std::vector<double> repetitions;
    for (size_t i = 0; i + group <= seconds.size(); i += group) {
        double sum = 0;
        for (size_t k = i; k < i + group; ++k) sum += seconds[k];
        repetitions.push_back(sum / static_cast<double>(group) / CopySeconds());
    }
    return StatsOf(repetitions);
}

struct PendingRatio {
    std::string name;
    std::vector<double> seconds;
    std::optional<double> target;
};
std::vector<PendingRatio>& Pending() {
    static std::vector<PendingRatio> v;
    return v;
}
// A figure in copies, kept in its place in the table until the baseline is known.
void RecordRatio(const std::string& name, std::vector<double> seconds, std::optional<double> target) {
    SampleCopies(16);
    BenchFigures::RecordValue(name, 0, "x copy", target);
    std::erase_if(Pending(), [&](const PendingRatio& p) { return p.name == name; });
    Pending().push_back({name, std::move(seconds), target});
}
void FinishRatios() {
    for (const auto& p : Pending()) {
        char note[48];
        std::snprintf(note, sizeof note, "median %.1f us", StatsOf(p.seconds).median * 1e6);
        BenchFigures::Record(p.name, Ratios(p.seconds), "x copy", p.target, note);
    }
}

Stats Milliseconds(const std::vector<double>& seconds) {
    Stats s = StatsOf(seconds);
    s.median *= 1000, s.worst *= 1000;
    return s;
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

// Canvases enough that one fill's canvas has left the processor's caches by its next turn.
std::vector<Texture>& ColdCanvases() {
    static std::vector<Texture> canvases = [] {
        std::vector<Texture> v;
        for (int i = 0; i < 6; ++i) v.emplace_back(W, H, Engine::Color32{255, 255, 255, 255});
        return v;
    }();
    return canvases;
}

// A fill of the region under (u, v), alternating two colours so that every fill changes its
// pixels: warm on one canvas, and cold over canvases that do not fit the caches.
void Fill(benchmark::State& state, const Material& m, const std::string& name, double target) {
    const Engine::Color colours[2] = {{0.2f, 0.6f, 0.9f, 1}, {0.9f, 0.5f, 0.1f, 1}};
    std::vector<double> warm, cold;
    SampleCopies(16);
    int n = 0;
    for (auto _ : state) {
        const Quad q = SwatchQuad({W / 2.0f, H / 2.0f}, {static_cast<float>(W), static_cast<float>(H)}, colours[n % 2]);
        const double t0 = Now();
        DrawQuad(F().canvas, q, m);
        const double t1 = Now();
        auto& canvases = ColdCanvases();
        Texture& far = canvases[static_cast<size_t>(n) % canvases.size()];
        const Quad q2 = SwatchQuad({W / 2.0f, H / 2.0f}, {static_cast<float>(W), static_cast<float>(H)},
                                   colours[(static_cast<size_t>(n) / canvases.size()) % 2]);
        const double t2 = Now();
        DrawQuad(far, q2, m);
        const double t3 = Now();
        warm.push_back((t1 - t0));
        cold.push_back((t3 - t2));
        ++n;
    }
    RecordRatio(name + ", warm", warm, target);
    RecordRatio(name + ", cold (canvases that do not fit the cache)", cold, std::nullopt);
}

void RegionFill(benchmark::State& state, float u, float v, const std::string& name, double target) {
    Fill(state, RegionMaterial(u, v, false), name, target);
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
    Fill(state, m, "bucket fill, the cat page's body", 1.0);
}

// Building a page's region map, once when the page opens: the synthetic page and the cat page.
void BM_RegionMapBuild(benchmark::State& state) {
    std::vector<double> synthetic, cat;
    auto regions = CatRegions();
    for (auto _ : state) {
        const double t0 = Now();
        Chromix::Canvas::RegionMap a(F().region->image());
        benchmark::DoNotOptimize(&a);
        synthetic.push_back((Now() - t0));
        if (regions && regions->IsValid()) {
            const double t1 = Now();
            Chromix::Canvas::RegionMap b(regions->image());
            benchmark::DoNotOptimize(&b);
            cat.push_back((Now() - t1));
        }
    }
    BenchFigures::Record("page open: region map build, the synthetic page", Milliseconds(synthetic), "ms", std::nullopt);
    if (!cat.empty()) BenchFigures::Record("page open: region map build, the cat page", Milliseconds(cat), "ms", std::nullopt);
}

// A region-clipped round swatch of radius 50. Warm: dabs along a stroke, its few sub-texel phases
// cached. Cold: each dab somewhere else over the region with a new sub-texel offset and the
// coverage cache emptied first, so its coverage is resampled and its pixels are not in the cache.
void BM_RegionSwatchRadius50(benchmark::State& state) {
    Material m = RegionMaterial(0.25f, 0.5f, true);
    std::vector<double> warm, cold;
    SampleCopies(16);
    uint32_t seed = 12345;
    const auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    int n = 0;
    for (auto _ : state) {
        const Quad q = SwatchQuad({400.0f + static_cast<float>(n % 200) * 1.37f, 700.0f + static_cast<float>(n % 7) * 0.31f},
                                  {100, 100}, {0.9f, 0.2f, 0.3f, 1});
        const double t0 = Now();
        DrawQuad(F().canvas, q, m);
        warm.push_back((Now() - t0));
        // Anywhere in the left half (the region), a fresh fraction of a pixel each time.
        const float x = 60.0f + static_cast<float>(next() % (W / 2 - 120)) + static_cast<float>(next() % 1000) / 1000.0f;
        const float y = 60.0f + static_cast<float>(next() % (H - 120)) + static_cast<float>(next() % 1000) / 1000.0f;
        const Quad far = SwatchQuad({x, y}, {100, 100}, {0.2f, 0.3f, 0.9f, 1});
        Engine::Raster::ForgetResampledCoverage();
        const double t1 = Now();
        DrawQuad(F().canvas, far, m);
        cold.push_back((Now() - t1));
        ++n;
    }
    RecordRatio("region-clipped round swatch, radius 50, cold coverage cache, spread over the page", cold, 0.03);
    RecordRatio("region-clipped round swatch, radius 50, warm (along a stroke)", warm, std::nullopt);
    state.counters["stroke_sample_50_ms"] = StatsOf(warm).median * 50 * 1000;
}

// The painter's biggest brush: a round swatch 142 pixels across at 0.45 alpha, turned a few degrees
// with its stroke, region-clipped, dabs along the stroke. Its time per pixel is what the first and
// last frames of a big stroke inside one region spend.
void BM_TurnedRegionSwatchBiggestBrush(benchmark::State& state) {
    Material m = RegionMaterial(0.25f, 0.5f, true);
    std::vector<double> times;
    SampleCopies(16);
    int n = 0;
    for (auto _ : state) {
        Quad q = Quad::Rotated({300.0f + static_cast<float>(n % 100) * 6.1f, 500.0f + static_cast<float>(n % 100) * 0.31f},
                               {142, 142}, 2.95f);
        for (int i = 0; i < 4; ++i) q.uv2[i] = {q.position[i].x / W, q.position[i].y / H};
        for (auto& c : q.color) c = {0.9f, 0.2f, 0.3f, 0.45f};
        const double t0 = Now();
        DrawQuad(F().canvas, q, m);
        times.push_back((Now() - t0));
        ++n;
    }
    RecordRatio("region-clipped round swatch, 142 across (the biggest brush), turned 3 degrees, 0.45 alpha, along a stroke",
                times, std::nullopt);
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

// The gesture-end save as the painter makes it: a look at the paint's tiles (only what changed is
// copied) handed to the saver. Its main-thread part in the hard cases: the first save of a page
// freshly opened from its file and of a blank one, and a gesture that ends while the save before
// it is still encoding. Then the worker's encode against bare TurboJPEG called as the saver calls
// it: a buffer made beforehand (TJFLAG_NOREALLOC), 4:2:0 chroma, accurate DCT, rows bottom-up.
void BM_GestureEndSave(benchmark::State& state) {
    auto paint = std::make_shared<Texture>(W, H);
    PaintEverywhere(*paint);
    const auto dir = std::filesystem::temp_directory_path() / "zelq-bench-save";
    std::filesystem::create_directories(dir);
    const Chromix::Canvas::PageSaver::Paths paths{dir / "page.jpg", dir / "icon.jpg", 256, 256};
    std::vector<double> opened, blank, busy, open, ours, withFiles, bare, ratio;
    Engine::Raster::JpegEncoder encoder;
    Engine::Image icon, page;
    tjhandle tj = tjInitCompress();
    unsigned long capacity = tjBufSize(W, H, TJSAMP_420);
    unsigned char* out = tjAlloc(static_cast<int>(capacity));
    int n = 0;
    for (auto _ : state) {
        {
            // A page opened from its file: its first look is taken as it opens.
            PaintEverywhere(*paint);
            Chromix::Canvas::PaintTiles tiles;
            tiles.Track(paint);
            Chromix::Canvas::PageSaver saver;
            const double t0 = Now();
            benchmark::DoNotOptimize(tiles.Capture().get());
            open.push_back((Now() - t0));
            DrawStroke(*paint, n % 9);
            double c = Now();
            saver.Save(tiles.Capture(), W, H, paths);
            opened.push_back(Now() - c);
            // The next gesture ends while that save is still encoding.
            DrawStroke(*paint, (n + 1) % 9);
            c = Now();
            saver.Save(tiles.Capture(), W, H, paths);
            busy.push_back(Now() - c);
            saver.WaitIdle();
        }
        {
            // A blank page: cleared, so its look is noted without reading a pixel.
            Clear(*paint, {255, 255, 255, 255});
            Chromix::Canvas::PaintTiles tiles;
            tiles.Track(paint);
            tiles.NoteFilled({255, 255, 255, 255});
            Chromix::Canvas::PageSaver saver;
            DrawStroke(*paint, n % 9);
            const double c = Now();
            saver.Save(tiles.Capture(), W, H, paths);
            blank.push_back(Now() - c);
            saver.WaitIdle();
        }
        // What the worker computes: the page JPEG and the icon (box filter and its JPEG).
        PaintEverywhere(*paint);
        DrawStroke(*paint, n % 9);
        page = paint->image();
        const double t2 = Now();
        benchmark::DoNotOptimize(encoder.Encode(page, 100).size());
        if (icon.width != 256) icon = Engine::Image(256, 256);
        Engine::Raster::BoxDownscale(page, icon);
        benchmark::DoNotOptimize(encoder.Encode(icon, 100).size());
        const double t3 = Now();
        benchmark::DoNotOptimize(Chromix::Canvas::PageSaver::Write(encoder, page, paths, icon));
        const double t3b = Now();
        unsigned long size = capacity;
        tjCompress2(tj, reinterpret_cast<const unsigned char*>(page.pixels.data()), W, 0, H, TJPF_RGBX, &out, &size, TJSAMP_420,
                    100, TJFLAG_ACCURATEDCT | TJFLAG_BOTTOMUP | TJFLAG_NOREALLOC);
        const double t4 = Now();
        ours.push_back((t3 - t2));
        withFiles.push_back((t3b - t3));
        bare.push_back((t4 - t3b));
        ratio.push_back(ours.back() / bare.back());
        ++n;
    }
    tjFree(out);
    tjDestroy(tj);
    BenchFigures::Record("gesture-end save: page JPEG q100 + icon, vs bare TurboJPEG (both 4:2:0)", StatsOf(ratio), "x bare",
                         1.3);
    BenchFigures::Record("  bare TurboJPEG, the page at q100, 4:2:0, buffer made beforehand", Milliseconds(bare), "ms",
                         std::nullopt);
    BenchFigures::Record("  the same save with both files written (temporary file, then rename), processor time",
                         Milliseconds(withFiles), "ms", std::nullopt);
    BenchFigures::Record("gesture-end save, main-thread part: first save of a page opened from its file", Milliseconds(opened),
                         "ms", 1.0);
    BenchFigures::Record("gesture-end save, main-thread part: first save of a blank page", Milliseconds(blank), "ms", 1.0);
    BenchFigures::Record("gesture-end save, main-thread part: while the save before still encodes", Milliseconds(busy), "ms",
                         1.0);
    BenchFigures::Record("page open: the first look at a page read from its file (tiles of the whole page)", Milliseconds(open),
                         "ms", std::nullopt);
}

void BM_UndoMemoryAndSpeed(benchmark::State& state) {
    auto canvas = std::make_shared<Texture>(W, H);
    double ratio = 0;
    std::vector<double> undo, redo, snapshot;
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
            const double s0 = Now();
            pool.CopyPendingSnapshots();
            snapshot.push_back((Now() - s0));
        }
        ratio = static_cast<double>(pool.MemoryBytes()) / (10.0 * W * H * 4);
        const double t0 = Now();
        pool.Undo(before);
        const double t1 = Now();
        pool.Redo(after);
        const double t2 = Now();
        undo.push_back((t1 - t0)), redo.push_back((t2 - t1));
    }
    Record(state, "memory_of_10_full_copies", "undo memory, 9 strokes on a painted canvas (share of 10 full copies)", ratio, "",
           0.25);
    BenchFigures::Record("undo", Milliseconds(undo), "ms", 1000.0 / 60);
    BenchFigures::Record("redo", Milliseconds(redo), "ms", 1000.0 / 60);
    BenchFigures::Record("  the undo snapshot a gesture-end frame takes", Milliseconds(snapshot), "ms", std::nullopt);
}

BENCHMARK(BM_RegionFillHalfPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionFillTwoPercent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatPageBodyFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionMapBuild)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_RegionSwatchRadius50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TurnedRegionSwatchBiggestBrush)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GestureEndSave)->Unit(benchmark::kMillisecond)->Iterations(15);
BENCHMARK(BM_UndoMemoryAndSpeed)->Unit(benchmark::kMillisecond)->Iterations(5);
}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FinishRatios();
    char title[160];
    std::snprintf(title, sizeof title,
                  "Colouring engine figures and targets (a steady plain canvas copy, the median of %d: %.3f ms)",
                  static_cast<int>(CopySamples().size()), CopySeconds() * 1000);
    BenchFigures::Print(title, 96);
    return 0;
}
