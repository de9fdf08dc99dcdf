#pragma once
// A string weight the child can pull: pressing it switches its spring off and it follows the
// finger; let go (or pulled past `m_Radius` from its rest point) the spring takes it back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics2d/Physics2DEvents.h"

namespace Engine {
class SpringJoint2D;
}

class GuitarSpringView : public Engine::Component, public Engine::IMouseDown, public Engine::IMouseUp {
public:
    Engine::Ref<Engine::SpringJoint2D> m_Rigidbody2D;  // the body whose simulation is paused while dragged
    float m_Radius = 1;                                // world units
    Engine::Vector2 m_InitialPosition{};
    bool IsMouseDown = false;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    void EndDrag();
};
