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
#include "engine/platform/WorkerThreads.h"
#include "engine/render/SceneRenderer.h"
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

Session::Session(const Options& o) {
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

    m_Backend = o.headless ? Engine::Platform::CreateHeadless(o.width, o.height)
                           : Engine::Platform::CreateWindowed(
                                 {.width = o.width, .height = o.height, .title = Engine::Application::productName()});

    Engine::Platform::Backend* window = m_Backend.get();
    FullScreenWinFixer::SetWindow({
        .isFullScreen = [window] { return window->IsFullScreen(); },
        .windowSize = [window](int& w, int& h) { window->GetWindowSize(w, h); },
        .displayResolution = [window](int& w, int& h) { window->GetDisplayResolution(w, h); },
        .setFullScreenResolution = [window](int w, int h) { window->SetFullScreenResolution(w, h); },
        .setFullScreen = [window](bool on) { window->SetFullScreen(on); },
    });

    // Real sound in a window; headless runs follow the frame clock, silently and repeatably.
    Engine::Audio::Initialize({.device = !m_Backend->IsHeadless()});

    Content::RegisterScenes();
    Content::RegisterTemplates();
    RegisterStartupHooks();
    if (!o.scene.empty() && !Engine::SceneManager::Exists(o.scene)) {
        std::fprintf(stderr, "zelq: --scene %s: no scene of that name\n", o.scene.c_str());
        m_Status = 2;
        return;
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

    m_Started = true;
}

Session::~Session() {
    if (m_Started) {
        Engine::Application::NotifyQuit();
        Engine::PlayerPrefs::Save();
        Engine::Log::Message("Quit after " + std::to_string(m_Frames) + " frames in " +
                             Engine::SceneManager::GetActiveScene().name());
    }
    Engine::Shutdown();
    Engine::Audio::Shutdown();
    m_Backend.reset();
    Engine::Platform::Quit();
}

bool Session::Step(float seconds) {
    if (Engine::Application::IsQuitRequested()) return false;
    m_Backend->PumpEvents();
    Engine::Frame::Run(seconds);
    // A frame that kept the last picture has nothing to show: the window keeps it.
    if (!Engine::Render::KeptLastPicture()) m_Backend->Present();
    ++m_Frames;
    return true;
}

int Run(const Options& o) {
    Session session(o);
    if (session.Status() != 0) return session.Status();
    // Headless runs step a fixed 1/60 s so they are repeatable; the window follows the real clock.
    using Clock = std::chrono::steady_clock;
    constexpr float HEADLESS_STEP = 1.0f / 60.0f;
    constexpr float MAX_STEP = 1.0f / 3.0f;  // a long stall must not jump the game ahead
    const bool headless = session.backend().IsHeadless();
    auto last = Clock::now();
    while (!o.frames || session.Frames() < *o.frames) {
        float dt = HEADLESS_STEP;
        if (!headless) {
            auto now = Clock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(), MAX_STEP);
            last = now;
        }
        if (!session.Step(dt)) break;
        // The plug-ins answer on threads of their own after real time; while one is at work a
        // headless run keeps a window's pace, so it reaches the same point in as many frames.
        if (headless && Engine::Platform::RunningWorkerCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(16));
        if (!headless) {
            // Without vsync, and on frames that keep the last picture, keep to about 60 frames a second.
            auto spent = Clock::now() - last;
            auto target = std::chrono::microseconds(16000);
            if (spent < target) std::this_thread::sleep_for(target - spent);
        }
    }
    return 0;
}

}  // namespace App
