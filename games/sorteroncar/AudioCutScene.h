#pragma once
// Sounds for the intro's moments, on the effects group.
#include <string>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"

namespace SorterOnCar {

class AudioCutScene : public Engine::Component {
public:
    // Plays `name` and keeps it, so Stop can end it.
    void Play(const std::string& name);
    void PlayOnce(const std::string& name);
    void Stop();

private:
    Zelq::Audio::PlayingSound m_Sound;
};

}  // namespace SorterOnCar
