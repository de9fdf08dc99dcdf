#pragma once
// A sound bank: the clip of every tone one instrument can sound, and the volume its notes play at.
// Banks are shared, read-only assets; the keys hold them by pointer and never change them.
//
// Bank files (content/Resources/Instruments/*.json) are the same files the sound-bank tool
// renders the clips from:
//   { "instrument": "Piano", "maxVolume": 0.8,
//     "clip": "Sounds/Instruments/Piano/Piano {tone}", "tones": ["C4", "D4"], "render": {...} }
// A tone may also be written { "tone": "C4", "midi": 36 } (the tool's key for it).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "music/notes/Tone.h"

namespace Engine {
class AudioClip;
}

namespace MusicBubbleGame {

struct MusicBubbleNote {
    MusicalInstruments::Tone m_Tote;                       // the tone this entry sounds
    std::shared_ptr<Engine::AudioClip> m_LongToneAudio;    // what a key of the tone plays
    std::shared_ptr<Engine::AudioClip> m_EndingToneAudio;  // authored beside it; nothing plays it

    [[nodiscard]] const MusicalInstruments::Tone& Tone() const { return m_Tote; }
    [[nodiscard]] const std::shared_ptr<Engine::AudioClip>& LongToneAudio() const { return m_LongToneAudio; }
    [[nodiscard]] const std::shared_ptr<Engine::AudioClip>& EndingToneAudio() const { return m_EndingToneAudio; }
};

class MusicInstrument {
public:
    // Which instrument a bank is; it labels the asset and nothing branches on it.
    enum class Instruments : int32_t {
        Piano = 0,
        Xilophone = 1,
        Orchestra = 2,
        Guitar = 3,
        Violin = 4,
        Accordion = 5,
        Bells = 6,
        Flute = 7,
        Harpsihord = 8,
        Oboe = 9,
        Trumpet = 10,
        Cat = 11,
        MusicBubble = 12,
    };

    Instruments m_Instrument = Instruments::Piano;
    float m_MaxVolume = 1;  // 0..1, the volume of every note of the bank
    std::vector<MusicBubbleNote> m_Notes;
    std::string m_Name;  // the resource path it was loaded from; empty for banks made in code

    [[nodiscard]] Instruments Instrument() const { return m_Instrument; }
    [[nodiscard]] float MaxVolume() const { return m_MaxVolume; }
    [[nodiscard]] const std::vector<MusicBubbleNote>& Notes() const { return m_Notes; }
    // The first entry of the tone, or null.
    [[nodiscard]] const MusicBubbleNote* Find(const MusicalInstruments::Tone& tone) const;

    // A bank file by resource path ("Instruments/Piano"), loaded once and shared; null with a
    // warning when the file is missing or unreadable. A tone whose clip is missing is left out
    // with a warning, so its keys keep what they had.
    [[nodiscard]] static std::shared_ptr<const MusicInstrument> Load(std::string_view resourcePath);
};

}  // namespace MusicBubbleGame
