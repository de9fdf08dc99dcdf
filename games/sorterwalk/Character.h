#pragma once
// The walker of walk-and-sort: it goes in a straight line to a target at a set speed, never past
// it, and raises OnMoveComplete once when it is within 0.01 of it. Its animator hears "Walk" while
// it moves; "Fun", "Sit", a sorting order and a flip are there for scene events.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace Engine

class Character : public Engine::Component {
public:
    Engine::Ref<Engine::SkeletonAnimation> m_SkeletonAnimation;  // on its own object when not set
    Engine::Ref<Engine::Animator> m_Animator;
    float m_Speed = 2;  // world units per second

    Engine::Event<> OnMoveComplete;

    [[nodiscard]] bool IsMoving() const { return m_IsMoving; }
    [[nodiscard]] Engine::Vector3 Target() const { return m_Target; }

    void MoveTo(Engine::Vector3 target, float speed);
    void PlayMoveAnimation();
    void StopWalking();
    void Fun();
    void Sit(bool value);
    // The sorting order of its own picture.
    void ChangeLayer(int sortingOrder);
    // Turns it round: its x scale negated.
    void Flip();

    void Awake() override;
    void Update() override;

private:
    bool m_IsMoving = false;
    Engine::Vector3 m_Target{};
};
