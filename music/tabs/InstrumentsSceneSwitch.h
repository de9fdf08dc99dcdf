#pragma once
// The instrument scenes' tab bar: when it first runs it marks the tab of the current scene (larger,
// not pressable) and leaves every other tab pressable. What a tab's press does is wired by the scene.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "music/tabs/InstrumentButton.h"

namespace MusicalInstruments::InstrumentsSceneSwitch {

class InstrumentsSceneSwitchModel {
public:
    // The first tab of the scene loader's current scene is selected; none when no tab matches.
    static void SetSelectedButton(std::span<InstrumentButton* const> buttons);
    // Every tab that is not selected gets `interactable`.
    static void SetInteractableButtons(std::span<InstrumentButton* const> buttons, bool interactable);
};

class InstrumentsSceneSwitch : public Engine::Component {
public:
    struct ElementsContainer {
        std::vector<Engine::Ref<InstrumentButton>> InstrumentButtons;
    };
    ElementsContainer m_Elements;

    void Start() override;
};

}  // namespace MusicalInstruments::InstrumentsSceneSwitch
