/*
 * Turns delay requests into routines that CoroutineHandler owns and runs. Invoke and
 * InvokeRepeating check their arguments and build a Wait routine, while DelayedCall and
 * DelayedCallScaled pass an engine wait to Start. The undestroyable flag is negated on the way,
 * since Start asks whether to bind to the scene.
 */
#include "framework/coroutines/DelayedCallHandler.h"

#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "framework/coroutines/CoroutineHandler.h"
#include "framework/services/NextFrameCall.h"

namespace Zelq {

Engine::RoutineHandle DelayedCallHandler::Invoke(const void* /*any*/, Engine::Action callback, float time, bool realtime,
                                                 bool undestroyable) {
    if (!callback) throw Engine::ArgumentNullException("callback");
    // With a last frame of 0.02 s, a time of 0.01 goes to the queue and 0.02 to a routine.
    // StopDelayedCall does nothing with the empty handle returned here, so a queued call cannot be
    // cancelled through it.
    if (time < Engine::Time::deltaTime()) {
        NextFrameCall::Add(callback);
        return {};
    }
    return CoroutineHandler::Start(CoroutineHandler::Wait(time, std::move(callback), false, realtime), !undestroyable);
}

Engine::RoutineHandle DelayedCallHandler::InvokeRepeating(const void* /*any*/, Engine::Action callback, float repeat_rate,
                                                          bool realtime, bool undestroyable) {
    if (!callback) throw Engine::ArgumentNullException("callback");
    if (repeat_rate <= 0) throw Engine::ArgumentException("cannot be zero (Parameter 'repeat_rate')");
    return CoroutineHandler::Start(CoroutineHandler::Wait(repeat_rate, std::move(callback), true, realtime), !undestroyable);
}

Engine::RoutineHandle DelayedCallHandler::DelayedCall(Engine::Action callback, float t, bool undestroyable) {
    return CoroutineHandler::Start(Engine::WaitRealtime(t), std::move(callback), !undestroyable, false);
}

Engine::RoutineHandle DelayedCallHandler::DelayedCallScaled(Engine::Action callback, float t, bool undestroyable) {
    return CoroutineHandler::Start(Engine::Wait(t), std::move(callback), !undestroyable, false);
}

void DelayedCallHandler::StopDelayedCall(Engine::RoutineHandle handle) { CoroutineHandler::Stop(handle); }

void CoroutineExtensions::Kill(Engine::RoutineHandle handle) { CoroutineHandler::Stop(handle); }

// The handle converts to a WaitInstruction, so the wait lasts until that routine has ended.
Engine::RoutineHandle CoroutineExtensions::OnComplete(Engine::RoutineHandle target, Engine::Action complete, bool bindOnScene) {
    return CoroutineHandler::Start(target, std::move(complete), bindOnScene, false);
}

}  // namespace Zelq
