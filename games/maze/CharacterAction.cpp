/*
 * Plays the acts around a character's walk as chains of tweens and timed routines, each ending in
 * ActionComplete, the signal the character waits for. The finishing acts call the base Play for
 * the voice, set the walk flag, and then move at once or after a wait. Running tweens are kept in
 * m_Move and m_Turn so that OnDisable can stop them. Tween callbacks hold a Ref and test it, since
 * the object may be gone by then.
 */
#include "games/maze/CharacterAction.h"

#include "audio/core/AudioControllerBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/utils/Utils.h"
#include "shell/particles/ParticleEffect.h"

namespace Maze {

namespace {
constexpr int PATH_RESOLUTION = 10;
}

void CharacterAction::Play() {
    // An empty list makes the act silent, as there would be no element to pick.
    if (!m_VoiceComplete.empty())
        Zelq::Audio::AudioControllerBase::PlayVoice(Zelq::Utils::GetRandomElement(m_VoiceComplete), 1.0f, false);
}

void CharacterAction::OnDisable() {
    m_Move.Kill();
    m_Turn.Kill();
}

// Positions are copied when the tween is made, so markers that move afterwards do not bend a
// running path.
std::vector<Engine::Vector3> CharacterAction::Points(const std::vector<Engine::Ref<Engine::Transform>>& path) {
    std::vector<Engine::Vector3> out;
    for (auto& t : path)
        if (t) out.push_back(t->position());
    return out;
}

void CharacterAction::SetWalk(const Engine::Ref<Engine::Animator>& animator, bool on) {
    if (auto* a = animator.Get()) a->SetBool(WALK_TOP_VIEW, on);
}

// The speed goes in as the duration and SetSpeedBased reinterprets it: at 3, a curve 12 units long
// takes 4 seconds.
Engine::Tween CharacterAction::MoveAlong(const std::vector<Engine::Ref<Engine::Transform>>& path, float speed) {
    return Engine::Tween::Path(transform(), {.waypoints = Points(path),
                                             .duration = speed,
                                             .type = Engine::PathType::CatmullRom,
                                             .resolution = PATH_RESOLUTION,
                                             .ease = Engine::Ease::Linear})
        .SetSpeedBased();
}

// ---- Eagle ---------------------------------------------------------------------------------------

void EagleCompleteAction::Play() {
    CharacterAction::Play();
    SetWalk(m_Animator, true);
    Engine::Ref<EagleCompleteAction> self = this;
    // The turn takes 1 s whatever the length of the path; only the end of the move carries the act
    // on.
    m_Turn = Engine::Tween::Rotate(transform(), {.to = {0, 0, 55}, .duration = 1.0f});
    m_Move = MoveAlong(m_Path, m_MoveSpeed).OnComplete([self] {
        if (!self) return;
        SetWalk(self->m_Animator, false);
        Engine::StartRoutine(self.Get(), Rest(self.Get()));
    });
}

// A coroutine, since the tween's callback itself cannot wait.
Engine::Routine EagleCompleteAction::Rest(EagleCompleteAction* self) {
    co_await Engine::Wait(2.0f);
    self->ActionComplete();
}

// ---- Penguin -------------------------------------------------------------------------------------

void PenguinCompleteAction::Play() {
    CharacterAction::Play();
    SetWalk(m_Animator, true);
    Engine::Ref<PenguinCompleteAction> self = this;
    m_Move = MoveAlong(m_Path, m_MoveSpeed).OnComplete([self] {
        if (!self) return;
        SetWalk(self->m_Animator, false);
        Engine::StartRoutine(self.Get(), Glow(self.Get()));
    });
}

Engine::Routine PenguinCompleteAction::Glow(PenguinCompleteAction* self) {
    if (auto* light = self->m_Light.Get()) light->SetActive(true);
    if (auto* smoke = self->m_SmokeParticle.Get()) smoke->Play();
    co_await Engine::Wait(2.0f);
    // Light and smoke are looked up again, as either may have gone during the wait.
    if (auto* light = self->m_Light.Get()) light->SetActive(false);
    if (auto* smoke = self->m_SmokeParticle.Get()) smoke->Stop();
    self->ActionComplete();
}

// ---- Rocket --------------------------------------------------------------------------------------

void RocketCompleteAction::Play() {
    CharacterAction::Play();
    SetWalk(m_Animator, true);
    Engine::StartRoutine(this, Launch(this));
}

// Counted from Play: at 2 s the walk flag drops and the trigger fires; at 3 s the dust, the turn
// and the flight begin together.
Engine::Routine RocketCompleteAction::Launch(RocketCompleteAction* self) {
    co_await Engine::Wait(2.0f);
    SetWalk(self->m_Animator, false);
    if (auto* a = self->m_Animator.Get()) a->SetTrigger(TRIGGER);
    co_await Engine::Wait(1.0f);
    if (auto* dust = self->m_DustParticle.Get()) dust->Play();
    self->m_Turn = Engine::Tween::Rotate(self->transform(), {.to = {0, 0, 90}, .duration = 1.0f});
    Engine::Ref<RocketCompleteAction> ref = self;
    // The curve replaces MoveAlong's linear ease: the speed sets how long the flight takes, and
    // the default curve makes it slow at both ends.
    self->m_Move = self->MoveAlong(self->m_Path, self->m_MoveSpeed).SetEase(self->m_AnimationCurve).OnComplete([ref] {
        if (ref) ref->ActionComplete();
    });
}

// The walk flag is left on at the end, because the corridor walk that follows a start act sets it
// too.
void RocketStartAction::Play() {
    if (auto* a = m_Animator.Get()) a->SetTrigger(TRIGGER);
    SetWalk(m_Animator, true);
    if (auto* dust = m_DustParticle.Get()) dust->Play();
    Engine::Ref<RocketStartAction> self = this;
    m_Move = MoveAlong(m_Path, m_MoveSpeed).SetEase(m_AnimationCurve).OnComplete([self] {
        if (self) self->ActionComplete();
    });
}

}  // namespace Maze
