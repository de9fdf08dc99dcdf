#pragma once
// The lesson's greeting: two voice lines, each after a quarter-second pause.
#include "engine/core/Component.h"

namespace MusicalInstruments {

class PianoPlayMelodyVoice : public Engine::Component {
public:
    static constexpr const char* FIRST = "vn_qiv-8";
    static constexpr const char* SECOND = "vn_qiv-9";
    void Play();
};

}  // namespace MusicalInstruments
