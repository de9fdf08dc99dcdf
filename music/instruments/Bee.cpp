/*
 * Maps a state to animator parameters and extra actions through tables filled in the constructor.
 */
#include "music/instruments/Bee.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

namespace MusicalInstruments {

Bee::Bee()
    : m_Bools{{State::Idle, "Idle"}, {State::Active, "Active"}, {State::Dance, "Dance"}},
      m_Triggers{{State::Active, "ActiveTr"}, {State::FlyUp, "DanceTr"}} {
    m_Actions.emplace_back(State::FlyUp, [this] {
        if (auto* particles = m_ParticleSystem.Get()) particles->Play();
    });
    m_Actions.emplace_back(State::Dance, [this] {
        if (auto* animator = m_Animator.Get()) animator->SetFloat("DanceOffset", Engine::Random::Range(0.0f, 1.0f));
    });
}

void Bee::SetState(State state) {
    Engine::Animator* animator = m_Animator.Get();
    if (animator) {
        for (const auto& t : m_Triggers)
            if (t.state == state) animator->SetTrigger(t.parameter);
        for (const auto& b : m_Bools) animator->SetBool(b.parameter, b.state == state);
    }
    // Outside the animator check, so FlyUp still plays its particles on a bee without an animator.
    for (const auto& [s, action] : m_Actions)
        if (s == state) action();
}

}  // namespace MusicalInstruments
