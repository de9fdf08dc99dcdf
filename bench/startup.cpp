// Start-up and memory, headless at 1920x1080 unless said, as the program starts (the same
// start-up hooks and scenes):
// - BM_StartToFirstFrame: from nothing to the program's first frame ("first_frame_ms"), and the
//   frame that builds and draws the boot screen after the opening fade ("boot_frame_ms"). Each
//   iteration starts the engine afresh.
// - BM_MemoryAtHome: the resident memory of a fresh process once the colouring home is up after
//   the boot screen ("rss_mib"), and its peak on the way ("peak_mib"), per window size.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "app/StartupOrder.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Backend.h"
#include "engine/platform/WorkerThreads.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "Processes.h"

namespace {

struct Program {
    std::filesystem::path folder;
    std::unique_ptr<Engine::Platform::Backend> backend;

    Program(int width, int height) {
        folder = std::filesystem::temp_directory_path() / ("zelq-bench-" + std::to_string(::getpid()));
        Engine::Log::SetPrintToStderr(false);
        Engine::EngineOptions o;
        o.dataFolder = folder / "data";
        o.cacheFolder = folder / "cache";
        o.resourcesFolder = ZELQ_RESOURCES_DIR;
        o.screenWidth = width;
        o.screenHeight = height;
        Engine::Initialize(o);
        backend = Engine::Platform::CreateHeadless(width, height);
        Engine::Audio::Initialize({.device = false});
        App::StartContent();
    }
    ~Program() {
        Engine::Shutdown();
        Engine::Audio::Shutdown();
        backend.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Frames of 1/60 s until `done`, at most `limit`; whether it came.
    // The plug-ins' threads answer after real time: while one is at work the frames go on (for
    // at most a minute), so fast frames reach the same point.
    template <class Done>
    bool StepUntil(Done done, int limit) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        // `limit` frames, counted from the last one a plug-in's thread was still at work.
        for (int i = 0; i < limit && std::chrono::steady_clock::now() < deadline; ++i) {
            if (done()) return true;
            if (Engine::Platform::RunningWorkerCount() > 0) {
                i = 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            Engine::Frame::Run(1.0f / 60.0f);
        }
        return done();
    }
};

bool Active(const char* scene) { return Engine::SceneManager::GetActiveScene().name() == scene; }

// Mebibytes of a line of /proc/self/status ("VmRSS", "VmHWM").
double StatusMiB(const char* key) { return BenchProcesses::StatusBytes("self", key) / (1024.0 * 1024.0); }

void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Program program(1920, 1080);
        Engine::Frame::Run(1.0f / 60.0f);
        const auto first = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(first - start).count());
        state.counters["first_frame_ms"] = std::chrono::duration<double, std::milli>(first - start).count();
        // The loader fades to the boot screen; the frame it comes in builds it and draws it.
        double boot = 0;
        // 120 frames, counted from the last one a plug-in's thread was still at work.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        for (int i = 0; i < 120 && !Active("Boot") && std::chrono::steady_clock::now() < deadline; ++i) {
            if (Engine::Platform::RunningWorkerCount() > 0) {
                i = 0;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            const auto a = std::chrono::steady_clock::now();
            Engine::Frame::Run(1.0f / 60.0f);
            boot = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
        }
        if (!Active("Boot")) state.SkipWithError("the boot screen did not open");
        state.counters["boot_frame_ms"] = boot;
    }
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MemoryAtHome(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    for (auto _ : state) {
        // A child process of its own, so nothing earlier counts.
        int fds[2];
        if (pipe(fds) != 0) state.SkipWithError("no pipe");
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            double figures[3] = {0, 0, 0};
            {
                Program program(w, h);
                const bool home =
                    program.StepUntil([] { return Active("MainMenu"); }, 1500) &&
                    program.StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
                program.StepUntil([] { return false; }, 60);
                figures[0] = home ? 1 : 0;
                figures[1] = StatusMiB("VmRSS");
                figures[2] = StatusMiB("VmHWM");
            }
            if (write(fds[1], figures, sizeof figures) != static_cast<ssize_t>(sizeof figures)) _exit(1);
            _exit(0);
        }
        close(fds[1]);
        double figures[3] = {0, 0, 0};
        const bool read_all = read(fds[0], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read_all || figures[0] != 1) state.SkipWithError("the home did not open");
        state.counters["rss_mib"] = figures[1];
        state.counters["peak_mib"] = figures[2];
    }
}
BENCHMARK(BM_MemoryAtHome)->Args({1920, 1080})->Args({1280, 720})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
