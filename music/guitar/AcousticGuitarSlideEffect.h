#pragma once
// On the acoustic guitar one string now and then slides up to its note instead of just sounding
// it: on each press of that string, with m_SlideChance, its long-sound player gets the slide clip;
// otherwise the clip the current skin's bank gave it.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {
class AudioClip;
}

namespace MusicalInstruments {

class GuitarSkin;
class NoteInput;

class AcousticGuitarSlideEffect : public Engine::Component {
public:
    int m_AcousticGuitarIndex = 0;  // the skin index of the acoustic guitar
    Engine::Ref<NoteInput> m_NoteInput;
    Engine::Ref<GuitarSkin> m_GuitarSkin;
    float m_SlideChance = 0.33f;  // 0..1
    std::shared_ptr<Engine::AudioClip> m_SlideAudioClip;
    std::shared_ptr<Engine::AudioClip> m_DefaultAudioClip;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSkinChange();
    void OnNotePress(NoteInput* key);

    Engine::Subscription m_NotePress;
    Engine::Subscription m_SkinChange;
};

}  // namespace MusicalInstruments
