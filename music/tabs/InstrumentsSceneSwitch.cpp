/*
 * Marks the current scene's tab and makes the others pressable, using pointers that Start gathers
 * from the references that resolve. Selection must run first, because the second pass reads
 * IsSelected to leave the chosen tab disabled.
 */
#include "music/tabs/InstrumentsSceneSwitch.h"

#include "framework/scenes/SceneLoader.h"

namespace MusicalInstruments::InstrumentsSceneSwitch {

void InstrumentsSceneSwitchModel::SetSelectedButton(std::span<InstrumentButton* const> buttons) {
    const Zelq::Scenes current = Zelq::SceneLoader::GetCurrentScene();
    for (InstrumentButton* button : buttons)
        if (button && button->Scene() == current) {
            button->SetSelected(true);
            // Stops at the first match, so a second tab for the same scene stays unselected.
            return;
        }
}

void InstrumentsSceneSwitchModel::SetInteractableButtons(std::span<InstrumentButton* const> buttons, bool interactable) {
    for (InstrumentButton* button : buttons)
        if (button && !button->IsSelected()) button->SetInteractable(interactable);
}

void InstrumentsSceneSwitch::Start() {
    std::vector<InstrumentButton*> buttons;
    for (const auto& ref : m_Elements.InstrumentButtons)
        if (auto* button = ref.Get()) buttons.push_back(button);
    InstrumentsSceneSwitchModel::SetSelectedButton(buttons);
    InstrumentsSceneSwitchModel::SetInteractableButtons(buttons, true);
}

}  // namespace MusicalInstruments::InstrumentsSceneSwitch
