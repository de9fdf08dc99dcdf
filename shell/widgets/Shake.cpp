/*
 * Each frame takes a fresh random offset from the position read in Start, so the offsets do not
 * add up.
 */
#include "shell/widgets/Shake.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace UI {

namespace {
// Draws points in the square until one falls inside the circle, which favours no direction; about
// four draws in five succeed.
Engine::Vector2 InsideUnitCircle() {
    for (;;) {
        Engine::Vector2 p{Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f)};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}
}  // namespace

void Shake::Start() {
    Engine::Vector3 p = transform()->localPosition();
    startingPosition = {p.x, p.y};
}

void Shake::Update() {
    Engine::Vector2 p = startingPosition + InsideUnitCircle() * shakeAmount;
    transform()->SetLocalPosition({p.x, p.y, 0});
}

void Shake::OnDisable() { transform()->SetLocalPosition({startingPosition.x, startingPosition.y, 0}); }

}  // namespace UI
