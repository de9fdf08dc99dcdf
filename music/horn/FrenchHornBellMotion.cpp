/*
 * Keeps one eased amount, raised or lowered each frame by the animator's state, and builds the
 * object's scale from it and the scale read in Start.
 */
#include "music/horn/FrenchHornBellMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace MusicalInstruments {

void FrenchHornBellMotion::Start() { m_Scale = transform()->localScale(); }

void FrenchHornBellMotion::Update() {
    const float dt = Engine::Time::deltaTime();
    auto* animator = m_Animator.Get();
    const bool playing = animator && animator->IsInState(PLAY_STATE);
    // At 6 per second a full ease takes a sixth of a second; a missing animator counts as not
    // playing.
    m_Amount = std::clamp(m_Amount + (playing ? dt : -dt) * 6, 0.0f, 1.0f);
    m_Clock += dt;
    // The bracket runs from 0.2 to 1, so at full amount a swell of 0.08 gives 1.016 to 1.08.
    const float throb = 1 + m_Amount * m_Swell * (0.6f + 0.4f * std::sin(m_Clock * m_Rate * 2 * Engine::Mathf::PI));
    transform()->SetLocalScale(m_Scale * (throb * (m_RestScale + (1 - m_RestScale) * m_Amount)));
}

}  // namespace MusicalInstruments
