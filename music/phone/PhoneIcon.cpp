/*
 * Builds a phone icon and drives it through an animator with two states. AddPhoneIcon wires the
 * components, Activate and Deactivate set the triggers, and entering a state reaches
 * PhoneIconLook, which switches the image on or off and starts the scale tween. The end action
 * takes another path: the shown clip's event goes through the AnimationEventHandler to the action
 * that Activate hung there.
 */
#include "music/phone/PhoneIcon.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

void PhoneIcon::Activate(std::function<void()> onEnd) {
    if (auto* animator = m_Animator.Get()) {
        // A Deactivate trigger still waiting to be used would take its any-state transition and
        // hide the icon again, so it is cleared first.
        animator->ResetTrigger(DEACTIVATE);
        animator->SetTrigger(ACTIVATE);
    }
    if (auto* handler = m_AnimationEventHandler.Get())
        handler->AddEventOnceExecution(END_ANIMATION, [onEnd = std::move(onEnd)] {
            if (onEnd) onEnd();
        });
}

void PhoneIcon::Deactivate() {
    if (auto* animator = m_Animator.Get()) {
        animator->ResetTrigger(ACTIVATE);
        animator->SetTrigger(DEACTIVATE);
    }
}

void PhoneIconLook::OnStateEnter(Engine::Animator& animator, const std::string& stateName) {
    // The old tween writes this picture's scale, so it is killed before the scale is set back to
    // 1; an endless pulse would go on overwriting it.
    if (auto found = m_Tweens.find(&animator); found != m_Tweens.end()) {
        found->second.Kill();
        m_Tweens.erase(found);
    }
    auto* picture = animator.transform();
    const bool shown = stateName == SHOWN_STATE;
    if (auto* image = animator.GetComponent<Engine::UI::Image>()) image->SetEnabled(shown);
    picture->SetLocalScale({1, 1, 1});
    if (!shown) return;
    const bool pulse = m_Pulse;
    auto pop = Engine::Tween::Value(0, 1, pulse ? 0.5f : 0.3f, [picture, pulse](float t) {
        // At t = 0.5 a pulsing icon is at 1.05, halfway from 1.0 to 1.1; a plain one is at 0.8,
        // halfway from 0.6 to 1.0.
        const float s = pulse ? 1.0f + 0.1f * t : 0.6f + 0.4f * t;
        picture->SetLocalScale({s, s, 1});
    });
    pop.SetTarget(animator.gameObject());
    if (pulse) pop.SetLoops(-1, Engine::LoopType::Yoyo);
    m_Tweens[&animator] = pop;
}

std::shared_ptr<Engine::AnimatorController> PhoneIconController(float seconds, bool pulse) {
    auto shown = Engine::AnimationClip::Create(PhoneIconLook::SHOWN_STATE, seconds, pulse);
    // Routed by the icon's AnimationEventHandler under the event's own name.
    shown->AddEvent({.time = seconds, .functionName = "EventHandler", .stringParameter = PhoneIcon::END_ANIMATION});
    auto c = std::make_shared<Engine::AnimatorController>("Phone icon");
    c->AddParameter({.name = PhoneIcon::ACTIVATE, .type = Engine::AnimatorParameterType::Trigger});
    c->AddParameter({.name = PhoneIcon::DEACTIVATE, .type = Engine::AnimatorParameterType::Trigger});
    // Both states share one look, so the tween stored on entering "Shown" is found and killed on
    // entering "Hidden".
    auto look = std::make_shared<PhoneIconLook>(pulse);
    c->AddState({.name = "Hidden", .behaviours = {look}});
    c->AddState({.name = PhoneIconLook::SHOWN_STATE, .clip = shown, .behaviours = {look}});
    c->AddTransition({.from = std::string(Engine::ANY_STATE),
                      .to = PhoneIconLook::SHOWN_STATE,
                      .conditions = {{Engine::ConditionMode::If, PhoneIcon::ACTIVATE}}});
    c->AddTransition({.from = std::string(Engine::ANY_STATE),
                      .to = "Hidden",
                      .conditions = {{Engine::ConditionMode::If, PhoneIcon::DEACTIVATE}}});
    return c;
}

PhoneIcon* AddPhoneIcon(Engine::GameObject* go, float seconds, bool pulse) {
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(PhoneIconController(seconds, pulse));
    auto* events = go->AddComponent<AnimationEventHandler>();
    events->m_Animator = animator;
    auto* icon = go->AddComponent<PhoneIcon>();
    icon->m_Animator = animator;
    icon->m_AnimationEventHandler = events;
    return icon;
}
