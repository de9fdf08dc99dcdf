/*
 * Drives the walker: a move along a path raises a start and a completion event, and the character
 * turns these into the walk and idle states. Movement knows nothing of the animation states;
 * Character sits between it and AnimatorStateController, and either reference may be empty. The
 * state switch remembers the shown container by its index in m_AnimationStates, not by its state.
 */
#include "games/connectpoints/Character.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "shell/playkit/animation/AnimationKit.h"

namespace ConnectPoints {

// ---- AnimatorStateController --------------------------------------------------------------------

void AnimatorStateController::SetState(State state) {
    // None hides nothing, so the current state stays on screen. A state without a container also
    // leaves everything as it is, because the loop ends without a match.
    if (state == State::None) return;
    for (size_t i = 0; i < m_AnimationStates.size(); ++i) {
        auto& found = m_AnimationStates[i];
        if (found.State != state) continue;
        if (auto* shown = found.AnimationState.Get()) shown->SetEnabled(true);
        // The state shown already stays shown: hiding it as "the previous one" would leave none.
        if (m_PrevState >= 0 && m_PrevState != static_cast<int>(i))
            if (auto* before = m_AnimationStates[static_cast<size_t>(m_PrevState)].AnimationState.Get())
                before->SetEnabled(false);
        // With Idle at index 0 and Walk at 1, going from Idle to Walk enables 1, disables 0 and
        // stores 1 here.
        m_PrevState = static_cast<int>(i);
        return;
    }
}

void AnimatorStateController::SetState(std::string_view state) {
    static constexpr std::array<std::pair<std::string_view, State>, 5> NAMES{{{"none", State::None},
                                                                              {"idle", State::Idle},
                                                                              {"walk", State::Walk},
                                                                              {"fun", State::Fun},
                                                                              {"icecream", State::IceCream}}};
    std::string lower(state);
    // Folds ASCII letters only, whatever the locale: "IceCream" becomes "icecream" and matches the
    // table.
    for (auto& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (auto& [name, value] : NAMES)
        if (name == lower) return SetState(value);
}

State AnimatorStateController::CurrentState() const {
    // The list is public and may shrink after the index was stored, hence the upper bound. Before
    // the first successful SetState the index is -1.
    if (m_PrevState < 0 || m_PrevState >= static_cast<int>(m_AnimationStates.size())) return State::None;
    return m_AnimationStates[static_cast<size_t>(m_PrevState)].State;
}

// ---- Movement -----------------------------------------------------------------------------------

void Movement::DoMove(const std::vector<Engine::Vector3>& points) {
    // Raised before the new tween is assigned, so a listener reading m_MovementTween still finds
    // the old value.
    OnMovementStart.Invoke();
    Engine::Ref<Movement> self = this;
    // SetSpeedBased makes the duration field a speed: at 3 units per second, a path of 6 units
    // takes 2 seconds. The completion holds a Ref and checks it, since the component may be gone
    // by then.
    m_MovementTween = Engine::Tween::Path(transform(), {.waypoints = points,
                                                        .duration = m_MovementSpeed,
                                                        .type = Engine::PathType::Linear,
                                                        .resolution = 10,
                                                        .ease = Engine::Ease::Linear})
                          .SetSpeedBased()
                          .OnComplete([self] {
                              if (auto* s = self.Get()) s->OnMovementComplete.Invoke();
                          });
}

// ---- Character ----------------------------------------------------------------------------------

void Character::OnEnable() {
    if (auto* movement = m_Movement.Get()) {
        m_Subscriptions.push_back(movement->OnMovementStart.Subscribe(Engine::Action::Bind(this, &Character::OnMovementStart)));
        m_Subscriptions.push_back(
            movement->OnMovementComplete.Subscribe(Engine::Action::Bind(this, &Character::OnMovementComplete)));
    }
}

// Drops the handles gathered in OnEnable, so the next enable starts from an empty list.
void Character::OnDisable() { m_Subscriptions.clear(); }

void Character::OnMovementStart() {
    if (auto* states = m_AnimatorStateController.Get()) states->SetState(State::Walk);
}

void Character::OnMovementComplete() {
    if (auto* states = m_AnimatorStateController.Get()) states->SetState(State::Idle);
}

}  // namespace ConnectPoints
