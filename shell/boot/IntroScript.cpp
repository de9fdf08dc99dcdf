#include "shell/boot/IntroScript.h"

#include <algorithm>

#include "audio/core/AudioControllerBase.h"
#include "audio/core/PlayingSound.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "framework/ads/AdsManager.h"
#include "framework/scenes/SceneLoader.h"
#include "shell/boot/LaunchHooks.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace {
void LogDataFolder() { Engine::Log::Message("Boot screen: data folder " + Engine::Application::persistentDataPath().string()); }

void GoHome() { Zelq::SceneLoader::SwitchToScene(Zelq::Scenes::MainMenu, -1.0f); }
}  // namespace

void IntroScript::Awake() { LogDataFolder(); }

void IntroScript::Start() { Engine::StartRoutine(this, Boot(this)); }

// The values reach storage with the store's next save; the boot screen does not save itself.
Engine::Routine IntroScript::Boot(IntroScript* self) {
    Zelq::AdsManager::ResetLastInterstitialTime();
    Engine::PlayerPrefs::SetInt(ON_PLAY_SOUND_PREF, 0);
    Engine::PlayerPrefs::SetInt(LAUNCH_COUNT_PREF, Engine::PlayerPrefs::HasKey(LAUNCH_COUNT_PREF)
                                                       ? Engine::PlayerPrefs::GetInt(LAUNCH_COUNT_PREF) + 1
                                                       : 1);
    // The hook runs before the key is written, so a crash inside it retries on the next launch.
    if (!Engine::PlayerPrefs::HasKey(_firstLaunchPref)) {
        if (Shell::ILaunchHooks* hooks = Shell::LaunchHooks::Instance()) hooks->FirstLaunch();
        Engine::PlayerPrefs::SetInt(_firstLaunchPref, 1);
    }
    if (Shell::ILaunchHooks* hooks = Shell::LaunchHooks::Instance()) hooks->SessionStart();
    // Our drawing compiles no shaders, so there is nothing to warm up here.
    if (auto* black = self->Black.Get()) black->SetEnabled(false);
    self->m_ProgressStartTime = Engine::Time::time();
    self->m_ShowProgress = true;
    co_await Engine::Wait(PROGRESS_SECONDS);
    self->m_ShowProgress = false;
    Zelq::Audio::PlayingSound voice = Zelq::Audio::AudioControllerBase::PlayVoice(GREETING_VOICE, 1.0f, false);
    // Seconds left of the voice; 0.1 when nothing plays.
    const float delay = static_cast<float>(voice);
    CoroutineExtensions::DelayedCall(self, delay, GoHome);
}

void IntroScript::Update() {
    if (!m_ShowProgress) return;
    const float fill = std::min((Engine::Time::time() - m_ProgressStartTime) / PROGRESS_SECONDS, 1.0f);
    if (auto* a = LoadingIndicator.Get()) a->SetFillAmount(fill);
    if (auto* b = LoadingIndicatorHoriz.Get()) b->SetFillAmount(fill);
}
