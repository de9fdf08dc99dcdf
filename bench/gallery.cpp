// The gallery of saved drawings, headless at 1920x1080 in the colouring home as the child sees it:
// - BM_GalleryFirstScreen: from the switch to the gallery view of an album with 50 saved drawings
//   (2048 by 1536, as the painter saves them) until every entry of the first screen (two rows of
//   four) shows its picture, frames drawn on the way ("first_screen_ms"). The entries' pictures
//   are decoded small, off the frame.
#include <benchmark/benchmark.h>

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
#include "engine/ui/Image.h"
#include "framework/localization/InitLocalization.h"
#include "framework/settings/ZelqSettings.h"

namespace {
namespace fs = std::filesystem;
constexpr int DRAWINGS = 50, FIRST_SCREEN = 8;

struct Home {
    fs::path folder;
    std::unique_ptr<Engine::Platform::Backend> backend;

    Home() {
        folder = fs::temp_directory_path() / ("zelq-bench-gallery-" + std::to_string(::getpid()));
        Engine::Log::SetPrintToStderr(false);
        Engine::EngineOptions o;
        o.dataFolder = folder / "data";
        o.cacheFolder = folder / "cache";
        o.resourcesFolder = ZELQ_RESOURCES_DIR;
        o.screenWidth = 1920;
        o.screenHeight = 1080;
        Engine::Initialize(o);
        backend = Engine::Platform::CreateHeadless(1920, 1080);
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
        Engine::SceneManager::LoadSceneImmediate("MainMenu");
        for (int i = 0; i < 5; ++i) Engine::Frame::Run(1.0f / 60.0f);
        NavigationController::Instance()->SetCurrentPanel(1);
        for (int i = 0; i < 5; ++i) Engine::Frame::Run(1.0f / 60.0f);
    }
    ~Home() {
        Engine::Shutdown();
        backend.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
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
};

void BM_GalleryFirstScreen(benchmark::State& state) {
    Home home;
    auto* albums = NavigationController::Instance()->AlbumController.Get();
    double worst = 0;
    for (auto _ : state) {
        albums->SwithchGalleryMode(false);
        for (int i = 0; i < 3; ++i) Engine::Frame::Run(1.0f / 60.0f);
        GameStateHolder::GalleryAlbumIndex() = 1;
        const auto start = std::chrono::steady_clock::now();
        albums->SwithchGalleryMode(true);
        int frames = 0;
        while (!Home::FirstScreenShown() && frames < 600) {
            Engine::Frame::Run(1.0f / 60.0f);
            ++frames;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(ms / 1000.0);
        worst = std::max(worst, ms);
        state.counters["frames"] = frames;
        if (auto* gallery = GalleryController::Instance()) gallery->Icons().WaitIdle();  // the rest, before the next try
    }
    BenchFigures::Record(state, "first_screen_ms", "gallery: first screen of 50 drawings, slowest try", worst, "ms", 100);
}
BENCHMARK(BM_GalleryFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    BenchFigures::Print("Gallery", 52);
    benchmark::Shutdown();
    return 0;
}
