#pragma once
// Draws a guitar string as a line from its nut through its pluck point (the spring body) to its
// bridge, so a pulled string bends and a let-go string twangs back visibly.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class LineRenderer;
class Transform;
}  // namespace Engine

namespace MusicalInstruments {

class GuitarStringLine : public Engine::Component {
public:
    Engine::Ref<Engine::LineRenderer> m_Line;
    Engine::Ref<Engine::Transform> m_Nut;     // one fixed end
    Engine::Ref<Engine::Transform> m_Bridge;  // the other
    Engine::Ref<Engine::Transform> m_Point;   // where the string is held

    void LateUpdate() override;
};

}  // namespace MusicalInstruments
