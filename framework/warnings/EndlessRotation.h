#pragma once
// Turns its object about its own axes by `current_speed` degrees every frame, so the turning
// speed follows the frame rate.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Zelq {

class EndlessRotation : public Engine::Component {
public:
    Engine::Vector3 current_speed{0, 0, 1};  // degrees per frame about x, y and z

    [[nodiscard]] Engine::Vector3 speed() const { return current_speed; }
    void SetSpeed(Engine::Vector3 value);

    void Awake() override { SetSpeed(current_speed); }
    void Update() override;

private:
    Engine::Affine m_RotatePerFrame;  // the rotation those angles make
};

}  // namespace Zelq
