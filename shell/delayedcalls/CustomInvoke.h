#pragma once
// Delayed actions for games: a persistent service whose actions may carry a unique key, can be
// asked whether a key is waiting and cancelled by key. An action whose scene was left meanwhile
// is dropped; one started while the game is paused waits in real time.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class CustomInvoke : public Engine::Component {
public:
    static void Invoke(std::function<void()> action, float delay, const std::optional<std::string>& identifier = {});
    [[nodiscard]] static bool IsInvoking(const std::string& key);
    static void CancelInvoke(const std::string& identifier);
    [[nodiscard]] static CustomInvoke* Instance();

    void Awake() override;
    void OnDestroy() override;

private:
    static Engine::Routine Wait(CustomInvoke* self, std::function<void()> action, float delay,
                                std::optional<std::string> identifier);
    std::map<std::string, Engine::RoutineHandle> m_InvokingActionsDictionary;
};

// Waiting routines started on a given component, so they die with its scene object.
namespace CoroutineExtensions {
// After `delay` seconds of scaled time, once.
Engine::RoutineHandle DelayedCall(Engine::Component* component, float delay, std::function<void()> action);
// After `delay`, then forever: wait `interval`, run; the first run is at delay + interval.
Engine::RoutineHandle RepeatingCall(Engine::Component* component, float delay, float interval, std::function<void()> action);
// ease(0) at once, then once per fixed step with t growing by the fixed step / duration; ease(1) last.
Engine::RoutineHandle LerpFixedUpdate(Engine::Component* component, float duration, std::function<void(float)> step,
                                      std::function<float(float)> ease);
// The same, stepping at the end of each frame (t still grows by the fixed step / duration).
Engine::RoutineHandle LerpUpdate(Engine::Component* component, float duration, std::function<void(float)> step,
                                 std::function<float(float)> ease);
}  // namespace CoroutineExtensions

// Raises its event a fixed time after each enable.
class DelayedCallComponent : public Engine::Component {
public:
    float m_Delay = 0.0f;  // seconds, scene data
    std::function<void()> m_OnCall;
    void DelayedCall();
    void OnEnable() override { DelayedCall(); }
    void OnDisable() override;

private:
    Engine::RoutineHandle m_Coroutine;
};

// Raises its event on each enable and on Execute.
class ExecutionComponent : public Engine::Component {
public:
    std::function<void()> m_OnExecution;
    void Execute() {
        if (m_OnExecution) m_OnExecution();
    }
    void OnEnable() override { Execute(); }
};
