#pragma once
// The animator's data: clips, parameters, states and transitions, built in C++.
//
//   auto walk = AnimationClip::Create("Walk", 0.8f, true);
//   walk->AddEvent({.time = 0.2f, .functionName = "Lf_foot_ground"});
//   auto ctrl = std::make_shared<AnimatorController>("Character");
//   ctrl->AddParameter({.name = "Walk", .type = AnimatorParameterType::Bool});
//   ctrl->AddState({.name = "Idle", .clip = idle});          // the first state is the default
//   ctrl->AddState({.name = "Walk", .clip = walk});
//   ctrl->AddTransition({.from = "Idle", .to = "Walk", .conditions = {{ConditionMode::If, "Walk"}}});
//
// Data format (the same fields as JSON, for controllers loaded from resources; see
// AnimatorController::FromJson):
//   { "name": "Character",
//     "clips": [ { "name": "Walk", "length": 0.8, "loop": true,
//                  "events": [ { "time": 0.2, "function": "Lf_foot_ground", "string": "", "float": 0, "int": 0 } ] } ],
//     "parameters": [ { "name": "Walk", "type": "Bool", "default": false } ],   // Float, Int, Bool, Trigger
//     "states": [ { "name": "Walk", "clip": "Walk", "speed": 1 } ],
//     "default": "Idle",
//     "transitions": [ { "from": "Idle", "to": "Walk", "exitTime": 0.9, "hasExitTime": false, "duration": 0.1,
//                        "conditions": [ { "mode": "If", "parameter": "Walk", "threshold": 0 } ] } ] }
//   A transition whose "from" is "Any State" may leave any state (but not enter the state it would leave).
//
// Clips are shared: rewriting a clip's events changes them for every controller and animator that
// plays the clip.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Animator;

struct AnimationEvent {
    float time = 0;            // seconds into the clip
    std::string functionName;  // the name receivers are called with
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class AnimationClip {
public:
    static std::shared_ptr<AnimationClip> Create(std::string name, float length, bool loop = false);

    std::string name;
    float length = 1;  // seconds; at least a tiny positive length is used
    bool loop = false;

    // A copy of the events, in time order.
    [[nodiscard]] std::vector<AnimationEvent> events() const { return m_Events; }
    // Replaces the events (kept sorted by time, equal times in the given order).
    void SetEvents(std::vector<AnimationEvent> events);
    void AddEvent(AnimationEvent e);

private:
    std::vector<AnimationEvent> m_Events;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;  // If/IfNot for bools and triggers; the rest compare numbers
    std::string parameter;
    float threshold = 0;
};

// Told when a state (or the controller's state machine) is entered; attached to states or to the
// controller. One instance serves every animator that plays the controller.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const std::string& /*stateName*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const std::string& /*stateName*/) {}
    // The controller's state machine was entered: when an animator starts playing the controller.
    virtual void OnStateMachineEnter(Animator& /*animator*/) {}
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty: a state of length 1 s with no events
    float speed = 1;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

inline constexpr std::string_view ANY_STATE = "Any State";

struct AnimatorTransition {
    std::string from;  // a state name, or ANY_STATE
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state (1 is the end of its first loop)
    float duration = 0;  // seconds the transition lasts (IsInTransition); events follow the new state
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : name(std::move(name)) {}
    // Builds from the JSON format above; nullptr and an error log when it is malformed.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json);

    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;  // on the state machine itself

    void AddParameter(AnimatorParameter p) { parameters.push_back(std::move(p)); }
    void AddState(AnimatorState s) { states.push_back(std::move(s)); }
    void AddTransition(AnimatorTransition t) { transitions.push_back(std::move(t)); }

    [[nodiscard]] const AnimatorState* FindState(std::string_view stateName) const;
    [[nodiscard]] const AnimatorParameter* FindParameter(std::string_view parameterName) const;
    // Every clip of the controller once, in state order.
    [[nodiscard]] std::vector<std::shared_ptr<AnimationClip>> animationClips() const;
};

}  // namespace Engine
