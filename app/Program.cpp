#include "app/Program.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "app/StartupOrder.h"
#include "engine/audio/Mixer.h"
#include "content/ContentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/platform/Backend.h"
#include "framework/settings/ZelqSettings.h"
#include "shell/window/FullScreenWinFixer.h"

namespace App {
namespace {
std::filesystem::path DefaultResources() {
    // Beside the program first (an installed copy), then the build tree's resources.
    const std::filesystem::path folder = Engine::Platform::ProgramFolder();
    std::filesystem::path beside = folder.empty() ? folder : folder / "Resources";
    std::error_code ec;
    if (!beside.empty() && std::filesystem::is_directory(beside, ec)) return beside;
    return ZELQ_BUILD_RESOURCES;
}
}  // namespace

int Run(const Options& o) {
    Engine::EngineOptions eo;
    eo.dataFolder = o.dataFolder;
    eo.cacheFolder = o.cacheFolder;
    eo.resourcesFolder = o.resourcesFolder.empty() ? DefaultResources() : o.resourcesFolder;
    eo.screenWidth = o.width;
    eo.screenHeight = o.height;
    Engine::Initialize(eo);
    Engine::Application::SetDevelopmentBuild(o.development);
    Engine::Log::Message("Data folder: " + Engine::Application::persistentDataPath().string());
    Engine::Log::Message("Cache folder: " + Engine::Application::temporaryCachePath().string());

    std::unique_ptr<Engine::Platform::Backend> backend =
        o.headless ? Engine::Platform::CreateHeadless(o.width, o.height)
                   : Engine::Platform::CreateWindowed(
                         {.width = o.width, .height = o.height, .title = Engine::Application::productName()});

    Engine::Platform::Backend* window = backend.get();
    FullScreenWinFixer::SetWindow({
        .isFullScreen = [window] { return window->IsFullScreen(); },
        .windowSize = [window](int& w, int& h) { window->GetWindowSize(w, h); },
        .displayResolution = [window](int& w, int& h) { window->GetDisplayResolution(w, h); },
        .setFullScreenResolution = [window](int w, int h) { window->SetFullScreenResolution(w, h); },
        .setFullScreen = [window](bool on) { window->SetFullScreen(on); },
    });

    // Real sound in a window; headless runs follow the frame clock, silently and repeatably.
    Engine::Audio::Initialize({.device = !backend->IsHeadless()});

    Content::RegisterScenes();
    Content::RegisterTemplates();
    RegisterStartupHooks();
    if (!o.scene.empty() && !Engine::SceneManager::Exists(o.scene)) {
        std::fprintf(stderr, "zelq: --scene %s: no scene of that name\n", o.scene.c_str());
        Engine::Shutdown();
        Engine::Audio::Shutdown();
        backend.reset();
        Engine::Platform::Quit();
        return 2;
    }

    Engine::StartupHooks::Run(Engine::StartupHooks::When::BeforeSceneLoad);
    if (!o.scene.empty()) {
        // The settings are loaded by now (the splash hook reads them); the loader leaves
        // "InitScene" for whatever they name first.
        Zelq::ZelqSettingsData settings = Zelq::ZelqSettings::settings();
        settings.first_scene_name = o.scene;
        Zelq::ZelqSettings::Set(settings);
    }
    Engine::SceneManager::LoadSceneImmediate("InitScene");
    Engine::StartupHooks::Run(Engine::StartupHooks::When::AfterSceneLoad);

    // Headless runs step a fixed 1/60 s so they are repeatable; the window follows the real clock.
    using Clock = std::chrono::steady_clock;
    constexpr float HEADLESS_STEP = 1.0f / 60.0f;
    constexpr float MAX_STEP = 1.0f / 3.0f;  // a long stall must not jump the game ahead
    auto last = Clock::now();
    int frames = 0;
    while (!Engine::Application::IsQuitRequested()) {
        if (o.frames && frames >= *o.frames) break;
        backend->PumpEvents();
        float dt = HEADLESS_STEP;
        if (!backend->IsHeadless()) {
            auto now = Clock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(), MAX_STEP);
            last = now;
        }
        Engine::Frame::Run(dt);
        backend->Present();
        ++frames;
        if (!backend->IsHeadless()) {
            // Without vsync, keep to about 60 frames a second.
            auto spent = Clock::now() - last;
            auto target = std::chrono::microseconds(16000);
            if (spent < target) std::this_thread::sleep_for(target - spent);
        }
    }

    Engine::Application::NotifyQuit();
    Engine::PlayerPrefs::Save();
    Engine::Log::Message("Quit after " + std::to_string(frames) + " frames in " + Engine::SceneManager::GetActiveScene().name());
    Engine::Shutdown();
    Engine::Audio::Shutdown();
    backend.reset();
    Engine::Platform::Quit();
    return 0;
}

}  // namespace App
