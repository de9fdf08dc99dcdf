/*
 * Passes the fuse's points and colour on to the line renderer it refers to, looking the reference
 * up on each call, so without a renderer the setters do nothing and the point count reads 0.
 */
#include "games/fireworks/LineRendererController.h"

#include "engine/raster/Material.h"
#include "engine/render/LineRenderer.h"
#include "framework/utils/Utils.h"

namespace Fireworks {

int LineRendererController::PositionCount() const {
    auto* line = m_LineRenderer.Get();
    return line ? line->positionCount() : 0;
}

void LineRendererController::SetPositionCount(int count) {
    if (auto* line = m_LineRenderer.Get()) line->SetPositionCount(count);
}

void LineRendererController::SetRandomGradient() {
    auto* line = m_LineRenderer.Get();
    // An empty list is turned away before the draw, which needs at least one colour to pick from.
    if (!line || m_Colors.empty()) return;
    line->material().SetColor("_Color", Zelq::Utils::GetRandomElement(m_Colors));
}

void LineRendererController::SetPosition(int index, Engine::Vector3 position) {
    if (auto* line = m_LineRenderer.Get()) line->SetPosition(index, position);
}

void LineRendererController::SetPositions(std::span<const Engine::Vector3> positions) {
    if (auto* line = m_LineRenderer.Get()) line->SetPositions(positions);
}

}  // namespace Fireworks
