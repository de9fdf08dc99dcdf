/*
 * While enabled, follows the Toggle on its own object: a value change resizes the listed rects,
 * and a change to on also passes the bank to the sound setter.
 */
#include "music/sounds/InstrumentSwitchToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Toggle.h"
#include "music/banks/InstrumentSoundSetter.h"

namespace MusicalInstruments {

void InstrumentSwitchToggle::OnEnable() {
    m_Toggle = GetComponent<Engine::UI::Toggle>();
    // Without a Toggle nothing is subscribed, and SetSelected runs only when called directly.
    if (auto* toggle = m_Toggle.Get())
        m_Listener = toggle->onValueChanged.Subscribe(Engine::Delegate<bool>::Bind(this, &InstrumentSwitchToggle::SetSelected));
}

void InstrumentSwitchToggle::OnDisable() { m_Listener.Reset(); }

void InstrumentSwitchToggle::SetSelected(bool selected) {
    for (const auto& ref : m_RectTransforms)
        if (auto* rect = ref.Get()) rect->SetSizeDelta(selected ? SELECTED_SIZE : DEFAULT_SIZE);
    // Comes after the resizing, so a toggle going off still shrinks.
    if (!selected) return;
    if (auto* setter = m_InstrumentSoundSetter.Get()) {
        setter->SetMusicInstrument(m_MusicInstrument);
        setter->SetSounds();
    }
}

}  // namespace MusicalInstruments
