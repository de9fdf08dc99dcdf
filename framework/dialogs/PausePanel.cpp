/*
 * Makes the panel follow the pause state of PauseManager. Escape and blocker taps change only that
 * state, and OnPauseChanged turns the state into a ShowPannel call.
 */
#include "framework/dialogs/PausePanel.h"

#include "framework/adsstate/AdsInterop.h"
#include "framework/pause/KeyListener.h"
#include "framework/pause/PauseManager.h"

namespace Zelq {

void PausePanel::OnEnable() {
    DialoguePanel::OnEnable();
    // Reads the current state as well as subscribing, because a pause that began while this
    // component was disabled raised no event here.
    OnPauseChanged(PauseManager::IsPaused());
    PauseManager::OnPause() += Engine::Delegate<bool>::Bind(this, &PausePanel::OnPauseChanged);
    if (show_on_esc) KeyListener::AddKey(Engine::KeyCode::Escape, KeyListener::KeyAction::Bind(this, &PausePanel::OnKey));
}

void PausePanel::Start() {
    DialoguePanel::Start();
    // The base starts every panel closed; a pause panel made during a pause must still show it.
    if (PauseManager::IsPaused()) OnPauseChanged(true);
}

void PausePanel::OnDisable() {
    DialoguePanel::OnDisable();
    PauseManager::OnPause() -= Engine::Delegate<bool>::Bind(this, &PausePanel::OnPauseChanged);
    // Disabling the panel also ends the pause, so the game is not left paused without it. The
    // handler is already unsubscribed, so this change does not call back into it.
    if (PauseManager::IsPaused()) PauseManager::SetPause(false);
    // Always: show_on_esc may have changed since the enable, and a listener must not outlive the panel.
    KeyListener::OnKeyPressed() -= KeyListener::KeyAction::Bind(this, &PausePanel::OnKey);
}

void PausePanel::OnPauseChanged(bool paused) {
    if (ADS::Core::AdsInterop::isFullscreenAdVisible()) return;
    ShowPannel(paused, true);
}

void PausePanel::OnKey(Engine::KeyCode key) {
    if (key == Engine::KeyCode::Escape) PauseManager::TogglePause();
}

// Does not close the panel itself; that is left to the pause event.
void PausePanel::OnBlockerClick() { PauseManager::SetPause(false); }

void PausePanel::ShowPannel(bool param, bool use_tween) {
    DialoguePanel::ShowPannel(param, use_tween);
    // Read once, before the first write below. A later read could pick up NEVER_SLEEP set by this
    // panel and take it for the device's own value.
    if (defaultSleepTimeout == SLEEP_NOT_READ) defaultSleepTimeout = Engine::Screen::sleepTimeout();
    if (defaultSleepTimeout == Engine::Screen::NEVER_SLEEP) return;
    Engine::Screen::SetSleepTimeout(param ? Engine::Screen::NEVER_SLEEP : defaultSleepTimeout);
}

void PausePanel::OnApplicationPause(bool paused) {
    if (paused && !ignore_application_pause) PauseManager::SetPause(true);
}

}  // namespace Zelq
