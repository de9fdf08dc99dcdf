/*
 * Runs animation state machines: a frame hook steps each enabled animator, which advances its
 * state's time, delivers the clip events passed on the way and then takes at most one transition.
 * Setters only store parameter values; transitions read them at the next step. SetController
 * resets everything, and the default state is entered by the first Step unless Play came before
 * it. Behaviours and event receivers run in the middle of this work and may call back into the
 * animator, so the code copies what it still needs before calling them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Internals.h"
#include "engine/core/TypeCast.h"

namespace Engine {

namespace {
struct State {
    std::vector<Ref<Animator>> live;  // in enable order
};
State& S() {
    static ClassWide<State> s;
    return *s;
}
void StepAll() {
    std::vector<Ref<Animator>> list = S().live;  // an animator may enable another while stepping
    for (auto& r : list) {
        Animator* a = r.Get();
        // An animator stepped earlier in this loop may have destroyed or disabled this one. One
        // enabled during the loop is not in the copied list and starts with the next frame.
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Step(a->updateMode == Animator::UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}
void EnsureHook() {
    // A static is initialised once, so the hook is added once however many animators are enabled.
    static bool added = (Frame::AddHook(Frame::Phase::Update, "Animator", StepAll), true);
    (void)added;
}
constexpr float MIN_LENGTH = 1e-4f;
}  // namespace

// The state and time are left alone, so an animator enabled again goes on from where it stopped.
void Animator::OnEnable() {
    EnsureHook();
    S().live.emplace_back(this);
}

void Animator::OnDisable() {
    // References to destroyed animators are swept out along with this one.
    std::erase_if(S().live, [this](const Ref<Animator>& r) { return !r || r.Get() == this; });
}

// No state is entered here: clearing m_Entered makes the next Enter run OnStateMachineEnter for
// the new controller. A null controller leaves the animator idle, without parameters.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    m_Controller = std::move(controller);
    m_Values.clear();
    m_State.clear();
    m_Time = 0;
    m_TransitionLeft = 0;
    m_Entered = false;
    if (!m_Controller) return;
    for (auto& p : m_Controller->parameters) {
        Value v{p.type};
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever its default says.
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
        m_Values.emplace(p.name, v);
    }
}

// For the setters: a parameter of another type counts as missing, so the call warns and changes
// nothing.
Animator::Value* Animator::FindValue(std::string_view name, AnimatorParameterType type, const char* what) {
    auto it = m_Values.find(name);
    if (it == m_Values.end() || it->second.type != type) {
        Log::Warning("Animator: " + std::string(what) + " parameter '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    return &it->second;
}

// For the getters and conditions: silent, and without a type check. GetFloat on an Int parameter
// therefore reads its float default, not the integer.
const Animator::Value* Animator::FindValue(std::string_view name) const {
    auto it = m_Values.find(name);
    return it == m_Values.end() ? nullptr : &it->second;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* v = FindValue(name, AnimatorParameterType::Bool, "bool")) v->b = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* v = FindValue(name, AnimatorParameterType::Float, "float")) v->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (auto* v = FindValue(name, AnimatorParameterType::Int, "integer")) v->i = value;
}
void Animator::SetTrigger(std::string_view name) {
    if (auto* v = FindValue(name, AnimatorParameterType::Trigger, "trigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* v = FindValue(name, AnimatorParameterType::Trigger, "trigger")) v->b = false;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = FindValue(name);
    return v && v->b;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = FindValue(name);
    return v ? v->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = FindValue(name);
    return v ? v->i : 0;
}
bool Animator::HasParameter(std::string_view name) const { return FindValue(name) != nullptr; }

// Never zero, so it can be divided by. A state without a clip counts as one second long, which
// makes its normalized time equal to its seconds.
float Animator::Length() const {
    const AnimatorState* s = m_Controller ? m_Controller->FindState(m_State) : nullptr;
    return s && s->clip ? std::max(s->clip->length, MIN_LENGTH) : 1.0f;
}

float Animator::normalizedTime() const { return m_Time / Length(); }

// Order matters to behaviours: the old state's exit runs while m_State still names it, and the new
// state's enter runs once the state and time are set. Entering the current state again runs both.
void Animator::Enter(const std::string& stateName, float time) {
    if (!m_Entered) {
        m_Entered = true;
        auto behaviours = m_Controller->behaviours;  // a behaviour may swap the controller
        for (auto& b : behaviours) b->OnStateMachineEnter(*this);
    }
    if (const AnimatorState* old = m_Controller->FindState(m_State)) {
        auto behaviours = old->behaviours;
        std::string oldName = m_State;
        for (auto& b : behaviours) b->OnStateExit(*this, oldName);
    }
    m_State = stateName;
    m_Time = time;
    // Fire leaves out the start of its window, so a start at 0 is put just below it to let an
    // event at time 0 fire. A later start skips the events at or before it.
    m_LastEventTime = time > 0 ? time : -1e-6f;
    if (const AnimatorState* s = m_Controller->FindState(stateName)) {
        auto behaviours = s->behaviours;
        for (auto& b : behaviours) b->OnStateEnter(*this, stateName);
    }
}

// The start is a fraction of the clip: 0.25 of a 2 second clip starts at 0.5 s, and a negative
// value starts at 0. An unknown name leaves the current state running.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!m_Controller || !m_Controller->FindState(stateName)) {
        Log::Warning("Animator: state '" + std::string(stateName) + "' could not be found");
        return;
    }
    std::string name(stateName);
    const AnimatorState* s = m_Controller->FindState(name);
    float len = s->clip ? std::max(s->clip->length, MIN_LENGTH) : 1.0f;
    m_TransitionLeft = 0;
    Enter(name, std::max(normalizedTime, 0.0f) * len);
}

// All conditions must hold, and an empty list does. A missing parameter fails the whole
// transition. Triggers are tested like bools here and are not reset until Step takes the
// transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        const Value* v = FindValue(c.parameter);
        if (!v) return false;
        float n = v->type == AnimatorParameterType::Int ? static_cast<float>(v->i) : v->f;
        switch (c.mode) {
            case ConditionMode::If:
                if (!v->b) return false;
                break;
            case ConditionMode::IfNot:
                if (v->b) return false;
                break;
            case ConditionMode::Greater:
                if (!(n > c.threshold)) return false;
                break;
            case ConditionMode::Less:
                if (!(n < c.threshold)) return false;
                break;
            case ConditionMode::Equals:
                if (n != c.threshold) return false;
                break;
            case ConditionMode::NotEqual:
                if (n == c.threshold) return false;
                break;
        }
    }
    return true;
}

// Delivers the events in the window from < time <= to, so neighbouring windows neither repeat nor
// lose one.
void Animator::Fire(float from, float to) {
    const AnimatorState* s = m_Controller->FindState(m_State);
    if (!s || !s->clip || to <= from) return;
    const AnimationClip& clip = *s->clip;
    // Copies, because a receiver may swap the controller and free the clip while events are still
    // being delivered.
    std::vector<AnimationEvent> due;
    const float len = std::max(clip.length, MIN_LENGTH);
    const auto events = clip.events();
    if (!clip.loop) {
        for (auto& e : events)
            if (e.time > from && e.time <= to && e.time <= len) due.push_back(e);
    } else {
        // Time is not wrapped in a loop, so each round the window touches is tried. With a 1 s
        // clip and a window of 0.9 to 2.1, rounds 0 to 2 place an event at 0.5 on 0.5, 1.5 and
        // 2.5; only 1.5 fires.
        const int k0 = std::max(0, static_cast<int>(std::floor(from / len)));
        const int k1 = static_cast<int>(std::floor(to / len));
        for (int k = k0; k <= k1; ++k)
            for (auto& e : events) {
                float at = static_cast<float>(k) * len + std::min(e.time, len);
                if (at > from && at <= to && at >= 0) due.push_back(e);
            }
    }
    if (due.empty()) return;
    for (auto& e : due) {
        // Gathered anew for each event and held as references, since a receiver may destroy or
        // disable another before its turn.
        std::vector<Ref<Component>> receivers;
        for (auto& c : gameObject()->components())
            if (TypeCast<IAnimationEventReceiver>(c.get())) receivers.emplace_back(c.get());
        for (auto& r : receivers) {
            Component* c = r.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            auto* receiver = TypeCast<IAnimationEventReceiver>(c);
            if (!receiver) continue;
            try {
                receiver->OnAnimationEvent(e.functionName, e);
            } catch (const std::exception& ex) {
                LogUncaught(ex);
            }
        }
    }
}

void Animator::Step(float seconds) {
    if (!m_Controller || m_Controller->states.empty()) return;
    if (!m_Entered || m_State.empty()) {
        const std::string& def = m_Controller->defaultState.empty() || !m_Controller->FindState(m_Controller->defaultState)
                                     ? m_Controller->states.front().name
                                     : m_Controller->defaultState;
        Enter(std::string(def), 0);
    }
    const AnimatorState* s = m_Controller->FindState(m_State);
    // Negative seconds or animator speed count as zero. 0.02 s at speed 2 in a state of speed 1.5
    // advances 0.06 s.
    const float dt = std::max(seconds, 0.0f) * std::max(speed, 0.0f) * (s ? s->speed : 1.0f);
    if (m_TransitionLeft > 0) m_TransitionLeft = std::max(0.0f, m_TransitionLeft - std::max(seconds, 0.0f));
    const std::string stepState = m_State;
    const auto controller = m_Controller;
    m_Time += dt;
    const float from = m_LastEventTime;
    // Moved on before Fire, so that a receiver calling Play keeps the event start Enter sets for
    // it.
    m_LastEventTime = m_Time;
    Fire(from, m_Time);
    // A receiver may have jumped to another state or swapped the controller: that wins.
    if (m_State != stepState || m_Controller != controller || !m_Controller) return;

    const AnimatorTransition* taken = nullptr;
    // Transitions from any state go first, then those of the current state; within a pass the
    // first match in list order wins.
    for (int pass = 0; pass < 2 && !taken; ++pass)
        for (auto& t : m_Controller->transitions) {
            const bool any = t.from == ANY_STATE;
            if (pass == 0 ? !any : (any || t.from != m_State)) continue;
            // Otherwise a condition that stays true would enter the same state again on every
            // step.
            if (any && t.to == m_State) continue;
            // An exit time of 0.9 on a 2 s clip opens at 1.8 s and stays open, also through later
            // loops.
            if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
            if (!t.hasExitTime && t.conditions.empty()) continue;
            if (!ConditionsHold(t)) continue;
            taken = &t;
            break;
        }
    if (!taken) return;
    AnimatorTransition t = *taken;  // entering may run behaviours that change the controller
    // Only triggers named by this transition are used up; others stay set for a later one.
    for (auto& c : t.conditions) {
        auto it = m_Values.find(c.parameter);
        if (it != m_Values.end() && it->second.type == AnimatorParameterType::Trigger) it->second.b = false;
    }
    if (!m_Controller->FindState(t.to)) {
        Log::Warning("Animator: transition to a missing state '" + t.to + "'");
        return;
    }
    // The new state is entered at once; the duration only starts a countdown, which runs on the
    // step's seconds regardless of speed.
    m_TransitionLeft = t.duration;
    Enter(t.to, 0);
}

}  // namespace Engine
