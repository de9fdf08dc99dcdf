/*
 * Links the knob's choice to the sound setter while enabled: OnSelect receives the instrument from
 * the handler and passes its bank on.
 */
#include "music/equalizer/SoundEqualizer.h"

#include "music/banks/InstrumentSoundSetter.h"
#include "music/equalizer/EqualizerHandler.h"

namespace MusicalInstruments::Equalizer {

void SoundEqualizer::OnEnable() {
    if (auto* handler = m_Handler.Get())
        m_Listener = handler->OnSelect.Subscribe(Engine::Delegate<Instrument*>::Bind(this, &SoundEqualizer::OnSelect));
}

void SoundEqualizer::OnDisable() { m_Listener.Reset(); }

void SoundEqualizer::OnSelect(Instrument* instrument) {
    auto* setter = m_InstrumentSoundSetter.Get();
    if (!setter || !instrument) return;
    // The bank has to be set before SetSounds, which takes no argument of its own.
    setter->SetMusicInstrument(instrument->m_MusicInstrument);
    setter->SetSounds();
}

}  // namespace MusicalInstruments::Equalizer
