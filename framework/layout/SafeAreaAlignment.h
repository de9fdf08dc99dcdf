#pragma once
// Pins a scene object to an edge, a corner or the centre of the safe area (or of the whole
// screen), once: when created (awakeApply) or when it first runs. z is always kept.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

namespace Zelq::Utility {

class SafeAreaAlignment : public Engine::Component {
public:
    enum class vAlignment { none = 0, top = 1, center = 2, bottom = 3 };
    enum class hAlignment { none = 0, left = 1, center = 2, right = 3 };

    bool awakeApply = true;
    bool relativeSafeArea = true;  // measure from the safe area instead of the whole screen
    vAlignment vAlign = vAlignment::none;
    hAlignment hAlign = hAlignment::none;
    float xOffset = 0;  // world units
    float yOffset = 0;

    void SetAlignment();

    [[nodiscard]] static Engine::Vector3 CalculatePosition(Engine::Vector3 current, const Engine::Camera* mainCamera,
                                                           hAlignment horizontal, vAlignment vertical, float xOffset,
                                                           float yOffset, bool relativeSafeArea);
    // Always measured against the whole screen and the camera's position.
    [[nodiscard]] static Engine::Vector2 CalculateOffsetForPosition(Engine::Vector3 position, const Engine::Camera* mainCamera,
                                                                    hAlignment horizontal, vAlignment vertical);

    void Awake() override;
    void Start() override;
};

}  // namespace Zelq::Utility
