#pragma once
// The animator: plays an AnimatorController's states on a GameObject.
//
// Stepping: every live animator steps once per frame in Frame::Phase::Update, after the
// components' Update, in the order the animators were enabled; a step of `dt` (scaled, or
// unscaled with UpdateMode::UnscaledTime, times `speed`):
//   1. advances the current state's time and delivers its clip's events whose time was passed,
//      in time order (a looping clip delivers them again each loop; events at time 0 come with
//      the first step after the state was entered);
//   2. then takes at most one transition: "Any State" transitions first, then the current
//      state's, in the order they were added; a transition is taken when every condition holds
//      and, with an exit time, the state's normalized time has reached it. Triggers used by the
//      taken transition are reset. Entering a state restarts its time at 0 and tells its
//      behaviours (OnStateExit of the old state first).
// Events go to every live component of the animator's object that implements
// IAnimationEventReceiver, by function name.
// Play jumps to a state at once (its enter callbacks run inside the call).
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace Engine {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    // `name` is the event's function name; `event` carries its parameters.
    virtual void OnAnimationEvent(const std::string& name, const AnimationEvent& event) = 0;
};

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    UpdateMode updateMode = UpdateMode::Normal;
    float speed = 1;  // 0 freezes; negative counts as 0

    // Swaps the controller: parameters go back to their defaults and the default state is entered.
    void SetController(std::shared_ptr<AnimatorController> controller);
    [[nodiscard]] const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return m_Controller; }

    // Parameters. Setting an unknown name, or one of another type, logs a warning and does nothing.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] bool HasParameter(std::string_view name) const;

    // Enters `stateName` now at `normalizedTime`; an unknown state logs a warning.
    void Play(std::string_view stateName, float normalizedTime = 0);

    [[nodiscard]] const std::string& currentStateName() const { return m_State; }
    [[nodiscard]] bool IsInState(std::string_view stateName) const { return m_State == stateName; }
    [[nodiscard]] float stateTime() const { return m_Time; }  // seconds in the current state
    [[nodiscard]] float normalizedTime() const;               // state time / clip length
    [[nodiscard]] bool IsInTransition() const { return m_TransitionLeft > 0; }

    // One step of `seconds` (the frame calls it with the frame's time).
    void Step(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    Value* FindValue(std::string_view name, AnimatorParameterType type, const char* what);
    const Value* FindValue(std::string_view name) const;
    void Enter(const std::string& stateName, float time);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Fire(float from, float to);
    [[nodiscard]] float Length() const;

    std::shared_ptr<AnimatorController> m_Controller;
    std::map<std::string, Value, std::less<>> m_Values;
    std::string m_State;
    float m_Time = 0;
    float m_LastEventTime = -1;  // events in (last, now] fire
    float m_TransitionLeft = 0;
    bool m_Entered = false;
};

}  // namespace Engine
