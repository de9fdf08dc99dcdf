// The gallery of saved drawings in the colouring home as the child sees it, at 1920x1080:
// - BM_GalleryFirstScreen: from the switch to the gallery view of an album with 50 saved drawings
//   (2048 by 1536, as the painter saves them) until every entry of the first screen (two rows of
//   four) shows its picture ("first_screen_ms", the mean of the tries; "slowest_ms"). The frames
//   on the way run the program's work but are not drawn: drawing is the renderer's cost, the same
//   for any view of the home, and the headless software renderer's frames say nothing of a
//   window's. The entries' pictures are decoded small, off the frame.
// - BM_GalleryFirstScreenDrawn: the same with every frame drawn by the headless software renderer
//   ("drawn_ms", for comparison, no target).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "Figures.h"
#include "colouring/albums/AlbumController.h"
#include "colouring/files/PathNavigation.h"
#include "colouring/gallery/GalleryController.h"
#include "colouring/gallery/StartView.h"
#include "colouring/home/NavigationController.h"
#include "colouring/page/GameStateHolder.h"
#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "framework/localization/InitLocalization.h"
#include "framework/settings/ZelqSettings.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int DRAWINGS = 50, FIRST_SCREEN = 8;

void Frame() { Engine::Frame::Run(1.0f / 60.0f); }

struct Home {
    fs::path folder;
    std::unique_ptr<Engine::Platform::Backend> backend;

    explicit Home(bool drawn) {
        folder = fs::temp_directory_path() / ("zelq-bench-gallery-" + std::to_string(::getpid()));
        Engine::Log::SetPrintToStderr(false);
        Engine::EngineOptions o;
        o.dataFolder = folder / "data";
        o.cacheFolder = folder / "cache";
        o.resourcesFolder = ZELQ_RESOURCES_DIR;
        o.screenWidth = 1920;
        o.screenHeight = 1080;
        Engine::Initialize(o);
        if (drawn) backend = Engine::Platform::CreateHeadless(1920, 1080);
        // Fifty drawings of the animals album, each a different picture as children paint them.
        for (int i = 0; i < DRAWINGS; ++i) {
            Engine::Image image(2048, 1536, {255, 255, 255, 255});
            for (int y = 0; y < 1536; ++y)
                for (int x = 0; x < 2048; ++x)
                    if (((x / (64 + i)) + (y / (48 + i))) % 3 == 0)
                        image.At(x, y) = {static_cast<uint8_t>(40 + i * 4), static_cast<uint8_t>(200 - i * 3), 90, 255};
            const auto path = PathNavigation::DrawingsFolder("Album_01") /
                              PathNavigation::DrawingFileName("pic" + std::to_string(i % 8 + 1), i / 8 + 1);
            fs::create_directories(path.parent_path());
            Engine::SaveImageFile(path, image, 100);
        }
        Content::RegisterScenes();
        Content::RegisterTemplates();
        Zelq::ZelqSettings::Init();
        Zelq::Localization::InitLocalization::Init();
    }
    ~Home() {
        if (backend)
            if (auto* r = backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        Engine::Shutdown();
        backend.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    // The home afresh on its albums panel, as a child comes back to it from a page.
    static AlbumController* OpenAlbums() {
        GameStateHolder::ScreenToShow() = GameStateHolder::MainSceeneScreen::main;
        Engine::SceneManager::LoadSceneImmediate("MainMenu");
        for (int i = 0; i < 5; ++i) Frame();
        NavigationController::Instance()->SetCurrentPanel(1);
        for (int i = 0; i < 5; ++i) Frame();
        GameStateHolder::GalleryAlbumIndex() = 1;
        return NavigationController::Instance()->AlbumController.Get();
    }
    static bool FirstScreenShown() {
        auto* gallery = GalleryController::Instance();
        if (!gallery) return false;
        const auto entries = gallery->ShownEntries();
        if (static_cast<int>(entries.size()) < FIRST_SCREEN) return false;
        for (int i = 0; i < FIRST_SCREEN; ++i) {
            auto* image = entries[static_cast<size_t>(i)]->Picture.Get();
            if (entries[static_cast<size_t>(i)]->IsLoadingIcon() || !image || !image->sprite()) return false;
        }
        return true;
    }
    // Milliseconds from the switch to the first screen of entries.
    static double TimeTheSwitch(AlbumController* albums) {
        const auto start = Clock::now();
        albums->SwithchGalleryMode(true);
        for (int frames = 0; !FirstScreenShown() && frames < 600; ++frames) Frame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (auto* gallery = GalleryController::Instance()) gallery->Icons().WaitIdle();  // the rest, before the next try
        Engine::SceneManager::LoadSceneImmediate("InitScene");
        Frame();
        return ms;
    }
};

void Run(benchmark::State& state, bool drawn) {
    Home home(drawn);
    double total = 0, slowest = 0;
    int tries = 0;
    for (auto _ : state) {
        auto* albums = Home::OpenAlbums();
        const double ms = Home::TimeTheSwitch(albums);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        slowest = std::max(slowest, ms);
        ++tries;
    }
    const double mean = total / std::max(1, tries);
    if (drawn) {
        state.counters["drawn_ms"] = mean;
    } else {
        BenchFigures::Record(state, "first_screen_ms", "gallery: first screen of 50 drawings after the switch", mean, "ms", 100);
        state.counters["slowest_ms"] = slowest;
    }
}

void BM_GalleryFirstScreen(benchmark::State& state) { Run(state, false); }
void BM_GalleryFirstScreenDrawn(benchmark::State& state) { Run(state, true); }
BENCHMARK(BM_GalleryFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_GalleryFirstScreenDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BenchFigures::Print("Gallery", 52);
    benchmark::Shutdown();
    return 0;
}
