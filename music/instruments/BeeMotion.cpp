/*
 * Reads the animator's current state and time each frame and turns them into an offset, a swell
 * and an angle. These are applied to the pose stored in Start, so they do not add up from frame to
 * frame.
 */
#include "music/instruments/BeeMotion.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace MusicalInstruments {

void BeeMotion::Start() {
    m_Home = transform()->localPosition();
    m_Scale = transform()->localScale();
}

void BeeMotion::Update() {
    auto* animator = m_Animator.Get();
    if (!animator) return;
    m_Clock += Engine::Time::deltaTime();
    const std::string& state = animator->currentStateName();
    const float t = animator->stateTime();
    Engine::Vector3 offset{};
    float swell = 1, angle = 0;
    const bool calling = state == "Active";
    if (calling) {
        offset.y = 0.3f * std::fabs(std::sin(t * 6.0f));
        swell = 1.35f + 0.1f * std::sin(t * 12.0f);
    } else if (state == "FlyUp") {
        // Runs from 0 to 1 in 0.6 seconds: at 0.3 the bee is at full height and half turned, at
        // 0.6 it is home and upright. The clamp holds it there if the state lasts longer.
        const float u = Engine::Mathf::Clamp01(t / 0.6f);
        offset.y = m_Height * std::sin(u * Engine::Mathf::PI);
        angle = 360.0f * u;
    } else if (state == "Dance") {
        const float phase = (t + animator->GetFloat("DanceOffset")) * 7.0f;
        offset.x = 0.12f * std::sin(phase);
        offset.y = 0.18f * std::fabs(std::sin(phase));
        angle = 14.0f * std::sin(phase);
    } else {
        // Uses the component's own clock rather than the state time, so the hover does not restart
        // with the state.
        offset.y = 0.06f * std::sin(m_Clock * 2.5f);
    }
    transform()->SetLocalPosition(m_Home + offset);
    transform()->SetLocalScale(m_Scale * swell);
    transform()->SetLocalEulerAngles({0, 0, angle});
    if (auto* glow = m_Glow.Get()) {
        glow->gameObject()->SetActive(calling);
        glow->color.a = 0.75f + 0.25f * std::sin(t * 6.0f);
    }
}

}  // namespace MusicalInstruments
