/*
 * Runs routines on one of two owners and builds the wait-then-call routine behind timed callbacks.
 * Start picks the owner: the service instance, or a host component created on demand in the active
 * scene and remembered in a class-wide reference. A WaitInstruction goes through
 * InstructionCallback into WaitThenCall, which awaits it, runs the callback and, when repeating,
 * resets it and goes round again. Stop compares a handle's owner with both homes, so other
 * components' routines are left alone.
 */
#include "framework/coroutines/CoroutineHandler.h"

#include <stdexcept>

#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/debug/CatchedException.h"

namespace Zelq {

namespace {
// Float clocks summed frame by frame; the engine's own waits allow the same.
constexpr double CLOCK_TOLERANCE = 1e-5;

Engine::Ref<CoroutineHandler::ForThisScene>& SceneHostRef() {
    static Engine::ClassWide<Engine::Ref<CoroutineHandler::ForThisScene>> host;
    return *host;
}

// SceneHost() rejects a host that is already being destroyed, so a call during teardown makes a
// new one instead of starting a routine on a dying object.
CoroutineHandler::ForThisScene* EnsureSceneHost() {
    if (auto* live = CoroutineHandler::SceneHost()) return live;
    auto* go = Engine::GameObject::CreateInScene(CoroutineHandler::SCENE_HOST_NAME, Engine::SceneManager::GetActiveScene());
    auto* host = go->AddComponent<CoroutineHandler::ForThisScene>();
    SceneHostRef() = host;
    return host;
}

// These helpers take their parameters by value so that the coroutine frame holds its own copy; the
// visitor in Await has just references into the variant.
Engine::Routine AwaitSeconds(Engine::WaitSeconds wait) { co_await wait; }
Engine::Routine AwaitRealtime(CoroutineHandler::WaitRealtime wait) { co_await wait; }
Engine::Routine AwaitRoutine(Engine::RoutineHandle handle) { co_await handle; }
Engine::Routine AwaitMade(std::function<Engine::Routine()> make) {
    if (make) co_await make();
}

Engine::Routine WaitThenCall(WaitInstruction instruction, Engine::Action callback, bool repeating) {
    for (;;) {
        int frame = Engine::Time::frameCount();
        co_await instruction.Await();
        if (callback) {
            // Catching here keeps a repeating wait going after a callback that throws.
            try {
                callback();
            } catch (const std::exception& e) {
                Utils::LogException(e, "CoroutineHandler");
            } catch (...) {
                Utils::LogException(std::runtime_error("unknown failure"), "CoroutineHandler");
            }
        }
        if (!repeating) co_return;
        instruction.Reset();
        // A round that began and ended in frame 100 waits for frame 101; one that already crossed
        // a frame goes straight on.
        if (Engine::Time::frameCount() == frame) co_await Engine::NextFrame();
    }
}
}  // namespace

// ---- ForThisScene and WaitRealtime ---------------------------------------------------------------

void CoroutineHandler::ForThisScene::OnDestroy() {
    // The reference may already point at a replacement made while this host was being destroyed;
    // clearing it then would lose the live host.
    if (SceneHostRef().Get() == this) SceneHostRef().Reset();
}

CoroutineHandler::WaitRealtime::WaitRealtime(float time) : waitTime(Engine::Time::unscaledTime() + time), delay(time) {}

bool CoroutineHandler::WaitRealtime::IsDone() const {
    // With waitTime 10, a clock at 9.999995 already counts as done, so rounding in the summed
    // clock does not cost an extra frame.
    return static_cast<double>(Engine::Time::unscaledTime()) + CLOCK_TOLERANCE >= waitTime;
}

void CoroutineHandler::WaitRealtime::Reset() { waitTime = Engine::Time::unscaledTime() + delay; }

// ---- WaitInstruction ---------------------------------------------------------------------------

Engine::Routine WaitInstruction::Await() const {
    struct Visit {
        Engine::Routine operator()(const Engine::WaitSeconds& w) const { return AwaitSeconds(w); }
        Engine::Routine operator()(const CoroutineHandler::WaitRealtime& w) const { return AwaitRealtime(w); }
        Engine::Routine operator()(const Engine::RoutineHandle& h) const { return AwaitRoutine(h); }
        Engine::Routine operator()(const std::function<Engine::Routine()>& f) const { return AwaitMade(f); }
    };
    return std::visit(Visit{}, m_Wait);
}

void WaitInstruction::Reset() {
    // A real-time wait stores an absolute end time, which has already passed when the next round
    // begins. A routine factory needs no reset, since Await calls it anew.
    if (auto* realtime = std::get_if<CoroutineHandler::WaitRealtime>(&m_Wait)) realtime->Reset();
}

// ---- CoroutineHandler --------------------------------------------------------------------------

CoroutineHandler::ForThisScene* CoroutineHandler::SceneHost() {
    auto* host = SceneHostRef().Get();
    return host && !host->IsDestroying() ? host : nullptr;
}

Engine::RoutineHandle CoroutineHandler::Start(Engine::Routine routine, bool bindOnScene) {
    if (bindOnScene) return Engine::StartRoutine(EnsureSceneHost(), std::move(routine));
    CheckAgent();
    return Engine::StartRoutine(Instance(), std::move(routine));
}

Engine::RoutineHandle CoroutineHandler::Start(const WaitInstruction& instruction, Engine::Action callback, bool bindOnScene,
                                              bool repeating) {
    return Start(InstructionCallback(instruction, std::move(callback), repeating), bindOnScene);
}

void CoroutineHandler::Stop(Engine::RoutineHandle handle) {
    if (!handle) return;
    Engine::Component* owner = Engine::RoutineOwner(handle);
    if (!owner) return;
    if (owner == Instance() || owner == SceneHostRef().Get()) Engine::StopRoutine(handle);
}

void CoroutineHandler::StopAllOnScene() {
    if (auto* host = SceneHostRef().Get()) Engine::StopAllRoutines(host);
}

Engine::Routine CoroutineHandler::InstructionCallback(WaitInstruction instruction, Engine::Action callback, bool repeating) {
    return WaitThenCall(std::move(instruction), std::move(callback), repeating);
}

Engine::Routine CoroutineHandler::Wait(float delay, Engine::Action callback, bool repeating, bool realtime) {
    // The deadline is fixed here, when the routine is built, so time spent before starting it
    // counts toward the first delay.
    if (realtime) return InstructionCallback(WaitRealtime(delay), std::move(callback), repeating);
    return InstructionCallback(Engine::Wait(delay), std::move(callback), repeating);
}

}  // namespace Zelq
