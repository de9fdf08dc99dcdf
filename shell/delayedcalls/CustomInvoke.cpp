/*
 * Offers two ways to delay a call. CustomInvoke runs actions on one registered component that
 * survives scene loads, optionally under an identifier that can be queried or cancelled, and drops
 * an action if the active scene's name has changed by then. CoroutineExtensions starts its
 * routines on the caller's own component and returns the handle, with no registry and no scene
 * check. DelayedCallComponent wraps the second way for a stored delay and action.
 */
#include "shell/delayedcalls/CustomInvoke.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {
Engine::Ref<CustomInvoke>& Registered() {
    static Engine::ClassWide<Engine::Ref<CustomInvoke>> ref;
    return *ref;
}
}  // namespace

CustomInvoke* CustomInvoke::Instance() { return Registered().Get(); }

void CustomInvoke::Awake() {
    if (Registered()) return;  // a later copy stays an ordinary scene component
    Registered() = this;
    Engine::DontDestroyOnLoad(gameObject());
}

void CustomInvoke::OnDestroy() {
    // Only the registered copy clears the reference; destroying a later copy must not unregister
    // the one in use.
    if (Registered().Get() == this) Registered().Reset();
}

// The arguments are taken by value because the routine outlives the call that made it; references
// would dangle after the first wait.
Engine::Routine CustomInvoke::Wait(CustomInvoke* self, std::function<void()> action, float delay,
                                   std::optional<std::string> identifier) {
    std::string scene = Engine::SceneManager::GetActiveScene().name();
    // The clock is chosen once, when the wait begins. At a time scale below 0.1 a scaled wait
    // would hardly advance, so real time is used, and a later change of scale does not switch it.
    if (Engine::Time::timeScale() < 0.1f) co_await Engine::WaitRealtime(delay);
    else co_await Engine::Wait(delay);
    // Freed before the action runs, so the action can schedule itself again under the same
    // identifier. It is freed even when the scene has changed and the action is skipped.
    if (identifier) self->m_InvokingActionsDictionary.erase(*identifier);
    if (Engine::SceneManager::GetActiveScene().name() == scene) action();
}

void CustomInvoke::Invoke(std::function<void()> action, float delay, const std::optional<std::string>& identifier) {
    CustomInvoke* self = Instance();
    if (!self) {
        Engine::Log::Error("CustomInvoke has no instance!");
        return;
    }
    // Without a delay the action runs inside this call, before the identifier is looked at, so it
    // is neither registered nor refused as a duplicate.
    if (delay <= 0.0f) {
        if (action) action();
        return;
    }
    // The first call keeps the identifier; a duplicate is logged and dropped and does not restart
    // the wait.
    if (identifier && self->m_InvokingActionsDictionary.count(*identifier)) {
        Engine::Log::Error("CustomInvoke already has method with identifier " + *identifier + " invoked!");
        return;
    }
    Engine::Routine r = Wait(self, std::move(action), delay, identifier);
    Engine::RoutineHandle h = Engine::StartRoutine(self, std::move(r));
    // A handle that is not running is left out, since no routine would be there to erase the entry
    // and the identifier would stay blocked.
    if (identifier && Engine::IsRunning(h)) self->m_InvokingActionsDictionary[*identifier] = h;
}

bool CustomInvoke::IsInvoking(const std::string& key) {
    CustomInvoke* self = Instance();
    if (!self) {
        Engine::Log::Error("CustomInvoke has no instance!");
        return false;
    }
    return self->m_InvokingActionsDictionary.count(key) > 0;
}

void CustomInvoke::CancelInvoke(const std::string& identifier) {
    CustomInvoke* self = Instance();
    if (!self) {
        Engine::Log::Error("CustomInvoke has no instance!");
        return;
    }
    auto it = self->m_InvokingActionsDictionary.find(identifier);
    if (it == self->m_InvokingActionsDictionary.end()) {
        Engine::Log::Error("CustomInvoke has no method invoked with key " + identifier);
        return;
    }
    Engine::StopRoutine(it->second);
    // A stopped routine never reaches its own erase, so the entry is removed here.
    self->m_InvokingActionsDictionary.erase(it);
}

// ---- CoroutineExtensions -----------------------------------------------------------------------

namespace {
Engine::Routine Delayed(float delay, std::function<void()> action) {
    co_await Engine::Wait(delay);
    if (action) action();
}
// The first call comes after both waits: a delay of 2 and an interval of 1 give calls at about 2 +
// 1, then every further second. The loop has no end of its own and runs until the routine is
// stopped.
Engine::Routine Repeating(float delay, float interval, std::function<void()> action) {
    co_await Engine::Wait(delay);
    for (;;) {
        co_await Engine::Wait(interval);
        if (action) action();
    }
}
// t is counted in whole steps, so it reaches exactly 1 after the expected number of them.
Engine::Routine Lerp(float duration, std::function<void(float)> step, std::function<float(float)> ease, bool fixed) {
    // The starting value is delivered at once, before any wait. Whenever step is set, ease must be
    // set too, as it is called without a test.
    if (step) step(ease(0.0f));
    // With a fixed step of 0.02 s and a duration of 0.5 s the increment is 0.04, so 1 is reached
    // after 25 steps. A duration of zero or less gives 1, so a single step finishes.
    const float increment = duration > 0.0f ? Engine::Time::fixedDeltaTime() / duration : 1.0f;
    int64_t steps = 0;
    float t = 0.0f;
    auto advance = [&] {
        // Multiplying the step count, rather than adding the increment each time, keeps rounding
        // errors from building up; min holds the last value at 1.
        t = std::min(1.0f, static_cast<float>(static_cast<double>(++steps) * increment));
        if (step) step(ease(t));
    };
    // Fixed steps run before the routines of a frame: after each frame, one step for each fixed
    // step that ran meanwhile (none while the time scale is 0, two in a long frame).
    int64_t seen = Engine::Time::fixedStepCount();
    while (t < 1.0f) {
        if (fixed) {
            co_await Engine::NextFrame();
            for (const int64_t now = Engine::Time::fixedStepCount(); seen < now && t < 1.0f; ++seen) advance();
            seen = Engine::Time::fixedStepCount();
        } else {
            co_await Engine::EndOfFrame();
            // Each frame counts as one fixed step here, whatever its real length, so the number of
            // frames is set in advance and the time taken follows the frame rate.
            advance();
        }
    }
}
}  // namespace

namespace CoroutineExtensions {
Engine::RoutineHandle DelayedCall(Engine::Component* c, float delay, std::function<void()> action) {
    return Engine::StartRoutine(c, Delayed(delay, std::move(action)));
}
Engine::RoutineHandle RepeatingCall(Engine::Component* c, float delay, float interval, std::function<void()> action) {
    return Engine::StartRoutine(c, Repeating(delay, interval, std::move(action)));
}
Engine::RoutineHandle LerpFixedUpdate(Engine::Component* c, float duration, std::function<void(float)> step,
                                      std::function<float(float)> ease) {
    return Engine::StartRoutine(c, Lerp(duration, std::move(step), std::move(ease), true));
}
Engine::RoutineHandle LerpUpdate(Engine::Component* c, float duration, std::function<void(float)> step,
                                 std::function<float(float)> ease) {
    return Engine::StartRoutine(c, Lerp(duration, std::move(step), std::move(ease), false));
}
}  // namespace CoroutineExtensions

// ---- Components ----------------------------------------------------------------------------------

void DelayedCallComponent::DelayedCall() {
    // The action is copied into the routine, so replacing m_OnCall during the wait does not change
    // a call already scheduled.
    auto onCall = m_OnCall;
    m_Coroutine = CoroutineExtensions::DelayedCall(this, m_Delay, [onCall] {
        if (onCall) onCall();
    });
}

void DelayedCallComponent::OnDisable() { Engine::StopRoutine(m_Coroutine); }
