/*
 * Runs the character as a chain: Play starts the start act, its completion event calls MoveByPath,
 * the end of that tween calls Walked, and the finishing act's completion event calls Finished. A
 * missing act is bypassed by calling the next step directly. The links from the acts exist only
 * while the component is enabled, so it must be enabled before Play. WalkBounce adds the bob from
 * the animator's side, and CharacterController passes calls on to the current character.
 */
#include "games/maze/Character.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "games/maze/CharacterAction.h"

namespace Maze {

Engine::Event<>& Character::OnMovementComplete() {
    static Engine::ClassWide<Engine::Event<>> e([](Engine::Event<>& event) { event.RemoveAllListeners(); });
    return *e;
}

void Character::OnEnable() {
    // The acts are looked up only here, so one assigned while the component is enabled is not
    // heard until the next enable.
    if (auto* start = m_StartAction.Get())
        m_StartDone = start->OnActionComplete.Subscribe(Engine::Action::Bind(this, &Character::MoveByPath));
    if (auto* done = m_CompleteAction.Get())
        m_CompleteDone = done->OnActionComplete.Subscribe(Engine::Action::Bind(this, &Character::Finished));
}

void Character::OnDisable() {
    m_StartDone.Reset();
    m_CompleteDone.Reset();
    m_Walk.Kill();
}

void Character::Play(std::vector<Engine::Vector3> points) {
    m_Path = std::move(points);
    if (auto* start = m_StartAction.Get()) start->Play();
    else MoveByPath();
}

void Character::SetDefaultState() {
    // Killed first, or the tween would pull the character off the start point again.
    m_Walk.Kill();
    if (auto* home = m_DefaultState.DefaultPosition.Get()) transform()->SetPosition(home->position());
    transform()->SetLocalEulerAngles(m_DefaultState.LocalEulerRotation);
}

void Character::MoveByPath() {
    if (auto* a = m_Animator.Get()) a->SetBool(m_WalkTopViewBool, true);
    // An earlier walk must end here, or two tweens would drive the same transform.
    m_Walk.Kill();
    // Without points there is nothing to tween, so the walk counts as done and the chain goes on.
    if (m_Path.empty()) {
        Walked();
        return;
    }
    m_LastPosition = transform()->position();
    Engine::Ref<Character> self = this;
    // SetSpeedBased makes the duration field a speed: at 5, a path of 20 units takes 4 seconds.
    m_Walk = Engine::Tween::Path(transform(), {.waypoints = m_Path,
                                               .duration = m_MoveSpeed,
                                               .type = Engine::PathType::Linear,
                                               .resolution = 10,
                                               .ease = Engine::Ease::Linear})
                 .SetSpeedBased()
                 .OnUpdate([self] {
                     if (!self) return;
                     // Face the way it goes: the character's x axis points along its motion.
                     const Engine::Vector3 p = self->transform()->position(), d = p - self->m_LastPosition;
                     // Steps under 0.0001 units keep the old angle, as atan2(0, 0) would turn a
                     // resting character to 0. A step of (0, 0.1) gives 90 degrees, one of (-0.1,
                     // 0) gives 180.
                     if (d.x * d.x + d.y * d.y > 1e-8f) {
                         const float angle = std::atan2(d.y, d.x) * Engine::Mathf::Rad2Deg;
                         Engine::Vector3 e = self->transform()->localEulerAngles();
                         self->transform()->SetLocalEulerAngles({e.x, e.y, angle});
                     }
                     self->m_LastPosition = p;
                 })
                 .OnComplete([self] {
                     if (self) self->Walked();
                 });
}

void Character::Walked() {
    if (auto* a = m_Animator.Get()) a->SetBool(m_WalkTopViewBool, false);
    if (auto* done = m_CompleteAction.Get()) done->Play();
    else Finished();
}

void Character::Finished() { OnMovementComplete().Invoke(); }

void Character::WalkBounce::OnStateEnter(Engine::Animator& animator, const std::string&) {
    Engine::Transform* body = animator.transform()->childCount() > 0 ? animator.transform()->GetChild(0) : nullptr;
    if (!body) return;
    // Bobs are kept per animator, so one behaviour can serve several characters; entering again
    // replaces the running bob.
    m_Bobs[animator.InstanceId()].Kill();
    body->SetLocalPosition({0, 0, body->localPosition().z});
    // Yoyo plays the rise backwards, so with the defaults the body takes 0.18 s up to 0.08 and
    // 0.18 s down, until the state exits.
    m_Bobs[animator.InstanceId()] =
        Engine::Tween::MoveY(body, {.to = height, .duration = period / 2, .ease = Engine::Ease::OutQuad, .local = true})
            .SetLoops(-1, Engine::LoopType::Yoyo);
}

void Character::WalkBounce::OnStateExit(Engine::Animator& animator, const std::string&) {
    auto it = m_Bobs.find(animator.InstanceId());
    if (it == m_Bobs.end()) return;
    it->second.Kill();
    m_Bobs.erase(it);
    if (animator.transform()->childCount() > 0) {
        Engine::Transform* body = animator.transform()->GetChild(0);
        // The kill can catch the body in mid-bob, so it is put back to 0; z keeps its depth.
        body->SetLocalPosition({0, 0, body->localPosition().z});
    }
}

void CharacterController::SetCharacter(Character* character) {
    // Setting the same character again must not switch it off, hence the comparison.
    if (auto* old = m_Character.Get(); old && old != character) old->gameObject()->SetActive(false);
    m_Character = character;
}

void CharacterController::SetCharacterMovement(std::vector<Engine::Vector3> points) {
    if (auto* c = m_Character.Get()) c->Play(std::move(points));
}

void CharacterController::SetCharacterDefaultState() {
    if (auto* c = m_Character.Get()) c->SetDefaultState();
}

}  // namespace Maze
