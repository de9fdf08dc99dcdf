#pragma once
// Asks the mixer for a small device buffer while the scene is open, so a key sounds within a few
// milliseconds of the touch; other scenes keep the mixer's own size.
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace MusicalInstruments {

class LowLatencyAudio : public Engine::Component {
public:
    int m_BufferFrames = 256;  // frames at 48 kHz; 256 is about 5.3 ms

    void OnEnable() override { m_Request = Engine::Audio::BufferRequest(m_BufferFrames); }
    void OnDisable() override { m_Request.Release(); }

private:
    Engine::Audio::BufferRequest m_Request;
};

}  // namespace MusicalInstruments
