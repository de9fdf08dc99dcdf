#pragma once
// A small decoration of the lesson: one of its note pictures, picked at random, is shown.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class SpriteRenderer;
}

namespace MusicalInstruments {

class PianoNoteTaskItem : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> m_Notes;
    Engine::Ref<Engine::SpriteRenderer> SpriteRenderer;  // the picture chosen last

    void SetRandomNote();
};

}  // namespace MusicalInstruments
