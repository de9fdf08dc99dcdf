/*
 * Runs coroutines in two passes a frame, one for regular waits and one for end-of-frame waits. A
 * co_await stores its wait in the promise; a later pass asks WaitOver about it and resumes the
 * body once it is met, innermost nested routine first. Started routines sit in a shared State, as
 * an ordered list that owns them and a map by id. Stopping one takes it out of the map at once,
 * but its entry stays in the list until the last Walk ends.
 */
#include "engine/routine/Routine.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Internals.h"

namespace Engine {

namespace {
// The clocks are floats summed frame by frame; a wait may end this much early so that sixty
// frames of 1/60 s finish a one-second wait on the sixtieth frame.
constexpr double CLOCK_TOLERANCE = 1e-5;

using Kind = Routine::promise_type::Kind;
}  // namespace

WaitCondition WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }
// An empty predicate is caught before wrapping, because the lambda would count as a set condition
// and throw std::bad_function_call when asked. An empty condition lets the await go on without
// suspending.
WaitCondition WaitWhile(std::function<bool()> predicate) {
    if (!predicate) return {};
    return {[p = std::move(predicate)] { return !p(); }};
}

// ---- Routine -----------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = std::exchange(o.m_Handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

namespace {
// Which end-of-frame phase a wait begun now belongs to: this frame's when it is still ahead.
int EndOfFrameTarget() {
    // Awaited in frame 10 before the end phase, the target is 10; during or after that phase, or
    // outside a frame, it is 11.
    bool ahead = Frame::InFrame() && Frame::CurrentPhase() < Frame::Phase::EndOfFrame;
    return ahead ? Time::frameCount() : Time::frameCount() + 1;
}

bool WaitOver(Routine::promise_type& p) {
    switch (p.kind) {
        case Kind::None: return true;
        case Kind::Frame: return Time::frameCount() > p.frame;
        // Both tests count: a wait of 0.5 begun in frame 5 at time 2.0 ends in the first frame
        // after 5 whose clock reads at least 2.49999. A wait of zero still lasts into frame 6.
        case Kind::Seconds: return Time::frameCount() > p.frame && Time::time() + CLOCK_TOLERANCE >= p.until;
        case Kind::Realtime: return Time::frameCount() > p.frame && Time::realtimeSinceStartup() + CLOCK_TOLERANCE >= p.until;
        case Kind::EndOfFrame:
            return Time::frameCount() > p.frame ||
                   (Time::frameCount() == p.frame && Frame::InFrame() && Frame::CurrentPhase() >= Frame::Phase::EndOfFrame);
        case Kind::Condition: return !p.condition || p.condition();
        case Kind::Nested: return false;  // stepped through the nested routine
    }
    return true;
}
}  // namespace

// True means suspended, false means empty or ended. When an outer routine awaits an inner one, the
// inner is stepped first, and the outer resumes in the same call in which the inner ends.
bool Routine::StepHandle(Handle h) {
    if (!h || h.done()) return false;
    auto& p = h.promise();
    if (p.kind == Kind::Nested) {
        if (StepHandle(p.nested)) return true;
        p.nested = {};
    } else if (!WaitOver(p)) {
        return true;
    }
    // Cleared before resuming, since the body's next co_await writes its own wait into these same
    // fields during resume.
    p.kind = Kind::None;
    p.condition = nullptr;
    h.resume();
    return !h.done();
}

bool Routine::Step() {
    bool running = StepHandle(m_Handle);
    if (!running && m_Handle && m_Handle.promise().failure)
        std::rethrow_exception(std::exchange(m_Handle.promise().failure, nullptr));
    return running;
}

// RunPass picks the pass by this answer: if a nested routine waits for the end of the frame, its
// whole chain is left to the end pass.
Routine::promise_type::Kind Routine::InnermostWait() const {
    Handle h = m_Handle;
    while (h && !h.done() && h.promise().kind == Kind::Nested) h = h.promise().nested;
    return h && !h.done() ? h.promise().kind : Kind::None;
}

// ---- Awaiting ----------------------------------------------------------------------------------

using Promise = Routine::promise_type;

Promise::Suspend Promise::await_transform(WaitSeconds w) {
    kind = w.realtime ? Kind::Realtime : Kind::Seconds;
    frame = Time::frameCount();
    until = (w.realtime ? Time::realtimeSinceStartup() : static_cast<double>(Time::time())) + w.seconds;
    return {};
}

Promise::Suspend Promise::await_transform(WaitNextFrame) {
    kind = Kind::Frame;
    frame = Time::frameCount();
    return {};
}

Promise::Suspend Promise::await_transform(WaitEndOfFrame) {
    kind = Kind::EndOfFrame;
    frame = EndOfFrameTarget();
    return {};
}

Promise::Suspend Promise::await_transform(WaitCondition w) {
    // A condition already met leaves kind at None and nothing suspends. This first check runs
    // inside the routine's body, which can catch a throwing predicate; a throw from a later check
    // comes out of Step, and StepEntry then ends the routine.
    if (!w.done || w.done()) return {true};
    kind = Kind::Condition;
    condition = std::move(w.done);
    return {};
}

Promise::Suspend Promise::await_transform(RoutineHandle h) {
    return await_transform(WaitCondition{[h] { return !IsRunning(h); }});
}

// Only the address is kept, so the operation must outlive the wait. The shared_ptr overload holds
// a reference of its own and takes null as done.
Promise::Suspend Promise::await_transform(AsyncOperation& op) {
    return await_transform(WaitCondition{[o = &op] { return o->isDone(); }});
}

Promise::Suspend Promise::await_transform(const std::shared_ptr<AsyncOperation>& op) {
    return await_transform(WaitCondition{[o = op] { return !o || o->isDone(); }});
}

// StepHandle answers false for an empty routine or one that ends in this step; the outer one then
// goes straight on to await_resume.
bool Promise::NestedAwaiter::await_ready() {
    // The nested routine's first step runs inside the await.
    return !StepHandle(routine->m_Handle);
}

void Promise::NestedAwaiter::await_suspend(Handle outer) noexcept {
    outer.promise().kind = Kind::Nested;
    outer.promise().nested = routine->m_Handle;
}

void Promise::NestedAwaiter::await_resume() const {
    if (routine->m_Handle && routine->m_Handle.promise().failure)
        std::rethrow_exception(std::exchange(routine->m_Handle.promise().failure, nullptr));
}

// ---- Scheduler ---------------------------------------------------------------------------------

namespace {
struct Entry {
    uint64_t id = 0;
    Component* owner = nullptr;
    ObjectHandle ownerHandle;
    Routine routine;
    int lastStepFrame = -1;
    bool stopped = false;
    bool executing = false;
};

struct State {
    std::vector<std::unique_ptr<Entry>> entries;  // in start order
    std::unordered_map<uint64_t, Entry*> running;
    int depth = 0;  // > 0 while entries are walked or stepped; removal waits until it is 0
};

uint64_t g_NextId = 1;  // never reset, so a handle from before a reset never names a new routine

void RunPass(bool endOfFrame);

State& S() {
    static ClassWide<State> s([](State& s) {
        auto old = std::move(s.entries);  // frames are destroyed after the state is clean
        s = State{};
        old.clear();
    });
    // Hooks and observers live for the whole process.
    static bool hooked = [] {
        Frame::AddHook(Frame::Phase::Routines, "Routines", [] { RunPass(false); });
        Frame::AddHook(Frame::Phase::EndOfFrame, "Routines.EndOfFrame", [] { RunPass(true); });
        ComponentObservers::AddOnDisable([](Component* c) { StopAllRoutines(c); });
        ComponentObservers::AddOnDestroy([](Component* c) { StopAllRoutines(c); });
        return true;
    }();
    (void)hooked;
    return *s;
}

void Sweep() {
    auto& s = S();
    std::erase_if(s.entries, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->executing; });
}

struct Walk {
    Walk() { ++S().depth; }
    ~Walk() {
        if (--S().depth == 0) Sweep();
    }
    Walk(const Walk&) = delete;  // one level per scope
    Walk& operator=(const Walk&) = delete;
};

// May run twice for one entry. A routine stopped during its own step is only marked and unlisted,
// because destroying an executing coroutine is undefined; StepEntry calls again afterwards to
// destroy the frame. Callers hold a Walk, so the entry outlasts those destructors.
void Finish(Entry* e) {
    if (!e->stopped) {
        e->stopped = true;
        S().running.erase(e->id);
    }
    if (!e->executing) {
        Routine dead = std::move(e->routine);  // destroyed here; its locals may stop other routines
    }
}

bool OwnerLive(const Entry* e) {
    // The stored pointer may outlive its component, so it is dereferenced only after the handle
    // lookup has given the same pointer back.
    if (Object::Find(e->ownerHandle) != e->owner) return false;
    GameObject* go = e->owner->gameObject();
    return go && go->activeInHierarchy();
}

void StepEntry(Entry* e) {
    e->executing = true;
    e->lastStepFrame = Time::frameCount();
    bool runs = false;
    try {
        runs = e->routine.Step();
    } catch (const std::exception& ex) {
        LogUncaught(ex);
    } catch (...) {
        Log::Exception("Routine failed with a failure that is not a std::exception");
    }
    e->executing = false;
    if (!runs || e->stopped) Finish(e);
}

void RunPass(bool endOfFrame) {
    auto& s = S();
    Walk walk;
    size_t count = s.entries.size();  // routines started during the pass wait for the next one
    int frame = Time::frameCount();
    // Walked by index, as a step may start routines and reallocate the list.
    for (size_t i = 0; i < count; ++i) {
        Entry* e = s.entries[i].get();
        if (e->stopped || e->executing) continue;
        bool atEnd = e->routine.InnermostWait() == Kind::EndOfFrame;
        if (atEnd != endOfFrame) continue;
        // A routine started earlier in this frame has had its step. The end pass makes no such
        // test: one stepped in frame 7 that then awaits EndOfFrame has to resume in frame 7 as
        // well.
        if (!endOfFrame && e->lastStepFrame == frame) continue;
        if (!OwnerLive(e)) {
            Finish(e);
            continue;
        }
        StepEntry(e);
    }
}
}  // namespace

RoutineHandle StartRoutine(Component* owner, Routine routine) {
    if (!owner) {
        Log::Error("Routine couldn't be started without an owner component");
        return {};
    }
    GameObject* go = owner->gameObject();
    if (!go || !go->activeInHierarchy() || owner->IsDestroying()) {
        Log::Error("Routine couldn't be started because the game object '" + (go ? go->name() : std::string()) + "' is inactive");
        return {};
    }
    auto& s = S();
    Walk walk;
    auto entry = std::make_unique<Entry>();
    Entry* e = entry.get();
    e->id = g_NextId++;
    e->owner = owner;
    e->ownerHandle = owner->Handle();
    e->routine = std::move(routine);
    s.running[e->id] = e;
    s.entries.push_back(std::move(entry));
    StepEntry(e);
    // The entry can still be read if the routine has ended, because the sweep comes when walk is
    // destroyed, after the return value is made.
    return {e->id};
}

void StopRoutine(RoutineHandle handle) {
    auto& s = S();
    auto it = s.running.find(handle.id);
    if (it == s.running.end()) return;
    Walk walk;
    Finish(it->second);
}

void StopAllRoutines(Component* owner) {
    auto& s = S();
    if (s.running.empty() || !owner) return;
    Walk walk;
    // Collected first, because finishing a routine runs its locals' destructors, which may start
    // routines and grow the list under the loop. A second Finish on a collected entry does no
    // harm.
    std::vector<Entry*> doomed;
    for (auto& e : s.entries)
        if (!e->stopped && e->owner == owner) doomed.push_back(e.get());
    for (Entry* e : doomed) Finish(e);
}

bool IsRunning(RoutineHandle handle) { return handle.id != 0 && S().running.contains(handle.id); }

Component* RoutineOwner(RoutineHandle handle) {
    auto it = S().running.find(handle.id);
    return it == S().running.end() ? nullptr : it->second->owner;
}

// A routine that has stopped itself is no longer counted, even while its step goes on.
int RunningRoutineCount(const Component* owner) {
    int n = 0;
    for (auto& [id, e] : S().running)
        if (e->owner == owner) ++n;
    return n;
}

}  // namespace Engine
