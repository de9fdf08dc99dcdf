#pragma once
// Pins a scene object to an edge, a corner or the centre of what the scene's camera shows, once:
// when created (awakeApply) or when it first runs. Offsets are world units, or fractions of the
// half-screen in the relative mode (centerRelative). z is always kept.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace Zelq {

class Alignment : public Engine::Component {
public:
    enum class vAlignment { none = 0, top = 1, center = 2, bottom = 3, centerRelative = 4 };
    enum class hAlignment { none = 0, left = 1, center = 2, right = 3, centerRelative = 4 };

    bool awakeApply = true;
    bool relative = false;  // centerRelative on both axes
    vAlignment vAlign = vAlignment::none;
    hAlignment hAlign = hAlignment::none;
    float xOffset = 0;
    float yOffset = 0;

    void SetAlignment();
    // Stores the relative offsets of the current position and switches both axes to centerRelative.
    void GetRelativePosition();

    [[nodiscard]] static Engine::Vector3 CalculatePosition(Engine::Vector3 current, const Engine::Camera* mainCamera,
                                                           hAlignment horizontal, vAlignment vertical, float xOffset,
                                                           float yOffset);
    // The offsets that would place an object at `position`.
    [[nodiscard]] static Engine::Vector2 CalculateOffsetForPosition(Engine::Vector3 position, const Engine::Camera* mainCamera,
                                                                    hAlignment horizontal, vAlignment vertical);

    void Awake() override;
    void Start() override;
};

}  // namespace Zelq
