/*
 * Poses the dancer's body from its animator's state: while it dances, position and tilt are
 * computed afresh from the elapsed time, and otherwise they ease back to the rest taken in Start.
 */
#include "music/spinner/DancerMoves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace MusicSpinnerGame {

void DancerMoves::Start() {
    if (auto* body = m_Body.Get()) m_Rest = body->localPosition();
}

void DancerMoves::Update() {
    auto* body = m_Body.Get();
    if (!body) return;
    const float dt = Engine::Time::deltaTime();
    const auto* animator = m_Animator.Get();
    constexpr float TAU = 2 * std::numbers::pi_v<float>;
    if (animator && animator->IsInState(DANCE_STATE)) {
        m_Time += dt;
        // The absolute sine never dips below rest and gives 2.4 hops a second, four to each full
        // sway at 0.6 Hz.
        const float hop = std::abs(std::sin(m_Time * TAU * 1.2f)) * m_Hop;
        body->SetLocalPosition(m_Rest + Engine::Vector3{0, hop, 0});
        body->SetLocalEulerAngles({0, 0, m_Sway * std::sin(m_Time * TAU * 0.6f)});
        return;
    }
    m_Time = 0;
    // Capped at 1, so a frame longer than 0.125 s lands on the rest pose instead of passing it.
    const float k = std::min(1.0f, 8 * dt);
    const auto p = body->localPosition();
    body->SetLocalPosition(p + (m_Rest - p) * k);
    const auto e = body->localEulerAngles();
    body->SetLocalEulerAngles({0, 0, e.z - e.z * k});
}

}  // namespace MusicSpinnerGame
