#pragma once
// Two homes for routines, so callers need no component of their own:
//   - the service on the persistent host: a routine started there survives scene loads;
//   - the scene-bound host, a ForThisScene component on the object "CoroutineOnScene" in the
//     active scene: a routine started there dies with that scene.
// Plus the routine that waits once (or again and again) and then calls back.
#include <functional>
#include <variant>

#include "engine/core/Delegate.h"
#include "engine/routine/Routine.h"
#include "framework/services/AgentObject.h"

namespace Zelq {

class WaitInstruction;

class CoroutineHandler : public AgentObject<CoroutineHandler> {
public:
    static constexpr const char* SCENE_HOST_NAME = "CoroutineOnScene";

    // The scene-bound host; clears the class-wide reference when it goes.
    class ForThisScene final : public Engine::Component {
    public:
        void OnDestroy() override;
    };

    // A wait on real time, checked every frame: done once the unscaled time reaches waitTime.
    class WaitRealtime {
    public:
        explicit WaitRealtime(float time);  // seconds from now
        [[nodiscard]] bool IsDone() const;
        void Reset();        // the same delay again, from now
        float waitTime = 0;  // unscaled time at which the wait ends
        float delay = 0;     // seconds
    };

    // With `bindOnScene`, on the scene-bound host (made in the active scene when none is live);
    // otherwise on the service (made when missing). The first step runs inside this call.
    static Engine::RoutineHandle Start(Engine::Routine routine, bool bindOnScene = false);
    // A new Wait routine over `instruction` and `callback`, started as above.
    static Engine::RoutineHandle Start(const WaitInstruction& instruction, Engine::Action callback, bool bindOnScene = true,
                                       bool repeating = false);
    static Engine::RoutineHandle StartOnScene(Engine::Routine routine) { return Start(std::move(routine), true); }
    // Stops a routine of the service or of the scene-bound host; nothing for none, for a routine
    // that has ended or for one that another component runs.
    static void Stop(Engine::RoutineHandle handle);
    static void StopAllOnScene();

    // The Wait routine, not started: hands out the instruction, then calls `callback` (a failure is
    // logged with the prefix "CoroutineHandler"); when `repeating`, starts the instruction again
    // and repeats. A repeating wait lasts at least one frame per round, so an instruction that is
    // over at once cannot spin inside one frame.
    static Engine::Routine InstructionCallback(WaitInstruction instruction, Engine::Action callback, bool repeating);
    // The Wait routine over `delay` seconds: real seconds (WaitRealtime) or the engine's scaled wait.
    static Engine::Routine Wait(float delay, Engine::Action callback, bool repeating, bool realtime);

    // The live scene-bound host, or nullptr.
    [[nodiscard]] static ForThisScene* SceneHost();
};

// What a Wait routine waits on, once per round.
class WaitInstruction {
public:
    WaitInstruction(Engine::WaitSeconds wait) : m_Wait(wait) {}             // NOLINT: Engine::Wait(s), Engine::WaitRealtime(s)
    WaitInstruction(CoroutineHandler::WaitRealtime wait) : m_Wait(wait) {}  // NOLINT
    WaitInstruction(Engine::RoutineHandle routine) : m_Wait(routine) {}     // NOLINT: until it has ended
    WaitInstruction(std::function<Engine::Routine()> routine)
        : m_Wait(std::move(routine)) {}  // NOLINT: run first, made anew each round

    [[nodiscard]] Engine::Routine Await() const;  // one round of waiting
    void Reset();                                 // a real-time wait starts again from now

private:
    std::variant<Engine::WaitSeconds, CoroutineHandler::WaitRealtime, Engine::RoutineHandle, std::function<Engine::Routine()>>
        m_Wait;
};

}  // namespace Zelq
