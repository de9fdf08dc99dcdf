#pragma once
// Loads a sound bank into an instrument's keys: each key's note player takes the clip of its tone
// and the bank's volume. Callers set the bank first and then call SetSounds; a note already
// ringing keeps its clip, the new one sounds from the key's next press.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace MusicBubbleGame {
class MusicInstrument;
}

namespace MusicalInstruments {

class NoteInput;

class InstrumentSoundSetter : public Engine::Component {
public:
    std::shared_ptr<const MusicBubbleGame::MusicInstrument> m_MusicInstrument;
    std::vector<Engine::Ref<NoteInput>> m_NoteInputs;

    [[nodiscard]] const std::shared_ptr<const MusicBubbleGame::MusicInstrument>& MusicInstrument() const {
        return m_MusicInstrument;
    }
    void SetMusicInstrument(std::shared_ptr<const MusicBubbleGame::MusicInstrument> bank) { m_MusicInstrument = std::move(bank); }

    // A key whose tone the bank lacks keeps its clip and volume (logged); the others go on.
    void SetSounds();
};

}  // namespace MusicalInstruments
