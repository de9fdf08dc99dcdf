#pragma once
// Fits an instrument to the screen's aspect: the camera shows the instrument's whole width, so a
// squarer screen has room above and below; the top part moves up and the keyboard down into it.
// The shift is 0 at the reference aspect (21:9) and m_MaxShift at 4:3, and is not clamped: wider
// screens move the two parts towards each other.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Transform;
}

namespace MusicalInstruments {

class AdaptivePiano : public Engine::Component {
public:
    Engine::Vector2 m_ReferenceResolution{21, 9};
    Engine::Vector2 m_MaxShiftReferenceResolution{4, 3};
    float m_MaxShift = 1;  // world units
    Engine::Ref<Engine::Transform> m_Top;
    Engine::Ref<Engine::Transform> m_Down;

    // The shift for a screen of that aspect (width / height).
    [[nodiscard]] float ShiftFor(float aspect) const;
    void Awake() override;
};

}  // namespace MusicalInstruments
