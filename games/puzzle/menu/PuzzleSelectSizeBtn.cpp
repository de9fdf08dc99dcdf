/*
 * Turns a tap on a size button into two class-wide events with an animation between them. Start
 * wires the button and the animator's event handler; a tap then raises the click event at once and
 * sets the pulse trigger, while the size goes out only when the animation raises SELECTED_EVENT.
 * PulseAnimation scales the animated object during its state.
 */
#include "games/puzzle/menu/PuzzleSelectSizeBtn.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "shell/playkit/animation/AnimationKit.h"

namespace {
struct Events {
    Engine::Event<PuzzleMenuController::PuzzleSize> selected;
    Engine::Event<> click;
};
Events& S() {
    static Engine::ClassWide<Events> s([](Events& events) {
        events.selected.RemoveAllListeners();
        events.click.RemoveAllListeners();
    });
    return *s;
}
}  // namespace

Engine::Event<PuzzleMenuController::PuzzleSize>& PuzzleSelectSizeBtn::OnSelected() { return S().selected; }
Engine::Event<>& PuzzleSelectSizeBtn::OnClick() { return S().click; }

void PuzzleSelectSizeBtn::Start() {
    if (!m_Button) m_Button = GetComponent<Engine::UI::Button>();
    if (auto* animator = m_Animator.Get())
        if (auto* events = animator->GetComponent<AnimationEventHandler>()) {
            // The callback holds a Ref and tests it, so an animation event that arrives after the
            // button is gone raises nothing.
            Engine::Ref<PuzzleSelectSizeBtn> self = this;
            events->AddEvent(SELECTED_EVENT, [self] {
                if (self) OnSelected().Invoke(self->PuzzleSize);
            });
        }
    if (auto* button = m_Button.Get())
        button->onClick.AddListener(Engine::Action::Bind(this, &PuzzleSelectSizeBtn::Item_OnClick));
}

void PuzzleSelectSizeBtn::Item_OnClick() {
    OnClick().Invoke();
    if (auto* animator = m_Animator.Get()) animator->SetTrigger(PULSE_TRIGGER);
}

void PuzzleSelectSizeBtn::PulseAnimation::OnStateEnter(Engine::Animator& animator, const std::string& stateName) {
    const auto* state =
        animator.runtimeAnimatorController() ? animator.runtimeAnimatorController()->FindState(stateName) : nullptr;
    // Half the length goes to growing and half to shrinking: the 0.4 s fallback, used when the
    // state or its clip is not found, gives 0.2 s each way.
    const float length = state && state->clip ? state->clip->length : 0.4f;
    Engine::Transform* t = animator.transform();
    const Engine::Vector3 rest = t->localScale();
    Engine::Sequence::Create()
        .Append(Engine::Tween::Scale(t, {.to = rest * scale, .duration = length / 2, .ease = Engine::Ease::OutQuad}))
        .Append(Engine::Tween::Scale(t, {.to = rest, .duration = length / 2, .ease = Engine::Ease::InQuad}));
}
