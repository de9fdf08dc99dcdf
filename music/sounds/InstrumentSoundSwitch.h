#pragma once
// Hands the bank of the sound button that was switched on to the instrument's keys, and the
// instrument's default bank back when the button was switched off.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace MusicBubbleGame {
class MusicInstrument;
}

namespace MusicalInstruments {

class InstrumentSoundSetter;

class InstrumentSoundSwitch : public Engine::Component {
public:
    Engine::Ref<InstrumentSoundSetter> m_InstrumentSoundSetter;
    std::shared_ptr<const MusicBubbleGame::MusicInstrument> m_DefaultMusicInstrument;  // used while no button is on

    void OnEnable() override;
    void OnDisable() override;

private:
    void Use(std::shared_ptr<const MusicBubbleGame::MusicInstrument> bank);
    void UseDefault() { Use(m_DefaultMusicInstrument); }

    Engine::Subscription m_OnActivate, m_OnDeactivate;
};

}  // namespace MusicalInstruments
