#pragma once
// On the very first visit the melody list slides in from far to the right, showing that it
// scrolls; the preference "PianoPlayMelodyFirstLaunch" remembers the visit (it persists with the
// store's next save).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
}

namespace MusicalInstruments {

class SelectMelodyContentFirstLoadScroll : public Engine::Component {
public:
    static constexpr const char* KEY = "PianoPlayMelodyFirstLaunch";
    static constexpr Engine::Vector2 SLIDE_FROM{-2400, 0};  // anchored position the slide starts at
    static constexpr float SLIDE_SECONDS = 4;

    Engine::Ref<Engine::RectTransform> m_Content;
    Engine::Vector2 m_StartPos{};

    void Start() override;
};

}  // namespace MusicalInstruments
