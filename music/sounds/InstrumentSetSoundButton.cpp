/*
 * Turns taps on grouped sound buttons into two class-wide events, one carrying the chosen bank and
 * one saying that no bank is chosen. An enabled button drops clicks from other groups, then either
 * announces its own state, if it was the one tapped, or switches itself off.
 */
#include "music/sounds/InstrumentSetSoundButton.h"

#include "engine/core/Reset.h"
#include "engine/render/SpriteRenderer.h"

namespace MusicalInstruments {

Engine::Event<InstrumentSetSoundButton::Bank>& InstrumentSetSoundButton::OnActivateCustomInstrument() {
    static Engine::ClassWide<Engine::Event<Bank>> event([](auto& event) { event.RemoveAllListeners(); });
    return *event;
}

Engine::Event<>& InstrumentSetSoundButton::OnDeactivateCustomInstrument() {
    static Engine::ClassWide<Engine::Event<>> event([](auto& event) { event.RemoveAllListeners(); });
    return *event;
}

void InstrumentSetSoundButton::OnEnable() {
    m_Listener = OnClick().Subscribe(Engine::Delegate<ToggleButtonGroup*>::Bind(this, &InstrumentSetSoundButton::OnGroupClick));
}

void InstrumentSetSoundButton::OnDisable() { m_Listener.Reset(); }

void InstrumentSetSoundButton::SetActive(bool active) {
    ToggleButtonGroup::SetActive(active);
    if (auto* image = m_MainButtonImage.Get()) image->color = active ? m_ActiveColor : Engine::Color{1, 1, 1, 1};
}

void InstrumentSetSoundButton::OnGroupClick(ToggleButtonGroup* button) {
    if (!button || button->Group() != m_Group) return;
    if (button == this) {
        if (m_IsActive) OnActivateCustomInstrument().Invoke(m_MusicInstrument);
        else OnDeactivateCustomInstrument().Invoke();
        return;
    }
    // No deactivation event is raised here: the tapped button announces its own bank, and this
    // event could put the default bank back over it.
    if (m_IsActive) SetActive(false);
}

}  // namespace MusicalInstruments
