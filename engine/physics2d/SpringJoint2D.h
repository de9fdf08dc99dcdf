#pragma once
// A spring body: the object is pulled toward an anchor by a damped spring, integrated in
// FixedUpdate (semi-implicit Euler at Time::fixedDeltaTime). Only the object's own position
// moves; rotation is left alone.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class Transform;

class SpringJoint2D : public Component {
public:
    // The anchor: `connectedAnchor` in world space, or in the local space of `connectedBody`.
    Ref<Transform> connectedBody;
    Vector2 connectedAnchor{};
    float distance = 0;         // rest length, world units; 0 pulls onto the anchor
    float frequency = 1;        // Hz, the spring's stiffness; usually 1..5
    float dampingRatio = 0.5f;  // 0 keeps swinging, 1 settles without overshoot
    float mass = 1;             // for impulses
    Vector2 velocity{};         // world units per second

    [[nodiscard]] Vector2 AnchorPosition() const;
    void AddImpulse(Vector2 impulse) { velocity += impulse / (mass > 0 ? mass : 1.0f); }
    // One integration step of `seconds`; FixedUpdate calls it with the fixed step.
    void Step(float seconds);

    void FixedUpdate() override;
};

}  // namespace Engine
