/*
 * Rebuilds the string's three-point line in LateUpdate, after the Update in which a held string's
 * body is moved, so the bend matches the current frame.
 */
#include "music/guitar/GuitarStringLine.h"

#include <array>

#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"

namespace MusicalInstruments {

void GuitarStringLine::LateUpdate() {
    auto* line = m_Line.Get();
    auto *nut = m_Nut.Get(), *bridge = m_Bridge.Get(), *point = m_Point.Get();
    if (!line || !nut || !bridge || !point) return;
    const std::array<Engine::Vector3, 3> at{nut->position(), point->position(), bridge->position()};
    // The count is tested first so that positions 0 and 1 exist when read.
    if (line->positionCount() == 3 && line->GetPosition(1) == at[1] && line->GetPosition(0) == at[0]) return;
    line->SetPositions(at);
}

}  // namespace MusicalInstruments
