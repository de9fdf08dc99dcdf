#include "framework/warnings/EndlessRotation.h"

#include <cmath>

namespace Zelq {
namespace {
// Euler angles (degrees) of a rotation made as Ry * Rx * Rz, the engine's order.
Engine::Vector3 EulerOf(const Engine::Affine& r) {
    using Engine::Mathf::Rad2Deg;
    float sx = Engine::Mathf::Clamp(-r.c2.y, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(r.c2.x, r.c2.z);
        z = std::atan2(r.c0.y, r.c1.y);
    } else {  // looking straight up or down: y and z turn about the same axis
        y = std::atan2(-r.c0.z, r.c0.x);
        z = 0;
    }
    return {x * Rad2Deg, y * Rad2Deg, z * Rad2Deg};
}
}  // namespace

void EndlessRotation::SetSpeed(Engine::Vector3 value) {
    current_speed = value;
    m_RotatePerFrame = Engine::Affine::TRS({}, value, Engine::Vector3::one());
}

void EndlessRotation::Update() {
    Engine::Transform* t = transform();
    Engine::Affine local = Engine::Affine::TRS({}, t->localEulerAngles(), Engine::Vector3::one());
    t->SetLocalEulerAngles(EulerOf(local * m_RotatePerFrame));
}

}  // namespace Zelq
