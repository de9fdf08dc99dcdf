#pragma once
// The playback's celebration on the piano: the bees take off one after another, then all dance,
// while chimes ring. (Not the application's congratulation overlay.)
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"

namespace MusicalInstruments {

class PianoButtonInputView;

class Congratulation : public Engine::Component {
public:
    static constexpr const char* CHIMES = "Chimes";

    std::vector<Engine::Ref<PianoButtonInputView>> m_PianoButtonInputView;
    float m_BeeFunDelay = 0.1f;  // seconds between two bees taking off

    void Play();
    void Stop();  // every bee back to Idle

private:
    Engine::Sequence m_Sequence;
};

}  // namespace MusicalInstruments
