/*
 * Works out a vertical shift from the screen's aspect and applies it once, in opposite directions,
 * to the two parts.
 */
#include "music/instruments/AdaptivePiano.h"

#include "engine/core/Input.h"
#include "engine/core/Transform.h"

namespace MusicalInstruments {

float AdaptivePiano::ShiftFor(float aspect) const {
    const float r = m_ReferenceResolution.x / m_ReferenceResolution.y;
    const float m = m_MaxShiftReferenceResolution.x / m_MaxShiftReferenceResolution.y;
    // The two reference aspects must differ, or this divides by zero. With the defaults, 16:9
    // gives (2.333 - 1.778) / 1 * 1, about 0.56.
    return (r - aspect) / (r - m) * m_MaxShift;
}

void AdaptivePiano::Awake() {
    const int height = Engine::Screen::height();
    if (height <= 0) return;
    const float shift = ShiftFor(static_cast<float>(Engine::Screen::width()) / static_cast<float>(height));
    if (auto* top = m_Top.Get()) top->SetPosition(top->position() + Engine::Vector3{0, shift, 0});
    if (auto* down = m_Down.Get()) down->SetPosition(down->position() - Engine::Vector3{0, shift, 0});
}

}  // namespace MusicalInstruments
