/*
 * Passes a chosen melody on to its own listeners and then closes the panel. It hears the buttons'
 * class-wide event just while enabled, so it needs no reference to any button.
 */
#include "music/chooser/MelodySelectPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/scenes/SceneLoader.h"
#include "music/chooser/MelodySelectButton.h"

namespace MusicalInstruments::MelodySelect {

void MelodySelectPanel::OnEnable() {
    m_Listener = MelodySelectButton::OnClick().Subscribe(
        Engine::Delegate<std::shared_ptr<const NoteSheet>>::Bind(this, &MelodySelectPanel::OnMelodyClicked));
}

void MelodySelectPanel::OnDisable() { m_Listener.Reset(); }

// The close button stays hidden until the panel is first opened through SetActive.
void MelodySelectPanel::Start() {
    if (auto* close = m_CloseButton.Get()) close->SetActive(false);
}

void MelodySelectPanel::SetActive(bool active) {
    if (auto* panel = m_Panel.Get()) panel->SetActive(active);
    // Closing leaves the close button's state as it is.
    if (!active) return;
    if (auto* close = m_CloseButton.Get()) close->SetActive(true);
}

void MelodySelectPanel::OpenButton_OnClick() {
    Zelq::SceneLoader::SwitchToScene(Zelq::Scenes::PianoPlayMelody);
    Engine::Log::Message("<color=red> Перезапустить сцену </color>");
}

void MelodySelectPanel::OnMelodyClicked(std::shared_ptr<const NoteSheet> sheet) {
    // The listeners get the melody before the panel is hidden.
    m_OnMelodySelect.Invoke(std::move(sheet));
    SetActive(false);
}

}  // namespace MusicalInstruments::MelodySelect
