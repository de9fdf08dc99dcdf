/*
 * Keeps a tab's selected flag, pressability and size in step through SetSelected.
 */
#include "music/tabs/InstrumentButton.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace MusicalInstruments::InstrumentsSceneSwitch {

// A tab without a button counts as not interactable.
bool InstrumentButton::IsInteractable() const {
    auto* button = m_Button.Get();
    return button && button->interactable();
}

void InstrumentButton::SetInteractable(bool interactable) {
    if (auto* button = m_Button.Get()) button->SetInteractable(interactable);
}

// SetInteractable does not look at the flag, so a later call with true would make a selected tab
// pressable again.
void InstrumentButton::SetSelected(bool selected) {
    m_IsSelected = selected;
    SetInteractable(!selected);
    for (const auto& ref : m_ScalableRectTransforms)
        if (auto* rect = ref.Get()) rect->SetSizeDelta(selected ? m_SelectedSize : m_DefaultSize);
}

}  // namespace MusicalInstruments::InstrumentsSceneSwitch
