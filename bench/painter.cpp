// App-level figures of the painter and the screens around it. Each is measured in a fresh process
// (this program run again with --child ...), which starts the real program through App::Session,
// so memory and caches begin as the program's own do:
//
//   - a scene frame with SDL's software renderer at 1920x1080 (the boot screen, the games menu), its
//     wall time (a large frame is drawn on several threads) with its processor time beside it;
//   - the painter's main thread per frame while painting with the biggest brush at 1920x1080, in a
//     window (on a virtual display when there is no other) with the renderer SDL chooses;
//   - dynamic_cast calls per frame while painting and on an idle menu (counted by interposing the
//     runtime's __dynamic_cast in this program);
//   - memory: the painter after painting a page, headless, with what each part holds; and the
//     windowed painter against the windowed games menu;
//   - an idle home's processor use, measured from outside over 20 s on the real program.
#include <benchmark/benchmark.h>
#include <cxxabi.h>
#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Figures.h"
#include "Processes.h"
#include "app/Program.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/canvas/CanvasScreenView.h"
#include "colouring/engine/canvas/RegionMap.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/engine/tools/BrushLibrary.h"
#include "colouring/engine/tools/LineConfig.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Backend.h"
#include "engine/platform/WorkerThreads.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engagement/ads/AdsManager.h"
#include "framework/scenes/SceneLoaderBase.h"

// --- counting dynamic_cast ------------------------------------------------------------------------
namespace {
std::atomic<long> g_DynamicCasts{0};
}
extern "C" void* __dynamic_cast(const void* source, const abi::__class_type_info* sourceType,
                                const abi::__class_type_info* targetType, std::ptrdiff_t hint) {
    using Real = void* (*)(const void*, const abi::__class_type_info*, const abi::__class_type_info*, std::ptrdiff_t);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "__dynamic_cast"));
    g_DynamicCasts.fetch_add(1, std::memory_order_relaxed);
    return real(source, sourceType, targetType, hint);
}

namespace {
using namespace BenchFigures;
using namespace BenchProcesses;
using Chromix::Controllers::CanvasController;
using Chromix::Controllers::ScreenCameraController;
constexpr int WIDTH = 1920, HEIGHT = 1080;
constexpr float STEP = 1.0f / 60.0f;
constexpr double MIB = 1024.0 * 1024.0, MB = 1e6;

// --- the children ---------------------------------------------------------------------------------
struct Program {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("zelq-bench-" + std::to_string(getpid()));
    std::unique_ptr<App::Session> session;
    Program(bool headless, const std::string& scene) {
        App::Options o;
        o.headless = headless;
        o.width = WIDTH, o.height = HEIGHT;
        o.scene = scene;
        o.dataFolder = root / "data";
        o.cacheFolder = root / "cache";
        session = std::make_unique<App::Session>(o);
        // Until the scene is open and its loader done, then a second more. The start waits on the
        // plug-ins' threads, which answer after real time: frames go on while one is at work, and
        // in a window they keep the window's pace.
        const auto deadline = Clock::now() + std::chrono::seconds(60);
        // 1200 frames at most, counted from the last one a plug-in's thread was still at work.
        for (int i = 0; i < 1200 && Clock::now() < deadline; ++i) {
            const bool there = Engine::SceneManager::GetActiveScene().name() == scene &&
                               !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel();
            if (there) break;
            const bool working = Engine::Platform::RunningWorkerCount() > 0;
            if (working) i = 0;
            session->Step(STEP);
            if (!headless) std::this_thread::sleep_for(std::chrono::milliseconds(16));
            else if (working) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        Frames(60);
    }
    ~Program() {
        session.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session->Step(STEP);
    }
};

template <class T>
T* Find() {
    for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (auto found = root->GetComponentsInChildren<T>(); !found.empty()) return found.front();
    return nullptr;
}

// The painter opened on its own offers the album's pictures first: the first one is chosen, as a
// child's tap chooses it, and the page opens behind its fade.
void ChooseFirstPicture(Program& p) {
    auto* first = Engine::GameObject::Find("Picture 1");
    auto* button = first ? first->GetComponent<Engine::UI::Button>() : nullptr;
    if (!button) return;
    button->onClick.Invoke();
    p.Frames(1);
    for (int i = 0; i < 600 && Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); ++i) p.Frames(1);
    p.Frames(60);
}

// The painter's parts, and page pixels to screen pixels.
struct Page {
    CanvasController* canvas = Find<CanvasController>();
    ScreenCameraController* screen = Find<ScreenCameraController>();
    Chromix::Tools::LineConfig* tool = Find<Chromix::Tools::LineConfig>();
    [[nodiscard]] bool Ok() const { return canvas && screen && tool && canvas->PaintTexture(); }
    [[nodiscard]] Engine::Vector2 Screen(Engine::Vector2 page) const {
        const Engine::Vector2 c = canvas->Position();
        const auto s =
            screen->Camera().WorldToScreenPoint({page.x - canvas->Width / 2 + c.x, page.y - canvas->Height / 2 + c.y, 0});
        return {s.x, s.y};
    }
};

// One frame as Session::Step runs it, timed in two parts: the frame itself and the present.
// The frame's processor time on the main thread is its own work; the wall time adds whatever
// else the machine runs (the benchmark machine may be busy) and is printed beside it.
struct FrameTimes {
    std::vector<double> frame, frameWall, frameAll, present;
    std::vector<long> casts;
};
double CpuSeconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
void TimedFrame(App::Session& s, FrameTimes& t) {
    const long casts = g_DynamicCasts.load();
    const auto t0 = Clock::now();
    const double c0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), a0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    s.backend().PumpEvents();
    Engine::Frame::Run(STEP);
    const double c1 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID), a1 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const auto t1 = Clock::now();
    if (!Engine::Render::KeptLastPicture()) s.backend().Present();
    const auto t2 = Clock::now();
    t.frame.push_back((c1 - c0) * 1000);
    t.frameWall.push_back(Seconds(t0, t1) * 1000);
    t.frameAll.push_back((a1 - a0) * 1000);
    t.present.push_back(Seconds(t1, t2) * 1000);
    t.casts.push_back(g_DynamicCasts.load() - casts);
}

void PrintStats(const std::string& key, const std::vector<double>& v) {
    const Stats s = StatsOf(v);
    PrintFigureLine(key + ".median", s.median);
    PrintFigureLine(key + ".worst", s.worst);
}

// Strokes back and forth over the page, `frames` pointer moves each, lifted between them long
// enough for the gesture to end (its undo snapshot and save).
void PaintStrokes(App::Session& s, const Page& page, int strokes, int frames, FrameTimes* times) {
    const auto step = [&] {
        if (times) TimedFrame(s, *times);
        else s.Step(STEP);
    };
    for (int k = 0; k < strokes; ++k) {
        const float y = 250.0f + static_cast<float>(k % 6) * 200.0f;
        const Engine::Vector2 from = page.Screen({250, y}), to = page.Screen({1800, y + 80});
        Engine::Input::QueuePointerDown(0, k % 2 ? to : from);
        step();
        for (int i = 1; i <= frames; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(frames);
            Engine::Input::QueuePointerMove(0, k % 2 ? to + (from - to) * f : from + (to - from) * f);
            step();
        }
        Engine::Input::QueuePointerUp(0, k % 2 ? from : to);
        for (int i = 0; i < 12; ++i) step();
    }
}

int ChildSoftwareFrame(const std::string& scene) {
    Program p(true, scene);
    PrintFigureLine("renderer_is_software", p.session->backend().RendererName() == "software");
    FrameTimes t;
    for (int i = 0; i < 300 && Engine::SceneManager::GetActiveScene().name() == scene; ++i) TimedFrame(*p.session, t);
    // A frame that ended in the next scene built that scene: a scene change, not a frame of this one.
    if (Engine::SceneManager::GetActiveScene().name() != scene && !t.frame.empty()) {
        PrintFigureLine("switch_ms", t.frame.back());
        t.frame.pop_back(), t.frameWall.pop_back(), t.frameAll.pop_back();
    }
    PrintStats("frame_ms", t.frame);
    PrintStats("frame_wall_ms", t.frameWall);
    PrintStats("frame_all_ms", t.frameAll);
    PrintFigureLine("frames", static_cast<double>(t.frame.size()));
    return 0;
}

int ChildPaintFrame(bool headless) {
    Program p(headless, "Painter");
    // The ads layer is made once, a few seconds after start: start-up work, not painting.
    for (int i = 0; i < 900 && !Zelq::ADS::AdsManager::current(); ++i) p.Frames(1);
    p.Frames(60);
    ChooseFirstPicture(p);
    Page page;
    if (!page.Ok()) return 1;
    std::printf("RENDERER %s\n", p.session->backend().RendererName().c_str());
    page.tool->Scale = 2;                            // the largest brush the size control gives
    PaintStrokes(*p.session, page, 2, 40, nullptr);  // a stroke each way: what is made once is made
    FrameTimes t;
    PaintStrokes(*p.session, page, 6, 40, &t);
    PrintStats("frame_ms", t.frame);
    PrintStats("frame_wall_ms", t.frameWall);
    PrintStats("present_ms", t.present);
    std::vector<double> casts(t.casts.begin(), t.casts.end());
    PrintStats("casts", casts);
    return 0;
}

int ChildIdleCasts(const std::string& scene) {
    Program p(false, scene);
    FrameTimes t;
    for (int i = 0; i < 120; ++i) TimedFrame(*p.session, t);
    std::vector<double> casts(t.casts.begin(), t.casts.end());
    PrintStats("casts", casts);
    PrintStats("frame_ms", t.frame);
    return 0;
}

// Paints a page as a child would: strokes in several colours over the whole page, the bucket in
// a few regions, an undo and a redo, every save written.
void PaintAPage(App::Session& s, const Page& page, Chromix::Tools::BrushLibrary* /*unused*/) {
    const Engine::Color colours[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.6f, 0.9f, 1}, {0.3f, 0.8f, 0.3f, 1}};
    for (int k = 0; k < 9; ++k) {
        page.tool->Color()->SetColor(colours[k % 3]);
        PaintStrokes(s, page, 1, 24, nullptr);
    }
    page.canvas->Undo();
    s.Step(STEP);
    page.canvas->Redo();
    for (int i = 0; i < 30; ++i) s.Step(STEP);
    page.canvas->WaitForSaves();
    for (int i = 0; i < 30; ++i) s.Step(STEP);
}

int ChildMemory(bool headless, const std::string& scene) {
    Program p(headless, scene);
    if (scene == "Painter") {
        ChooseFirstPicture(p);
        Page page;
        if (!page.Ok()) return 1;
        PaintAPage(*p.session, page, nullptr);
        const auto* paint = page.canvas->PaintTexture();
        PrintFigureLine("canvas_px_w", paint->width());
        PrintFigureLine("canvas_px_h", paint->height());
        PrintFigureLine("part.canvas", static_cast<double>(paint->image().pixels.size() * 4));
        if (page.canvas->UndoManager && page.canvas->UndoManager->SnapshotPool)
            PrintFigureLine("part.undo", static_cast<double>(page.canvas->UndoManager->SnapshotPool->MemoryBytes()));
        PrintFigureLine("part.view", static_cast<double>(page.screen->View().image().pixels.size() * 4));
        if (const auto* saver = page.canvas->Saver()) PrintFigureLine("part.saver", static_cast<double>(saver->MemoryBytes()));
        const auto textures = Engine::Render::CountTextureMemory();
        PrintFigureLine("part.pictures", static_cast<double>(textures.pictures));
        PrintFigureLine("part.device", static_cast<double>(textures.devices));
        double pageTextures = 0;
        for (const auto& t : {page.canvas->OutlineTexture, page.canvas->RegionTexture})
            if (t) pageTextures += static_cast<double>(t->image().pixels.size() * 4);
        PrintFigureLine("part.page_textures", pageTextures);
        if (page.canvas->RegionTexture)
            PrintFigureLine("part.region_map",
                            static_cast<double>(Chromix::Canvas::RegionMap::For(page.canvas->RegionTexture)->MemoryBytes()));
    } else {
        p.Frames(60);
    }
    PrintFigureLine("rss", StatusBytes("self", "VmRSS"));
    PrintFigureLine("rss_anon", StatusBytes("self", "RssAnon"));
    return 0;
}

int RunChildMode(const std::vector<std::string>& a) {
    if (a.size() >= 2 && a[0] == "software-frame") return ChildSoftwareFrame(a[1]);
    if (a.size() >= 2 && a[0] == "paint-frame") return ChildPaintFrame(a[1] == "headless");
    if (a.size() >= 2 && a[0] == "idle-casts") return ChildIdleCasts(a[1]);
    if (a.size() >= 3 && a[0] == "memory") return ChildMemory(a[1] == "headless", a[2]);
    return 2;
}

// --- the parent: one benchmark per figure ---------------------------------------------------------
std::map<std::string, std::string> WindowEnv() {
    std::map<std::string, std::string> env{{"SDL_AUDIODRIVER", "dummy"}};
    if (!Display::Name().empty()) env["DISPLAY"] = Display::Name();
    return env;
}
const std::map<std::string, std::string> HEADLESS_ENV{{"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", "dummy"}};

Stats Of(const std::map<std::string, double>& f, const std::string& key) {
    Stats s;
    if (auto it = f.find(key + ".median"); it != f.end()) s.median = it->second;
    if (auto it = f.find(key + ".worst"); it != f.end()) s.worst = it->second;
    return s;
}

void BM_SoftwareRendererSceneFrame(benchmark::State& state) {
    for (auto _ : state)
        for (const char* scene : {"Boot", "FunGamesMenu"}) {
            auto f = RunChild({"--child", "software-frame", scene}, HEADLESS_ENV);
            // A large frame is drawn in bands on several threads: its time is the wall time.
            Record(std::string("scene frame, software renderer, 1920x1080: ") + scene, Of(f, "frame_wall_ms"), "ms", 8.0,
                   "wall time over " + std::to_string(static_cast<int>(f["frames"])) + " frames");
            Record(std::string("  the same frames, the main thread's processor time: ") + scene, Of(f, "frame_ms"), "ms",
                   std::nullopt);
            Record(std::string("  the same frames, every thread's processor time: ") + scene, Of(f, "frame_all_ms"), "ms",
                   std::nullopt);
            if (f.count("switch_ms"))
                RecordValue(std::string("  the frame that builds the next scene, after ") + scene, f["switch_ms"], "ms",
                            std::nullopt);
        }
}

void BM_PaintingFrame(benchmark::State& state) {
    for (auto _ : state) {
        const bool window = !Display::Name().empty();
        auto f = RunChild({"--child", "paint-frame", window ? "window" : "headless"}, window ? WindowEnv() : HEADLESS_ENV);
        const std::string where = window ? "window" : "headless (no display)";
        Record("painter main thread per frame, biggest brush, 1920x1080, " + where, Of(f, "frame_ms"), "ms", 2.0,
               "its processor time; present not included");
        Record("  the same frames, wall time", Of(f, "frame_wall_ms"), "ms", std::nullopt);
        Record("  the present of those frames, " + where, Of(f, "present_ms"), "ms", std::nullopt);
        Record("dynamic_cast calls per frame while painting", Of(f, "casts"), "calls", 0.0);
        auto idle = RunChild({"--child", "idle-casts", "FunGamesMenu"}, HEADLESS_ENV);
        Record("dynamic_cast calls per frame on the idle games menu", Of(idle, "casts"), "calls", 0.0);
    }
}

void BM_Memory(benchmark::State& state) {
    for (auto _ : state) {
        auto f = RunChild({"--child", "memory", "headless", "Painter"}, HEADLESS_ENV);
        const std::string size =
            std::to_string(static_cast<int>(f["canvas_px_w"])) + "x" + std::to_string(static_cast<int>(f["canvas_px_h"]));
        RecordValue("painter memory after painting a page, headless (resident)", f["rss"] / MIB, "MiB", 80.0, "canvas " + size);
        RecordValue("  of it the program's own heap and stacks (anonymous); the rest is mapped code", f["rss_anon"] / MIB, "MiB",
                    std::nullopt);
        for (const auto& [key, label] :
             std::vector<std::pair<std::string, std::string>>{{"part.canvas", "the canvas paint"},
                                                              {"part.undo", "the undo ring (distinct tiles)"},
                                                              {"part.saver", "the saver's buffers"},
                                                              {"part.view", "the screen view (composed page)"},
                                                              {"part.pictures", "interface and scene textures' own pictures"},
                                                              {"part.page_textures", "the page's outline and region pictures"},
                                                              {"part.region_map", "the region map's labels"},
                                                              {"part.device", "textures' device copies (renderer)"}})
            if (f.count(key)) RecordValue("  holds: " + label, f[key] / MIB, "MiB", std::nullopt);
        if (!Display::Name().empty()) {
            auto menu = RunChild({"--child", "memory", "window", "FunGamesMenu"}, WindowEnv());
            auto painter = RunChild({"--child", "memory", "window", "Painter"}, WindowEnv());
            RecordValue("windowed painter after painting, above the windowed games menu", (painter["rss"] - menu["rss"]) / MB,
                        "MB", 40.0,
                        "menu " + std::to_string(static_cast<int>(menu["rss"] / MB)) + " MB, painter " +
                            std::to_string(static_cast<int>(painter["rss"] / MB)) + " MB");
        }
    }
}

// The real program on a screen that shows nothing moving: processor time over 20 s, read from
// /proc like a task manager does.
void BM_IdleScreen(benchmark::State& state) {
    for (auto _ : state) {
        if (Display::Name().empty()) {
            state.SkipWithError("no display (install xvfb)");
            return;
        }
        for (const char* scene : {"MainMenu"}) {
            const auto dir = std::filesystem::temp_directory_path() / ("zelq-bench-idle-" + std::to_string(getpid()));
            Child c = Spawn({ZELQ_PROGRAM, "--size", "1920x1080", "--scene", scene, "--data", (dir / "data").string(), "--cache",
                             (dir / "cache").string()},
                            WindowEnv());
            std::this_thread::sleep_for(std::chrono::seconds(4));  // start-up and the scene's opening
            const double c0 = CpuSeconds(c.pid);
            const auto t0 = Clock::now();
            std::this_thread::sleep_for(std::chrono::seconds(20));
            const double used = CpuSeconds(c.pid) - c0;
            const double wall = Seconds(t0, Clock::now());
            Stop(c);
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
            RecordValue(std::string("idle ") + (std::string(scene) == "MainMenu" ? "home" : scene) +
                            ", processor use over 20 s, windowed 1920x1080",
                        100.0 * used / wall, "% core", 5.0);
        }
    }
}

BENCHMARK(BM_SoftwareRendererSceneFrame)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PaintingFrame)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_Memory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_IdleScreen)->Iterations(1)->Unit(benchmark::kSecond);
}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--child") return RunChildMode(std::vector<std::string>(argv + 2, argv + argc));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Print("Painter and screens: figures and targets (median and worst over the frames measured)", 78);
    return 0;
}
