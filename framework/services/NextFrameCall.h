#pragma once
// The main thread's queue of actions for the next frame step: the only structure other threads may
// post to, and the only one with a lock. No action runs while the lock is held; an action posted
// during a drain runs at the next frame step. Preference writers batch their saves through
// SavePrefs: any number of calls in one frame cost one save.
#include <atomic>
#include <mutex>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/services/AgentObject.h"

namespace Zelq {

class NextFrameCall : public AgentObject<NextFrameCall> {
public:
    static constexpr const char* debugModePref = "Editor.Nextframe.debugmode";

    // From any thread.
    static void Add(const Engine::Action& action);
    static void AddOneTimeCall(const Engine::Action& action);
    static void SavePrefs();
    [[nodiscard]] static bool Contains(const Engine::Action& action);
    [[nodiscard]] static bool IsPending();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // The drain: runs what was queued before it began (main thread only).
    static void Drain();
};

class PlayMainThreadDispatcher : public NextFrameCall {
public:
    static void Enqueue(const Engine::Action& action) { NextFrameCall::Add(action); }
};

}  // namespace Zelq
