#pragma once
// Jitters an element around where it started, by up to `shakeAmount` each frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace UI {

class Shake : public Engine::Component {
public:
    float shakeAmount = 1;  // local units
    Engine::Vector2 startingPosition{};

    void Start() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace UI
