#pragma once
// The walker of the connect-the-dots game: a path movement at a steady speed and a small state
// switch that shows one animation state (idle, walk, fun ...) at a time.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace AnimationStateModule {
class AnimationState;
}

namespace ConnectPoints {

enum class State { None = 0, Idle = 1, Walk = 2, Fun = 3, IceCream = 4 };

class AnimatorStateController : public Engine::Component {
public:
    struct AnimationStateContainer {
        ConnectPoints::State State = ConnectPoints::State::None;
        Engine::Ref<AnimationStateModule::AnimationState> AnimationState;
    };

    std::vector<AnimationStateContainer> m_AnimationStates;
    State m_StateOnStart = State::Idle;

    // Shows the first container of `state`, then hides the one shown before. Asking again for the
    // state already shown keeps it shown. None does nothing.
    void SetState(State state);
    // The name of a state, any case ("walk", "Fun"); an unknown name does nothing.
    void SetState(std::string_view state);
    [[nodiscard]] State CurrentState() const;

    void Start() override { SetState(m_StateOnStart); }

private:
    int m_PrevState = -1;  // the container made current last
};

class Movement : public Engine::Component {
public:
    float m_MovementSpeed = 3;  // world units per second
    Engine::Tween m_MovementTween;
    Engine::Event<> OnMovementStart;
    Engine::Event<> OnMovementComplete;

    void DoMove(const std::vector<Engine::Vector3>& points);
    void DoMove(Engine::Vector3 target) { DoMove(std::vector<Engine::Vector3>{target}); }
};

class Character : public Engine::Component {
public:
    Engine::Ref<AnimatorStateController> m_AnimatorStateController;
    Engine::Ref<Movement> m_Movement;

    [[nodiscard]] AnimatorStateController* GetAnimatorStateController() const { return m_AnimatorStateController.Get(); }
    [[nodiscard]] Movement* GetMovement() const { return m_Movement.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMovementStart();
    void OnMovementComplete();
    std::vector<Engine::Subscription> m_Subscriptions;
};

}  // namespace ConnectPoints
