/*
 * Turns the offset from the anchor into a spring and damping acceleration, then advances the
 * velocity and moves the position with that new velocity. The velocity carries over between steps,
 * so an impulse added earlier acts from the next one.
 */
#include "engine/physics2d/SpringJoint2D.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

Vector2 SpringJoint2D::AnchorPosition() const {
    if (Transform* body = connectedBody.Get()) {
        Vector3 p = body->TransformPoint(Vector3{connectedAnchor.x, connectedAnchor.y, 0});
        return {p.x, p.y};
    }
    return connectedAnchor;
}

void SpringJoint2D::Step(float seconds) {
    if (seconds <= 0) return;
    Vector3 pos = transform()->position();
    Vector2 anchor = AnchorPosition();
    Vector2 fromAnchor = Vector2{pos.x, pos.y} - anchor;
    // With length 5 and distance 2 the factor is 0.6, leaving a stretch of 3 outward. Closer than
    // 1e-6 there is no direction to divide by.
    float length = fromAnchor.Magnitude();
    // Stretch along the spring; with no rest length the spring pulls straight onto the anchor.
    Vector2 stretch = distance > 0 && length > 1e-6f ? fromAnchor * ((length - distance) / length) : fromAnchor;
    const float omega = 2.0f * Mathf::PI * std::max(frequency, 0.0f);
    Vector2 accel = stretch * (-omega * omega) - velocity * (2.0f * std::max(dampingRatio, 0.0f) * omega);
    velocity += accel * seconds;
    pos.x += velocity.x * seconds;
    pos.y += velocity.y * seconds;
    transform()->SetPosition(pos);
}

void SpringJoint2D::FixedUpdate() { Step(Time::fixedDeltaTime()); }

}  // namespace Engine
