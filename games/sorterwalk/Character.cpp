/*
 * Walks a character to a target frame by frame and keeps its animator in step. MoveTo starts the
 * walk or redirects one under way, Update advances it, and arrival ends it with an event. The
 * animator is optional: without one the character still moves and still reports its arrival.
 */
#include "games/sorterwalk/Character.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {
constexpr float ARRIVED = 0.01f;  // world units
}

void Character::Awake() {
    if (!m_SkeletonAnimation) m_SkeletonAnimation = gameObject()->GetComponent<Engine::SkeletonAnimation>();
    if (!m_Animator) m_Animator = gameObject()->GetComponent<Engine::Animator>();
}

void Character::MoveTo(Engine::Vector3 target, float speed) {
    m_Target = target;
    m_Speed = speed;
    m_IsMoving = true;
    PlayMoveAnimation();
}

void Character::PlayMoveAnimation() {
    if (auto* a = m_Animator.Get()) a->SetBool("Walk", true);
}

// Changes the animation only; a walk under way goes on until Update reaches the target.
void Character::StopWalking() {
    if (auto* a = m_Animator.Get()) a->SetBool("Walk", false);
}

void Character::Fun() {
    if (auto* a = m_Animator.Get()) a->SetTrigger("Fun");
}

void Character::Sit(bool value) {
    if (auto* a = m_Animator.Get()) a->SetBool("Sit", value);
}

void Character::ChangeLayer(int sortingOrder) {
    if (auto* sr = gameObject()->GetComponent<Engine::SpriteRenderer>()) sr->sortingOrder = sortingOrder;
}

void Character::Flip() {
    Engine::Vector3 s = transform()->localScale();
    s.x = -s.x;
    transform()->SetLocalScale(s);
}

void Character::Update() {
    if (!m_IsMoving) return;
    const Engine::Vector3 at = transform()->position();
    const Engine::Vector3 to = m_Target - at;
    const float distance = to.Magnitude();
    const float step = m_Speed * Engine::Time::deltaTime();
    // At speed 2 and a frame of 0.02 s the step is 0.04: from a distance of 1 it covers 4 percent
    // of the way, from 0.03 it lands on the target. A zero distance takes the first branch, so the
    // division never meets it.
    transform()->SetPosition(distance <= step || distance == 0 ? m_Target : at + to * (step / distance));
    if ((m_Target - transform()->position()).Magnitude() <= ARRIVED) {
        // The state and the animation are settled before the event, so a listener may call MoveTo
        // at once without its new walk being cancelled here.
        m_IsMoving = false;
        StopWalking();
        OnMoveComplete.Invoke();
    }
}
