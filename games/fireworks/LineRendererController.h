#pragma once
// The fuse a finger draws: a line renderer whose colour is one of a few, chosen anew for each fuse.
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class LineRenderer;
}

namespace Fireworks {

class LineRendererController : public Engine::Component {
public:
    Engine::Ref<Engine::LineRenderer> m_LineRenderer;
    std::vector<Engine::Color> m_Colors;

    [[nodiscard]] int PositionCount() const;
    void SetPositionCount(int count);
    // The line material's "_Color" becomes one of m_Colors (nothing when there are none).
    void SetRandomGradient();
    void SetPosition(int index, Engine::Vector3 position);
    void SetPositions(std::span<const Engine::Vector3> positions);
};

}  // namespace Fireworks
