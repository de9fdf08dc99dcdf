/*
 * While enabled, connects the sound buttons' class-wide events to one InstrumentSoundSetter: an
 * activation passes its bank to Use, and a deactivation sends the default bank down the same path.
 */
#include "music/sounds/InstrumentSoundSwitch.h"

#include "music/banks/InstrumentSoundSetter.h"
#include "music/sounds/InstrumentSetSoundButton.h"

namespace MusicalInstruments {

void InstrumentSoundSwitch::OnEnable() {
    m_OnActivate = InstrumentSetSoundButton::OnActivateCustomInstrument().Subscribe(
        Engine::Delegate<InstrumentSetSoundButton::Bank>::Bind(this, &InstrumentSoundSwitch::Use));
    m_OnDeactivate = InstrumentSetSoundButton::OnDeactivateCustomInstrument().Subscribe(
        Engine::Action::Bind(this, &InstrumentSoundSwitch::UseDefault));
}

void InstrumentSoundSwitch::OnDisable() {
    m_OnActivate.Reset();
    m_OnDeactivate.Reset();
}

void InstrumentSoundSwitch::Use(std::shared_ptr<const MusicBubbleGame::MusicInstrument> bank) {
    auto* setter = m_InstrumentSoundSetter.Get();
    if (!setter) return;
    // SetSounds takes no bank as an argument, so the new one is handed over before it.
    setter->SetMusicInstrument(std::move(bank));
    setter->SetSounds();
}

}  // namespace MusicalInstruments
