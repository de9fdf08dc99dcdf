/*
 * Steps an Animator by fixed frame times and checks its state, its clock and the clip events it
 * sends. The fixture builds one controller with Idle, Walk and Jump and puts the animator beside
 * an EventLog on the same object, which receives the events. Parameters set between frames take
 * effect on the next step, while Play acts at once. A frame first advances the current state and
 * delivers its events, then takes a transition, so a state entered that way starts at time 0.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

// Writes an event as its name, or as name(parameter) when it carries a string, so that one list of
// strings shows both.
class EventLog : public Component, public IAnimationEventReceiver {
public:
    std::vector<std::string> names;
    void OnAnimationEvent(const std::string& name, const AnimationEvent& e) override {
        names.push_back(e.stringParameter.empty() ? name : name + "(" + e.stringParameter + ")");
    }
};

// Records behaviour callbacks in call order. The fixture shares one instance between the
// controller and the Jump state, so their calls land in the same list.
class EnterLog : public StateMachineBehaviour {
public:
    std::vector<std::string> seen;
    void OnStateEnter(Animator&, const std::string& s) override { seen.push_back("enter " + s); }
    void OnStateExit(Animator&, const std::string& s) override { seen.push_back("exit " + s); }
    void OnStateMachineEnter(Animator&) override { seen.push_back("machine"); }
};

// Idle is added first and is the state the animator starts in. The clips are looping except for
// Jump, and their event times are chosen so that the tests' frame steps land on them.
class Animators : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        ZelqTest::EngineTest::SetUp();
        idle = AnimationClip::Create("Idle", 1.0f, true);
        idle->AddEvent({0.0f, "Blink"});
        idle->AddEvent({0.5f, "Breathe"});
        walk = AnimationClip::Create("Walk", 0.4f, true);
        walk->AddEvent({0.1f, "Lf_foot_ground"});
        walk->AddEvent({0.3f, "Rt_foot_ground"});
        jump = AnimationClip::Create("Jump", 0.5f, false);
        jump->AddEvent({0.5f, "Land"});
        ctrl = std::make_shared<AnimatorController>("Character");
        ctrl->AddParameter({"Walk", AnimatorParameterType::Bool});
        ctrl->AddParameter({"Jump", AnimatorParameterType::Trigger});
        ctrl->AddParameter({"Speed", AnimatorParameterType::Float});
        ctrl->AddParameter({"Pick", AnimatorParameterType::Int});
        ctrl->AddState({"Idle", idle});
        ctrl->AddState({"Walk", walk});
        // Only Jump carries the behaviour, so entering Idle or Walk leaves no entry in the log.
        ctrl->AddState({"Jump", jump, 1, {enter}});
        // At controller level the same object reports just the start of the state machine, not the
        // states; otherwise Jump would be logged twice.
        ctrl->behaviours.push_back(enter);
        ctrl->AddTransition({"Idle", "Walk", {{ConditionMode::If, "Walk"}}});
        ctrl->AddTransition({"Walk", "Idle", {{ConditionMode::IfNot, "Walk"}}});
        // Can leave any state as soon as the trigger is set, without waiting for an exit time, and
        // blends for 0.1 s.
        ctrl->AddTransition({std::string(ANY_STATE), "Jump", {{ConditionMode::If, "Jump"}}, false, 1, 0.1f});
        // Has no conditions, only an exit time. That time is a fraction of the clip: 1.0 means the
        // end of Jump, at 0.5 s.
        ctrl->AddTransition({"Jump", "Idle", {}, true, 1.0f});
        auto* go = GameObject::Create("Hero");
        events = go->AddComponent<EventLog>();
        animator = go->AddComponent<Animator>();
        animator->SetController(ctrl);
    }
    std::shared_ptr<AnimationClip> idle, walk, jump;
    std::shared_ptr<EnterLog> enter = std::make_shared<EnterLog>();
    std::shared_ptr<AnimatorController> ctrl;
    EventLog* events = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

TEST_F(Animators, LoopingClipsDeliverTheirEventsEachLoopOnASteppedClock) {
    StepFrames(1, 0.25f);  // enters Idle (time-0 event) and plays to 0.25
    EXPECT_EQ(events->names, (std::vector<std::string>{"Blink"}));
    StepFrames(3, 0.25f);  // to 1.0: Breathe at 0.5, Blink again at 1.0
    EXPECT_EQ(events->names, (std::vector<std::string>{"Blink", "Breathe", "Blink"}));
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // The time counts on over the loops and is not wrapped to 0, so the end of the first loop
    // reads 1.
    EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-5f);
    // One long step passes two loops' events, in time order.
    events->names.clear();
    // Plays from 1.0 to 3.0 and passes events at 1.5, 2.0, 2.5 and 3.0. The Blink at 1.0 was
    // delivered by the step that reached it and does not come again.
    StepFrames(1, 2.0f);
    EXPECT_EQ(events->names, (std::vector<std::string>{"Breathe", "Blink", "Breathe", "Blink"}));
}

TEST_F(Animators, TransitionsFollowParametersAndTriggersAreUsedUp) {
    StepFrames(1, 0.1f);
    animator->SetBool("Walk", true);
    // This frame's 0.1 s still belongs to Idle; Walk is entered at the end of it, which is why its
    // time is 0 below.
    StepFrames(1, 0.1f);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_EQ(animator->stateTime(), 0);
    events->names.clear();
    StepFrames(4, 0.1f);  // Walk 0..0.4: left foot at 0.1, right at 0.3
    EXPECT_EQ(events->names, (std::vector<std::string>{"Lf_foot_ground", "Rt_foot_ground"}));

    animator->SetTrigger("Jump");
    StepFrames(1, 0.05f);
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_FALSE(animator->GetBool("Jump")) << "the transition used the trigger";
    // Two steps of 0.05 s use up the blend of 0.1 s and bring Jump to 0.1 s.
    StepFrames(2, 0.05f);
    EXPECT_FALSE(animator->IsInTransition());
    // The exit-time transition leaves Jump once it has played to its end; the end event comes first.
    events->names.clear();
    // With Walk still true, Idle would be left again for Walk after the jump.
    animator->SetBool("Walk", false);
    StepFrames(7, 0.05f);  // Jump at 0.45 of its 0.5 s
    EXPECT_EQ(animator->currentStateName(), "Jump");
    // Reaches 0.5 s, where the Land event and the exit both fall due in one frame.
    StepFrames(1, 0.05f);
    EXPECT_EQ(events->names, (std::vector<std::string>{"Land"}));
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // A reset trigger fires nothing.
    animator->SetTrigger("Jump");
    animator->ResetTrigger("Jump");
    StepFrames(1, 0.05f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // The second trigger was reset before a frame could read it, so the log holds a single jump.
    EXPECT_EQ(enter->seen, (std::vector<std::string>{"machine", "enter Jump", "exit Jump"}));
}

TEST_F(Animators, UnscaledModeAndSpeedDecideTheClock) {
    // The animator starts on scaled time, where a frame of 0.6 s counts as 0.6 * 0 = 0.
    Time::SetTimeScale(0);
    StepFrames(1, 0.6f);
    EXPECT_EQ(animator->stateTime(), 0) << "scaled time does not pass";
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    StepFrames(1, 0.6f);
    EXPECT_NEAR(animator->stateTime(), 0.6f, 1e-5f);
    // Speed multiplies the frame time: 0.2 * 0.5 adds 0.1 s to the 0.6 s already played.
    animator->speed = 0.5f;
    StepFrames(1, 0.2f);
    EXPECT_NEAR(animator->stateTime(), 0.7f, 1e-5f);
}

TEST_F(Animators, PlayJumpsAtOnceAndUnknownNamesOnlyWarn) {
    StepFrames(1, 0.1f);
    animator->Play("Jump");
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_EQ(enter->seen.back(), "enter Jump");
    // An unknown state, an unknown parameter and a Bool written as a Float give one warning each,
    // which makes the three counted below. The current state stays as it was.
    animator->Play("Fly");
    animator->SetBool("Missing", true);
    animator->SetFloat("Walk", 1);  // wrong type
    EXPECT_EQ(animator->currentStateName(), "Jump");
    EXPECT_EQ(Logs().Count(LogType::Warning), 3);
    animator->SetInteger("Pick", 2);
    animator->SetFloat("Speed", 0.5f);
    EXPECT_EQ(animator->GetInteger("Pick"), 2);
    EXPECT_EQ(animator->GetFloat("Speed"), 0.5f);
}

TEST_F(Animators, SwappingTheControllerResetsParametersAndState) {
    animator->SetBool("Walk", true);
    StepFrames(2, 0.1f);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    auto other = std::make_shared<AnimatorController>("Other");
    // Has the same name as a parameter of the first controller. Its default is false, so a true
    // value below would mean that the old value was carried over.
    other->AddParameter({"Walk", AnimatorParameterType::Bool, 0, 0, false});
    // A state without a clip is valid and can still be entered.
    other->AddState({"Rest", nullptr});
    animator->SetController(other);
    StepFrames(1, 0.1f);
    EXPECT_EQ(animator->currentStateName(), "Rest");
    EXPECT_FALSE(animator->GetBool("Walk"));
    EXPECT_FALSE(animator->HasParameter("Jump"));
    // Returning to the first controller also starts from its defaults: Walk is false again, so the
    // animator rests in Idle.
    animator->SetController(ctrl);
    StepFrames(1, 0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// The two animators share the clip objects through one controller, so an event rewritten in the
// clip shows up in both logs.
TEST_F(Animators, RewrittenClipEventsReachEveryAnimatorOfTheClip) {
    auto* second = GameObject::Create("Twin");
    auto* log2 = second->AddComponent<EventLog>();
    second->AddComponent<Animator>()->SetController(ctrl);
    auto clips = ctrl->animationClips();
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[1], walk);
    // This is a copy of the list. Editing it changes nothing in the clip until SetEvents hands it
    // back.
    auto evs = idle->events();
    for (auto& e : evs) {
        e.stringParameter = e.functionName;
        e.functionName = "EventHandler";
    }
    idle->SetEvents(evs);
    // One frame covers the event at time 0 and the one at 0.5 s.
    StepFrames(1, 0.6f);
    EXPECT_EQ(events->names, (std::vector<std::string>{"EventHandler(Blink)", "EventHandler(Breathe)"}));
    EXPECT_EQ(log2->names, events->names);
}

TEST_F(Animators, ControllersLoadFromJson) {
    auto j = nlohmann::json::parse(R"({
      "name": "Door",
      "clips": [ { "name": "Open", "length": 0.5, "loop": false,
                   "events": [ { "time": 0.25, "function": "Creak" } ] },
                 { "name": "Shut", "length": 1 } ],
      "parameters": [ { "name": "Open", "type": "Bool", "default": true }, { "name": "Count", "type": "Int", "default": 3 } ],
      "states": [ { "name": "Shut", "clip": "Shut" }, { "name": "Open", "clip": "Open", "speed": 2 } ],
      "default": "Shut",
      "transitions": [ { "from": "Shut", "to": "Open", "conditions": [ { "mode": "If", "parameter": "Open" } ] } ]
    })");
    auto door = AnimatorController::FromJson(j);
    ASSERT_TRUE(door);
    animator->SetController(door);
    // The defaults from the file can be read before the first frame.
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    // Shut is the default state, but Open is already true, so the first frame leaves it and Open
    // starts at 0.
    StepFrames(1, 0.1f);
    EXPECT_EQ(animator->currentStateName(), "Open");
    StepFrames(1, 0.125f);  // speed 2: reaches 0.25
    EXPECT_EQ(events->names, (std::vector<std::string>{"Creak"}));
    // A state that names a clip missing from the list makes the whole controller fail to load.
    EXPECT_EQ(AnimatorController::FromJson(nlohmann::json::parse(R"({"states":[{"name":"A","clip":"Nope"}]})")), nullptr);
    EXPECT_TRUE(Logs().Contains("Animator: malformed controller"));
}

// The first two numbers lie outside the 32-bit int range in an event, and the third is the largest
// unsigned 64-bit value, as a parameter default. Each must be refused with a message, not wrapped
// or cut to fit.
TEST_F(Animators, AControllerWhoseWholeNumbersDoNotFitIsMalformed) {
    for (const char* text : {R"({"clips":[{"name":"A","events":[{"function":"F","int":1e300}]}]})",
                             R"({"clips":[{"name":"A","events":[{"function":"F","int":-3e9}]}]})",
                             R"({"parameters":[{"name":"N","type":"Int","default":18446744073709551615}]})"}) {
        Logs().Clear();
        EXPECT_EQ(AnimatorController::FromJson(nlohmann::json::parse(text)), nullptr) << text;
        EXPECT_TRUE(Logs().Contains("does not fit an integer")) << text;
    }
    // A fraction within range is accepted and loses its decimals: 7.9 becomes 7.
    auto fits = AnimatorController::FromJson(nlohmann::json::parse(
        R"({"clips":[{"name":"A","events":[{"function":"F","int":7.9}]}], "states":[{"name":"S","clip":"A"}]})"));
    ASSERT_TRUE(fits);
    ASSERT_EQ(fits->animationClips().size(), 1u);
    ASSERT_EQ(fits->animationClips().front()->events().size(), 1u);
    EXPECT_EQ(fits->animationClips().front()->events().front().intParameter, 7);
}
