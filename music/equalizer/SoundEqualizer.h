#pragma once
// Hands the bank of the instrument the equalizer's knob chose to the keys.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace MusicalInstruments {
class InstrumentSoundSetter;
}

namespace MusicalInstruments::Equalizer {

class Handler;
class Instrument;

class SoundEqualizer : public Engine::Component {
public:
    Engine::Ref<Handler> m_Handler;
    Engine::Ref<InstrumentSoundSetter> m_InstrumentSoundSetter;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSelect(Instrument* instrument);

    Engine::Subscription m_Listener;
};

}  // namespace MusicalInstruments::Equalizer
