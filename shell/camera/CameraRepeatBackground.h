#pragma once
// Scrolls a background camera endlessly, right or down, jumping back to a restart marker when the
// view's edge reaches an end marker; optionally follows the main camera vertically.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

class CameraRepeatBackground : public Engine::Component {
public:
    enum class MoveDirection { Horizontal = 0, Vertical = 1 };

    float m_Speed = 1;                         // world units per second; at most one unit per frame
    Engine::Ref<Engine::Transform> m_Target;   // the marker that ends a lap
    Engine::Ref<Engine::Transform> m_Repeat;   // the marker a lap restarts from
    Engine::Ref<Engine::Camera> m_Camera;      // the camera on this object, found at first run
    bool m_IsNeedMove = false;                 // true from the first run
    bool m_NeedMoveY = false;                  // follow the main camera vertically
    Engine::Ref<Engine::Camera> m_MainCamera;  // the main camera, at first run
    MoveDirection m_Direction = MoveDirection::Horizontal;
    float m_StartYPosition = 0;  // own y at first run

    void StartMove() { m_IsNeedMove = true; }
    void StopMove() { m_IsNeedMove = false; }
    void SetMoveSpeed(float speed) { m_Speed = speed; }

    void Start() override;
    void LateUpdate() override;
};
