#pragma once
// Small components that connect animators to game code and sound:
//   AnimationEventHandler       every animation event of an animator's clips, routed by name
//   FootstepsSounds             a foot sound on "Lf_foot_ground" and "Rt_foot_ground"
//   AnimatorInitParams          random start values or triggers when the object first runs
//   AnimatorOverrideController  swaps an animator's controller while enabled
//   AnimationStateModule::AnimationState   configured events on enable and disable
//   PlaySoundOnStateEnter, Zelq::Utility::RandomStateAnimator   state behaviours
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class AudioClip;
}

// ---- AnimationEventHandler ---------------------------------------------------------------------

class AnimationEventHandler : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    using Action = std::function<void()>;
    Engine::Ref<Engine::Animator> m_Animator;

    // A name that already has a persistent handler throws Engine::ArgumentException; the old one stays.
    void AddEvent(const std::string& name, Action action);
    // Replaces any earlier one-shot handler of the name.
    void AddEventOnceExecution(const std::string& name, Action action);
    void RemoveEvent(const std::string& name);
    [[nodiscard]] bool HasEventWithKey(const std::string& name) const;
    // Runs the persistent handler of `name`, else the one-shot handler (which is then removed).
    void EventHandler(const std::string& name);

    // The names rewritten so far in this run (class-wide; clips are rewritten once per run).
    [[nodiscard]] static const std::vector<std::string>& AnimationEvents();

    void Start() override;
    void OnAnimationEvent(const std::string& name, const Engine::AnimationEvent& event) override;

private:
    std::map<std::string, Action> m_Events;
    std::map<std::string, Action> m_EventsOnceExecution;
};

// ---- FootstepsSounds ---------------------------------------------------------------------------

class FootstepsSounds : public Engine::Component {
public:
    Engine::Ref<AnimationEventHandler> m_AnimationEventHandler;
    std::shared_ptr<Engine::AudioClip> m_LfSound;
    std::shared_ptr<Engine::AudioClip> m_RtSound;
    void OnEnable() override;
    void OnDisable() override;
};

// ---- AnimatorInitParams ------------------------------------------------------------------------

class AnimatorInitParams : public Engine::Component {
public:
    enum class ParameterType { Offset = 0, Float = 1, Trigger = 2 };
    struct Parameter {
        std::string m_Name;
        ParameterType m_ParameterType = ParameterType::Float;
        float m_MinRandomRange = 0.5f;
        float m_MaxRandomRange = 1.0f;
    };
    Engine::Ref<Engine::Animator> m_Animator;
    std::vector<Parameter> m_Parameters;
    void Start() override;
};

// ---- AnimatorOverrideController ----------------------------------------------------------------

class AnimatorOverrideController : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> m_Animator;
    std::shared_ptr<Engine::AnimatorController> m_OverrideController;
    std::shared_ptr<Engine::AnimatorController> m_DefaultController;
    void OnEnable() override;
    void OnDisable() override;
};

// ---- AnimationStateModule::AnimationState -------------------------------------------------------

namespace AnimationStateModule {

// A serialized event: listeners wired by scene data or code.
template <class... A>
struct SerializedEvent {
    std::vector<std::function<void(A...)>> listeners;
    void AddListener(std::function<void(A...)> fn) { listeners.push_back(std::move(fn)); }
    void Invoke(A... args) const {
        auto run = listeners;
        for (auto& l : run)
            if (l) l(args...);
    }
};

class AnimationState : public Engine::Component {
public:
    template <class V>
    struct Container {
        std::string m_String;
        V m_Value{};
        std::shared_ptr<SerializedEvent<std::string, V>> m_Event;  // may be missing
        void Invoke() const {
            if (m_Event) m_Event->Invoke(m_String, m_Value);
        }
    };
    using StringBoolContainer = Container<bool>;
    using StringFloatContainer = Container<float>;
    using StringIntContainer = Container<int>;

    SerializedEvent<> m_OnEnableVoidEvent;
    std::vector<StringBoolContainer> m_OnEnableStringBoolEvents;
    std::vector<StringFloatContainer> m_OnEnableStringFloatEvents;
    std::vector<StringIntContainer> m_OnEnableStringIntEvents;
    SerializedEvent<> m_OnDisableVoidEvent;
    std::vector<StringBoolContainer> m_OnDisableStringBoolEvents;
    std::vector<StringFloatContainer> m_OnDisableStringFloatEvents;
    std::vector<StringIntContainer> m_OnDisableStringIntEvents;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace AnimationStateModule

// ---- State behaviours --------------------------------------------------------------------------

class PlaySoundOnStateEnter : public Engine::StateMachineBehaviour {
public:
    std::string m_SoundName;
    int m_StreamGroup = 0;  // 0 FX, 1 VOICE, 2 MUSIC, 3 MUSIC_INSTRUMENTS
    float m_Volume = 1;
    void OnStateEnter(Engine::Animator& animator, const std::string& stateName) override;
};

namespace Zelq::Utility {
class RandomStateAnimator : public Engine::StateMachineBehaviour {
public:
    std::string intFieldName = "RandomValue";
    int elementCount = 2;
    void OnStateEnter(Engine::Animator& animator, const std::string& stateName) override;
    void OnStateMachineEnter(Engine::Animator& animator) override;
};
}  // namespace Zelq::Utility
