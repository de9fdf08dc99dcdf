/*
 * Carries actions from a locked queue to the main thread. A post checks the action, pushes it and
 * sets the pending flag under the lock, and tries to make sure that a host component lives, whose
 * Update calls the drain. The drain copies the queue to a second list, empties the queue, lets go
 * of the lock and runs the copies in posting order.
 */
#include "framework/services/NextFrameCall.h"

#include "engine/core/PlayerPrefs.h"
#include "framework/debug/CatchedException.h"

namespace Zelq {
namespace {
struct Queue {
    std::recursive_mutex lock;  // AddOneTimeCall calls Contains under its own lock
    std::vector<Engine::Action> queue;
    std::vector<Engine::Action> buffer;  // touched only by the drain, on the main thread
    std::atomic<bool> pending{false};
    // Whether the host component lives. Other threads read this instead of the engine's object
    // list, which only the main thread may touch.
    std::atomic<bool> host{false};
    bool debugMode = false;  // only the editor sets it
    Queue() {
        queue.reserve(8);
        buffer.reserve(8);
    }
};
Queue& Q() {
    static Engine::ClassWide<Queue> q([](auto& q) {
        std::scoped_lock l(q.lock);
        q.queue.clear();
        q.buffer.clear();
        q.pending = false;
        q.host = false;
    });
    return *q;
}

bool Validate(const Engine::Action& action) {
    if (!action) {
        Engine::Log::Error("NextFrameCall Please remove call to empty Action");
        return false;
    }
    if (Q().debugMode) Engine::Log::Message("NextFrameCall" + action.Name());
    return true;
}

// The main thread makes a missing host; another thread can just read the flag. A failure is logged
// here and not passed on, so the action stays queued until a host drains it.
void EnsureHost() {
    try {
        if (Engine::Application::IsMainThread()) NextFrameCall::CheckAgent();
        else if (!Q().host.load(std::memory_order_acquire))
            throw Engine::InvalidOperationException("services can only be created on the main thread");
    } catch (const std::exception& e) {
        Utils::LogException(e, "NextFrameCall");
    }
}

void SavePreferences() { Engine::PlayerPrefs::Save(); }
}  // namespace

void NextFrameCall::Add(const Engine::Action& action) {
    if (!Validate(action)) return;
    {
        std::scoped_lock l(Q().lock);
        Q().queue.push_back(action);
        Q().pending = true;
    }
    EnsureHost();
}

void NextFrameCall::AddOneTimeCall(const Engine::Action& action) {
    if (!Validate(action)) return;
    std::scoped_lock l(Q().lock);
    // The search and the push share one hold of the lock, so two threads posting equal actions
    // cannot both miss each other's. Three SavePrefs calls before a drain leave one entry.
    if (Contains(action)) return;
    Q().queue.push_back(action);
    Q().pending = true;
    EnsureHost();
}

void NextFrameCall::SavePrefs() { AddOneTimeCall(Engine::Action::Function(&SavePreferences, "PlayerPrefs.Save")); }

bool NextFrameCall::Contains(const Engine::Action& action) {
    std::scoped_lock l(Q().lock);
    for (auto& a : Q().queue)
        if (a == action) return true;
    return false;
}

bool NextFrameCall::IsPending() { return Q().pending; }

void NextFrameCall::Awake() {
    if (AgentAwake()) Q().host.store(true, std::memory_order_release);
}

void NextFrameCall::OnDestroy() {
    // This test has to come before AgentDestroy, which empties the slot; a removed duplicate fails
    // it and leaves the living host's flag set.
    if (Instance() == this) Q().host.store(false, std::memory_order_release);
    AgentDestroy();
}

void NextFrameCall::Update() { Drain(); }

void NextFrameCall::Drain() {
    auto& q = Q();
    if (!q.pending) return;  // idle frames take no lock
    {
        std::scoped_lock l(q.lock);
        if (q.queue.empty()) return;
        q.buffer.insert(q.buffer.end(), q.queue.begin(), q.queue.end());
        q.queue.clear();
        q.pending = false;
    }
    for (size_t i = 0; i < q.buffer.size(); ++i) {
        Engine::Action action = q.buffer[i];
        // Caught per action, so one that throws does not keep the later ones from running or the
        // buffer from being cleared.
        try {
            action();
        } catch (const std::exception& e) {
            Utils::LogException(e, "NextFrameCall");
        } catch (...) {
            Utils::LogException(std::runtime_error("unknown failure"), "NextFrameCall");
        }
    }
    q.buffer.clear();
}

}  // namespace Zelq
