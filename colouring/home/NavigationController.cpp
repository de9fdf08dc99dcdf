/*
 * Drives the home scene from one panel index: SetCurrentPanel stores it, tells the idle tracker
 * and analytics, and UpdatePanels switches the matching panel on. Start picks the opening view
 * from GameStateHolder, then checks whether a rating offer is due. Overlay panels are switched
 * apart from that index, and Update gives them the back key first. The live controller is
 * published in Awake and withdrawn in OnDestroy.
 */
#include "colouring/home/NavigationController.h"

#include <fmt/format.h>

#include "colouring/albums/AlbumController.h"
#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/idle/InactivityManager.h"
#include "colouring/home/ParentControl.h"
#include "colouring/page/GameStateHolder.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdsManager.h"
#include "framework/dialogs/QuitMenu.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace {
// Held outside the component: destroying a controller resets only the instance, so the first-time
// flag carries over to the next one.
struct State {
    Engine::Ref<NavigationController> instance;
    bool firstTimeShowingAlbumPanel = true;
};
State& TheState() {
    static Engine::ClassWide<State> s;
    return *s;
}
}  // namespace

NavigationController* NavigationController::Instance() { return TheState().instance.Get(); }
bool NavigationController::FirstTimeShowingAlbumPanel() { return TheState().firstTimeShowingAlbumPanel; }

void NavigationController::Awake() { TheState().instance = this; }

std::vector<std::pair<NavigationController::PanelType, Engine::GameObject*>> NavigationController::PanelDictionary() const {
    return {{PanelType::VotingPanel, VotingPanel.Get()}, {PanelType::SettingsPanel, SettingsPanel.Get()}};
}

void NavigationController::OnDestroy() {
    // A newer controller may already have taken the slot in its own Awake; an older one going away
    // must not empty it.
    if (TheState().instance.Get() == this) TheState().instance.Reset();
}

void NavigationController::Start() {
    GameStateHolder::CurrentPictureFreecoloring() = false;
    Zelq::AdsManager::HideSmallBanner();
    switch (GameStateHolder::ScreenToShow()) {
        case GameStateHolder::MainSceeneScreen::albums:
            // The albums panel is switched on before the album controller is told which mode to
            // show. The gallery case differs only in that mode.
            SetCurrentPanel(1);
            if (auto* albums = AlbumController.Get()) albums->SwithchGalleryMode(false);
            ShowInterstitial();
            break;
        case GameStateHolder::MainSceeneScreen::gallery:
            SetCurrentPanel(1);
            if (auto* albums = AlbumController.Get()) albums->SwithchGalleryMode(true);
            ShowInterstitial();
            break;
        // Coming to the main view changes no panel and shows no interstitial; the panels stay as
        // the scene set them.
        case GameStateHolder::MainSceeneScreen::main: break;
    }
    if (auto* button = SettingsButton.Get()) {
        // The listener holds a Ref instead of a bare this, so a click that comes after the
        // controller is gone does nothing.
        Engine::Ref<NavigationController> self = this;
        button->onClick.AddListener([self] {
            if (auto* s = self.Get()) s->SettingsButtonClick();
        });
    }
    OpenVoitingPanelIfReady();
}

// Index 0 or 1 starts idle tracking for that screen, and another index stops tracking. Only 1
// writes _navPanel, so going back to the main panel leaves the remembered value as it was. An
// index outside Panels switches them all off.
void NavigationController::SetCurrentPanel(int n) {
    Engine::Log::Message(fmt::format("SetCurrentPanel {}", n));
    auto* idle = InactivityManager::Instance();
    if (n == 1) {
        _navPanel = 1;
        if (idle) idle->StartScreenInactivityTracking(InactivityManager::Screen::Album);
        if (auto* catcher = EventsCatcher::Instance()) catcher->AlbumOpen();
    } else if (n == 0) {
        if (idle) idle->StartScreenInactivityTracking(InactivityManager::Screen::Main);
    } else if (idle) {
        idle->StopTrackingScreens();
    }
    CurrentPanel = n;
    UpdatePanels();
    // Cleared only after UpdatePanels, so code run by the panel's first activation still reads
    // true.
    if (n == 1) TheState().firstTimeShowingAlbumPanel = false;
}

void NavigationController::UpdatePanels() {
    for (size_t i = 0; i < Panels.size(); ++i)
        if (auto* panel = Panels[i].Get()) panel->SetActive(static_cast<int>(i) == CurrentPanel);
}

void NavigationController::SwitchPanel(PanelType panel, bool on) {
    for (auto& [type, go] : PanelDictionary())
        if (type == panel && go) go->SetActive(on);
}

void NavigationController::ShowInterstitial() { Zelq::AdsManager::ShowInterstitial(); }

void NavigationController::SettingsButtonClick() { SwitchPanel(PanelType::SettingsPanel, true); }

void NavigationController::OpenPopupWithParentControl(Engine::GameObject* panel) {
    if (panel) panel->SetActive(true);
}

void NavigationController::DoActionWithParentControl(std::function<void()> success, std::function<void()> fail) {
    // With no place set for the gate, it is shown under the controller's own transform.
    AskParent(ParentGateParent.Get() ? ParentGateParent.Get() : transform(), std::move(success), std::move(fail));
}

// An offer needs a count of exactly 4 or 8 and no positive vote yet. The count is then moved on, 4
// to 5 or 8 to 9, so coming home again with no further change does not repeat the offer.
void NavigationController::OpenVoitingPanelIfReady() {
    const int attempts = Engine::PlayerPrefs::GetInt("paintingAttemos", 0);
    if ((attempts == 4 || attempts == 8) && Engine::PlayerPrefs::GetInt("IsPositiveVote", 0) != 1) {
        OpenVotingPanel();
        Engine::PlayerPrefs::SetInt("paintingAttemos", attempts + 1);
    }
}

// Outside the "MainMenu" scene this calls itself again after a second, until that scene is active
// or this controller is gone. The panel is then opened through Instance(), the controller
// registered at that moment.
void NavigationController::OpenVotingPanel() {
    if (Engine::SceneManager::GetActiveScene().name() == "MainMenu") {
        if (auto* home = Instance()) home->SwitchPanel(PanelType::VotingPanel, true);
        return;
    }
    Engine::Ref<NavigationController> self = this;
    CustomInvoke::Invoke(
        [self] {
            if (auto* home = self.Get()) home->OpenVotingPanel();
        },
        1.0f);
}

// Each press of the back key undoes one step: an open voting panel, else the settings panel, else
// the albums panel, and only from the main panel does it lead to quitting. The return after
// closing an overlay keeps the same press from also changing the panel below.
void NavigationController::Update() {
    if (!Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) return;
    for (auto& [type, go] : PanelDictionary())
        if (go && go->activeSelf()) {
            go->SetActive(false);
            return;
        }
    if (CurrentPanel == 0) {
        if (auto* dialog = QuitDialog.Get()) dialog->ShowQuitDialogue();
        else Engine::Application::Quit();
    } else if (CurrentPanel == 1) SetCurrentPanel(0);
}
