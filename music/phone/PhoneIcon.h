#pragma once
// A picture on the toy phone (ringing, talking, hung up) whose animator plays it in and out. Its
// in-animation raises "EndAnimation" through the icon's animation event handler; Activate can hang
// one action on that moment.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/tween/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "shell/playkit/animation/AnimationKit.h"

class PhoneIcon : public Engine::Component {
public:
    static constexpr const char* ACTIVATE = "Activate";
    static constexpr const char* DEACTIVATE = "Deactivate";
    static constexpr const char* END_ANIMATION = "EndAnimation";

    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<AnimationEventHandler> m_AnimationEventHandler;

    // Plays the icon in; `onEnd` (may be empty) runs once at the next "EndAnimation", replacing
    // whatever an earlier Activate hung there.
    void Activate(std::function<void()> onEnd = {});
    void Deactivate();
};

// An icon's look in its animator's states: "Shown" pops the picture in (and, with `pulse`, beats
// it gently while it stays), any other state hides it.
class PhoneIconLook : public Engine::StateMachineBehaviour {
public:
    static constexpr const char* SHOWN_STATE = "Shown";
    explicit PhoneIconLook(bool pulse) : m_Pulse(pulse) {}
    void OnStateEnter(Engine::Animator& animator, const std::string& stateName) override;

private:
    bool m_Pulse;
    std::map<const Engine::Animator*, Engine::Tween> m_Tweens;
};

// An icon's animator: "Hidden" until the trigger "Activate", "Shown" until "Deactivate". The shown
// clip lasts `seconds` (looping with `pulse`) and raises "EndAnimation" at its end.
std::shared_ptr<Engine::AnimatorController> PhoneIconController(float seconds, bool pulse);

// Makes `go` (a picture) an icon: its animator on PhoneIconController, its event handler and the
// PhoneIcon wired to both.
PhoneIcon* AddPhoneIcon(Engine::GameObject* go, float seconds, bool pulse);
