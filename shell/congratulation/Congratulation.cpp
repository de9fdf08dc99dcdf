#include "shell/congratulation/Congratulation.h"

#include <string>

#include "audio/core/AudioControllerBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/ads/AdsManager.h"
#include "framework/scenes/SceneComponents.h"
#include "framework/settings/AudioGroupSettings.h"

namespace {
struct State {
    Engine::Ref<Congratulation> instance;
    bool wanted = false;  // Initialize ran and the template is there; made when first needed
    bool needShowBannerAfterHidePanel = false;
};
State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}

Zelq::Audio::AudioStreamContainer* MusicGroup() {
    return Zelq::Audio::AudioControllerBase::GetGroup(Zelq::Audio::AudioGroupSettings::MUSIC);
}

void LogMissingTemplate() {
    Engine::Log::Error(std::string("Congratulation: the template \"") + Congratulation::PREFAB_PATH + "\" is missing");
}

// Makes the overlay from its template, once Initialize has asked for it.
void Make() {
    auto& s = S();
    if (s.instance || !s.wanted) return;
    s.wanted = false;
    Engine::GameObject* root = Engine::Resources::Instantiate(Congratulation::PREFAB_PATH);
    Congratulation* overlay = root ? root->GetComponent<Congratulation>() : nullptr;
    if (!overlay) {
        LogMissingTemplate();
        if (root) Engine::Destroy(root);
        return;
    }
    s.instance = overlay;
    Engine::DontDestroyOnLoad(root);
}

Congratulation* Require(const char* call) {
    Congratulation* c = Congratulation::Instance();
    if (!c) Engine::Log::Error(std::string("Congratulation: ") + call + " before the overlay was made");
    return c;
}
}  // namespace

// ---- Class-wide calls -------------------------------------------------------------------------

// The overlay's pictures (the card, the star, the big buttons, the bubbles) are made when a game
// first needs the overlay, not at start: a session that ends no game never holds them.
void Congratulation::Initialize() {
    if (S().instance) return;  // the first overlay wins
    if (!Engine::Resources::HasTemplate(PREFAB_PATH)) {
        S().wanted = false;
        LogMissingTemplate();
        return;
    }
    S().wanted = true;
}

Congratulation* Congratulation::Instance() {
    Make();
    return S().instance.Get();
}

void Congratulation::ActivateContinueButton(std::function<void()> action) {
    Congratulation* c = Require("ActivateContinueButton");
    if (!c) return;
    Engine::UI::Button* button = c->m_ContinueButton.Get();
    if (!button) return;
    button->gameObject()->SetActive(true);
    if (action) c->m_ContinueListeners.push_back(button->onClick.Subscribe(Engine::Action(std::move(action))));
}

void Congratulation::SetSceneOnOKButton(Zelq::Scenes scene) {
    Congratulation* c = Require("SetSceneOnOKButton");
    if (!c) return;
    if (auto* ok = c->m_OKButton.Get()) ok->safeTarget = std::string(Zelq::SceneName(scene));
}

void Congratulation::Show() {
    if (Congratulation* c = Require("Show")) c->ShowNow();
}

void Congratulation::Hide() {
    if (Congratulation* c = S().instance.Get()) c->HideNow();
}

bool Congratulation::IsShown() {
    Congratulation* c = S().instance.Get();
    return c && c->m_Shown;
}

bool Congratulation::NeedShowBannerAfterHidePanel() { return S().needShowBannerAfterHidePanel; }

// ---- Showing and hiding -----------------------------------------------------------------------

// What was in force before the overlay came up is remembered only when it comes up: a second Show
// while shown would otherwise take the halved music and the hidden banner for the user's own.
void Congratulation::ShowNow() {
    if (!m_Shown) {
        if (auto* music = MusicGroup()) {
            m_MusicVolume = music->Volume();
            music->SetVolume(m_MusicVolume * MUSIC_FACTOR, false);
        }
        S().needShowBannerAfterHidePanel = Zelq::AdsManager::GetBannerVisible();
        m_Shown = true;
    }
    if (auto* canvas = m_Canvas.Get()) canvas->gameObject()->SetActive(true);
    Zelq::AdsManager::HideSmallBanner();
}

// Runs at every scene unload too; the music is given back only when the overlay had taken it, so
// a switch never overrides the volume the user set.
void Congratulation::HideNow() {
    if (auto* canvas = m_Canvas.Get()) canvas->gameObject()->SetActive(false);
    if (auto* button = m_ContinueButton.Get()) button->gameObject()->SetActive(false);
    m_ContinueListeners.clear();
    if (m_Shown) {
        m_Shown = false;
        if (auto* music = MusicGroup()) music->SetVolume(m_MusicVolume, false);
    }
    // The banner's own hide lasts to the end of a scene, so it is asked back at every later hide.
    if (S().needShowBannerAfterHidePanel) Zelq::AdsManager::ShowSmallBanner();
}

void Congratulation::Button_Hide() { Engine::StartRoutine(this, HideAtEndOfFrame()); }

Engine::Routine Congratulation::HideAtEndOfFrame() {
    co_await Engine::EndOfFrame();
    Hide();
}

// ---- Scene events -----------------------------------------------------------------------------

void Congratulation::OnEnable() {
    m_Unloaded = Engine::SceneManager::sceneUnloaded().Subscribe(
        Engine::Delegate<Engine::Scene>::Bind(this, &Congratulation::OnSceneUnloaded));
    m_ActiveChanged = Engine::SceneManager::activeSceneChanged().Subscribe(
        Engine::Delegate<Engine::Scene, Engine::Scene>::Bind(this, &Congratulation::OnActiveSceneChanged));
}

void Congratulation::OnDisable() {
    m_Unloaded.Reset();
    m_ActiveChanged.Reset();
}

void Congratulation::OnSceneUnloaded(Engine::Scene) { HideNow(); }

void Congratulation::OnActiveSceneChanged(Engine::Scene, Engine::Scene) {
    if (auto* ok = m_OKButton.Get()) ok->safeTarget = std::string(Zelq::SceneName(Zelq::Scenes::MainMenu));
}
