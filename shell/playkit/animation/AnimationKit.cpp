/*
 * Turns animator callbacks into game actions, sounds and animator parameters. Clip events are
 * rewritten at Start to one common function name, with the wanted name in the string parameter;
 * OnAnimationEvent then unpacks it and EventHandler looks up the action. FootstepsSounds plugs
 * into that lookup while enabled and plays through PlayKitSound. The other components act directly
 * on their animator or on configured listeners when they start, are enabled or disabled, or when a
 * state is entered. The list of rewritten names is class-wide and doubles as the mark that
 * rewriting has been done.
 */
#include "shell/playkit/animation/AnimationKit.h"

#include "engine/core/Random.h"
#include "engine/core/Reset.h"
#include "engine/core/TypeName.h"
#include "shell/playkit/PlayKitSound.h"

namespace {
std::vector<std::string>& RewrittenNames() {
    static Engine::ClassWide<std::vector<std::string>> names;
    return *names;
}
constexpr const char* HANDLER_NAME = "EventHandler";
}  // namespace

// ---- AnimationEventHandler ---------------------------------------------------------------------

const std::vector<std::string>& AnimationEventHandler::AnimationEvents() { return RewrittenNames(); }

// The explicit test is needed because emplace alone would silently keep the old action. One-shot
// handlers are not checked, so a name may be present in both maps.
void AnimationEventHandler::AddEvent(const std::string& name, Action action) {
    if (m_Events.contains(name))
        throw Engine::ArgumentException("An item with the same key has already been added. Key: " + name);
    m_Events.emplace(name, std::move(action));
}

void AnimationEventHandler::AddEventOnceExecution(const std::string& name, Action action) {
    m_EventsOnceExecution[name] = std::move(action);
}

void AnimationEventHandler::RemoveEvent(const std::string& name) { m_Events.erase(name); }

bool AnimationEventHandler::HasEventWithKey(const std::string& name) const { return m_Events.contains(name); }

// A persistent entry wins even if its action is empty; a one-shot action of the same name then
// stays stored until the persistent one is removed. Unknown names are ignored.
void AnimationEventHandler::EventHandler(const std::string& name) {
    if (auto it = m_Events.find(name); it != m_Events.end()) {
        Action a = it->second;  // the handler may remove itself
        if (a) a();
        return;
    }
    if (auto it = m_EventsOnceExecution.find(name); it != m_EventsOnceExecution.end()) {
        Action a = std::move(it->second);
        // The entry is erased before the action runs, so the action can register the same name
        // again; erasing afterwards would throw that new registration away.
        m_EventsOnceExecution.erase(it);
        if (a) a();
    }
}

// A missing animator or controller leaves the list empty, so a later Start of another handler can
// still do the rewriting.
void AnimationEventHandler::Start() {
    auto& names = RewrittenNames();
    if (!names.empty()) return;  // clips are shared: rewritten once per run
    Engine::Animator* animator = m_Animator.Get();
    if (!animator || !animator->runtimeAnimatorController()) return;
    for (auto& clip : animator->runtimeAnimatorController()->animationClips()) {
        auto events = clip->events();
        for (auto& e : events) {
            // An event calling "Lf_foot_ground" becomes a call to "EventHandler" with the
            // parameter "Lf_foot_ground", and its former string parameter is overwritten. One that
            // already calls "EventHandler" keeps its parameter.
            std::string name = e.functionName == HANDLER_NAME ? e.stringParameter : e.functionName;
            e.functionName = HANDLER_NAME;
            e.stringParameter = name;
            names.push_back(name);
        }
        clip->SetEvents(std::move(events));
    }
}

// Rewritten events all arrive under the one common name; an event with another function name is
// dropped here.
void AnimationEventHandler::OnAnimationEvent(const std::string& name, const Engine::AnimationEvent& event) {
    if (name == HANDLER_NAME) EventHandler(event.stringParameter);
}

// ---- FootstepsSounds ---------------------------------------------------------------------------

void FootstepsSounds::OnEnable() {
    AnimationEventHandler* h = m_AnimationEventHandler.Get();
    if (!h) return;
    // The actions hold a Ref instead of a bare pointer and test it on each run, as they are stored
    // in another component.
    Engine::Ref<FootstepsSounds> self(this);
    h->AddEvent("Lf_foot_ground", [self] {
        if (auto* s = self.Get()) PlayKitSound::PlayClip(s->m_LfSound, PlayKitSound::FX, 1, false);
    });
    h->AddEvent("Rt_foot_ground", [self] {
        if (auto* s = self.Get()) PlayKitSound::PlayClip(s->m_RtSound, PlayKitSound::FX, 1, false);
    });
}

// Frees both names; if they stayed registered, the next OnEnable would throw from AddEvent.
void FootstepsSounds::OnDisable() {
    if (AnimationEventHandler* h = m_AnimationEventHandler.Get()) {
        h->RemoveEvent("Lf_foot_ground");
        h->RemoveEvent("Rt_foot_ground");
    }
}

// ---- AnimatorInitParams ------------------------------------------------------------------------

void AnimatorInitParams::Start() {
    Engine::Animator* animator = m_Animator.Get();
    if (!animator) return;
    for (auto& p : m_Parameters) {
        if (p.m_ParameterType == ParameterType::Trigger) animator->SetTrigger(p.m_Name);
        else animator->SetFloat(p.m_Name, Engine::Random::Range(p.m_MinRandomRange, p.m_MaxRandomRange));
    }
}

// ---- AnimatorOverrideController ----------------------------------------------------------------

void AnimatorOverrideController::OnEnable() {
    Engine::Animator* animator = m_Animator.Get();
    if (!animator) return;
    // The current controller is saved before the swap, on each enable, so OnDisable puts back
    // whatever was in use just before.
    m_DefaultController = animator->runtimeAnimatorController();
    animator->SetController(m_OverrideController);
}

void AnimatorOverrideController::OnDisable() {
    if (Engine::Animator* animator = m_Animator.Get()) animator->SetController(m_DefaultController);
}

// ---- AnimationState ----------------------------------------------------------------------------

namespace AnimationStateModule {

// The order is fixed: the plain event first, then the bool, float and int lists, each in stored
// order. OnDisable mirrors it with its own set.
void AnimationState::OnEnable() {
    m_OnEnableVoidEvent.Invoke();
    for (auto& c : m_OnEnableStringBoolEvents) c.Invoke();
    for (auto& c : m_OnEnableStringFloatEvents) c.Invoke();
    for (auto& c : m_OnEnableStringIntEvents) c.Invoke();
}

void AnimationState::OnDisable() {
    m_OnDisableVoidEvent.Invoke();
    for (auto& c : m_OnDisableStringBoolEvents) c.Invoke();
    for (auto& c : m_OnDisableStringFloatEvents) c.Invoke();
    for (auto& c : m_OnDisableStringIntEvents) c.Invoke();
}

}  // namespace AnimationStateModule

// ---- State behaviours --------------------------------------------------------------------------

void PlaySoundOnStateEnter::OnStateEnter(Engine::Animator&, const std::string&) {
    PlayKitSound::PlayName(m_SoundName, m_StreamGroup, m_Volume, false);
}

namespace Zelq::Utility {
void RandomStateAnimator::OnStateEnter(Engine::Animator& animator, const std::string&) {
    animator.SetInteger(intFieldName, Engine::Random::Range(0, elementCount));
}
// Entering the state machine draws a number too, into the same parameter as entering a state.
void RandomStateAnimator::OnStateMachineEnter(Engine::Animator& animator) {
    animator.SetInteger(intFieldName, Engine::Random::Range(0, elementCount));
}
}  // namespace Zelq::Utility
