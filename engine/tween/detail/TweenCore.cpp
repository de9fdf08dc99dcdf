/*
 * Owns the tween records and moves them through time. Once per frame Update adds the frame's time
 * to each running top-level record and calls Render, which works out the loop and the position in
 * it, applies the value and runs the callbacks in order; a sequence passes its own time on to its
 * children through RenderChildren, which calls Render again. Callbacks can kill tweens at nearly
 * any point, so a kill only sets a flag, the code checks it after each callback, and Sweep frees
 * records when the last open Walk closes.
 */
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"

namespace Engine::TweenDetail {

namespace {
// The generation goes up when the record is freed, so ids handed out earlier stop matching the
// reused slot.
struct Slot {
    std::unique_ptr<Core> core;
    uint32_t generation = 1;
};

struct State {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is never used: index 0 means none
    std::vector<uint32_t> freeSlots;
    std::vector<TweenId> order;  // top-level tweens in the order they were made
    // Number of open Walks; records are freed only when it returns to 0.
    int depth = 0;
    bool dirty = false;  // something was killed or nested since the last sweep
    int muted = 0;       // > 0: callbacks are skipped (Complete without callbacks)
};

void Update();

State& S() {
    static ClassWide<State> s([](State& s) {
        // Keep the generations, so a handle from before the reset never names a new tween.
        auto old = std::move(s.slots);
        s = State{};
        s.slots.resize(old.size());
        for (uint32_t i = 1; i < old.size(); ++i) {
            s.slots[i].generation = old[i].generation + 1;
            s.freeSlots.push_back(i);
        }
        // Slots are taken from the back of the list, so reversing it hands out slot 1 first.
        std::reverse(s.freeSlots.begin(), s.freeSlots.end());
    });
    // The hook lives for the whole process.
    static const bool hooked = (Frame::AddHook(Frame::Phase::Tweens, "Tweens", [] { Update(); }), true);
    (void)hooked;
    return *s;
}

void Sweep() {
    auto& s = S();
    if (!s.dirty) return;
    s.dirty = false;
    // Nested tweens leave the order list but keep their slot, as their sequence still points to
    // the record.
    std::erase_if(s.order, [](TweenId id) {
        Core* c = Find(id);
        return !c || c->killed || c->parent;
    });
    for (uint32_t i = 1; i < s.slots.size(); ++i) {
        auto& slot = s.slots[i];
        if (slot.core && slot.core->killed) {
            slot.core.reset();
            ++slot.generation;
            s.freeSlots.push_back(i);
        }
    }
}

bool TargetDead(const Core& c) { return c.hasTarget && Object::Find(c.target) == nullptr; }

float EaseOf(const Core& c, float t) {
    if (c.customEase) {
        try {
            return c.customEase(t);
        } catch (const std::exception& e) {
            Log::Exception("Tween ease: " + ShortTypeName(e) + ": " + e.what());
            // A custom ease that throws falls back to linear progress for this step, so the tween
            // still moves on.
            return t;
        }
    }
    return EvaluateEase(c.ease, t);
}

void Startup(Core& c) {
    if (c.plugin) c.plugin->Startup(c.relative);
    // The flag keeps the division from happening twice: distance 10 at speed 5 gives 2 seconds,
    // and a second pass would take that 2 for a speed and give 5.
    if (c.speedBased && !c.speedResolved && c.plugin) {
        double speed = c.duration;
        c.duration = speed > 0 ? c.plugin->Distance() / speed : 0;
        c.speedResolved = true;
    }
}

// Back to the first loop with nothing fired, for the loops of a sequence and Restart.
void ResetProgress(Core& c) {
    c.elapsed = 0;
    c.completedLoops = 0;
    c.completed = false;
    c.renderedLoop = -1;
    c.lastWaypoint = -1;
    c.childTime = 0;
    c.childLoop = 0;
    for (auto& e : c.entries) {
        e.fired = false;
        if (e.tween) ResetProgress(*e.tween);
    }
}

void RenderChildren(Core& seq, double target, int loopIndex) {
    if (loopIndex != seq.childLoop) {
        if (seq.loopType != LoopType::Yoyo) {
            // A new loop starts from the start values: rewind latest first so the earliest
            // tween's start value wins where several drive one property.
            for (auto it = seq.entries.rbegin(); it != seq.entries.rend(); ++it) {
                Core* ch = it->tween;
                if (!ch || !ch->started || ch->targetLost || ch->killed) continue;
                Render(*ch, 0);
                if (seq.killed) return;
            }
            for (auto& e : seq.entries) {
                e.fired = false;
                if (e.tween) ResetProgress(*e.tween);
            }
            seq.childTime = 0;
        } else {
            for (auto& e : seq.entries) {
                // The children stay where they are, since the next loop runs back from there; only
                // the marks that hold back a second report are cleared.
                e.fired = false;
                if (e.tween) e.tween->completed = false;
            }
        }
        seq.childLoop = loopIndex;
    }
    double from = seq.childTime;
    seq.childTime = target;
    if (target >= from) {
        // Goes by index and copies the callback before running it, because the callback may add
        // entries to the sequence and move the list.
        for (size_t i = 0; i < seq.entries.size(); ++i) {
            auto& e = seq.entries[i];
            if (!e.tween) {
                if (!e.fired && target >= e.start) {
                    e.fired = true;
                    auto cb = e.callback;
                    Invoke(cb);
                    if (seq.killed) return;
                }
                continue;
            }
            Core& ch = *e.tween;
            if (ch.targetLost || ch.killed || target < e.start) continue;
            double local = std::min(target - e.start, e.length);
            // A child already at this time is skipped, unless it has yet to start and its delay is
            // over: a child without delay must still start at local time 0.
            if (local == ch.elapsed && (ch.started || local < ch.delay)) continue;
            Render(ch, local);
            if (seq.killed) return;
        }
    } else {
        // Running back goes from the last entry to the first, so where several children drive one
        // property the earliest writes last. Callback entries do not fire in this direction.
        for (size_t i = seq.entries.size(); i-- > 0;) {
            auto& e = seq.entries[i];
            Core* ch = e.tween;
            if (!ch || !ch->started || ch->targetLost || ch->killed) continue;
            double local = std::clamp(target - e.start, 0.0, e.length);
            if (local == ch->elapsed) continue;
            Render(*ch, local);
            if (seq.killed) return;
        }
    }
}

// Writes the value of `loopIndex` at `t` seconds into that loop.
void ApplyAt(Core& c, int loopIndex, double t) {
    double d = c.duration;
    bool back = c.loopType == LoopType::Yoyo && loopIndex % 2 == 1;
    // On a yoyo's way back time is mirrored before easing: with duration 2, 0.5 seconds into loop
    // 1 reads as 1.5, a progress of 0.75.
    double local = back ? d - t : t;
    float linear = d > 0 ? static_cast<float>(local / d) : 1.0f;
    float eased = EaseOf(c, linear);
    if (loopIndex != c.renderedLoop) {
        c.renderedLoop = loopIndex;
        c.lastWaypoint = -1;
    }
    if (c.isSequence) {
        RenderChildren(c, eased * d, loopIndex);
        return;
    }
    if (!c.plugin) return;
    c.plugin->Apply(eased, c.loopType == LoopType::Incremental ? loopIndex : 0);
    if (back || !c.onWaypointChange) return;
    int reached = c.plugin->WaypointAt(eased);
    // A long step can pass several waypoints; each is reported in order, and the count moves on
    // before the callback runs.
    while (c.lastWaypoint < reached && !c.killed) {
        int index = ++c.lastWaypoint;
        auto fn = c.onWaypointChange;
        Invoke([&fn, index] { fn(index); });
    }
}
}  // namespace

// An endless tween counts as one loop here; Render does not clamp to this length in that case.
double Core::FullLength() const { return delay + duration * (loops < 0 ? 1 : loops); }

// Can still return a killed record that waits for the sweep; FindLive filters those out.
Core* Find(TweenId id) {
    auto& s = S();
    if (id.index == 0 || id.index >= s.slots.size()) return nullptr;
    auto& slot = s.slots[id.index];
    return slot.generation == id.generation ? slot.core.get() : nullptr;
}

Core* FindLive(TweenId id) {
    Core* c = Find(id);
    return c && !c->killed ? c : nullptr;
}

Core& Create(bool isSequence) {
    auto& s = S();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    auto& slot = s.slots[index];
    // The record has its own allocation, so references to it survive when the slot list grows.
    slot.core = std::make_unique<Core>();
    Core& c = *slot.core;
    c.id = {index, slot.generation};
    c.isSequence = isSequence;
    c.ease = isSequence ? Ease::Linear : DEFAULT_EASE;
    c.firstFrame = Time::frameCount() + 1;
    s.order.push_back(c.id);
    return c;
}

void MarkNested(Core& child, Core& parent) {
    child.parent = &parent;
    // Clearing the child's own pause leaves the sequence's flag to decide for both.
    child.paused = false;
    S().dirty = true;
}

std::vector<TweenId> TopLevelIds() { return S().order; }

Walk::Walk() { ++S().depth; }
Walk::~Walk() {
    if (--S().depth == 0) Sweep();
}

void Invoke(const std::function<void()>& fn) {
    if (!fn || S().muted > 0) return;
    auto copy = fn;  // the callback may replace itself
    try {
        copy();
    } catch (const std::exception& e) {
        Log::Exception("Tween callback: " + ShortTypeName(e) + ": " + e.what());
    } catch (...) {
        Log::Exception("Tween callback: a failure that is not a std::exception");
    }
}

void Render(Core& c, double to) {
    if (c.killed) return;
    if (TargetDead(c)) {
        // A nested tween that loses its target is only marked, so the rest of the sequence plays
        // on without it.
        if (c.parent) c.targetLost = true;
        else Kill(c);
        return;
    }
    to = std::max(to, 0.0);
    if (!c.Endless()) to = std::min(to, c.FullLength());
    double from = c.elapsed;
    // Stored before any callback runs, so a callback that asks for the elapsed time gets the new
    // position.
    c.elapsed = to;
    bool forward = to >= from;
    if (to < c.delay) {
        if (!forward && c.started) {
            c.completedLoops = 0;
            ApplyAt(c, 0, 0);  // rewound into the delay: the start values
        }
        return;
    }
    if (!c.started) {
        c.started = true;
        Startup(c);
        Invoke(c.onStart);
        if (c.killed) return;
        Invoke(c.onPlay);
        if (c.killed) return;
        if (!c.Endless()) to = std::min(to, c.FullLength());  // a speed-based duration is known now
        c.elapsed = to;
    }

    double d = c.duration;
    double pos = to - c.delay;
    int lastLoop = c.Endless() ? std::numeric_limits<int>::max() : std::max(c.loops, 1) - 1;
    bool complete;
    int loopIndex;
    double t;
    if (d <= 0) {
        // Nothing to run through: done at once (an endless zero-length tween too).
        complete = true;
        loopIndex = c.Endless() ? c.completedLoops : lastLoop;
        t = 0;
    } else {
        double done = std::floor(pos / d);
        // With duration 2 and 3 loops, position 5 gives loop 2 at 1 second. Position 6 gives done
        // = 3, past the last index 2, so the step lands on the end of loop 2 and completes.
        if (!c.Endless() && done > lastLoop) {
            complete = true;
            loopIndex = lastLoop;
            t = d;
        } else {
            complete = false;
            // Capped below the largest int, so the cast stays in range.
            loopIndex = static_cast<int>(std::min(done, static_cast<double>(std::numeric_limits<int>::max() - 1)));
            t = pos - loopIndex * d;
        }
    }

    if (forward) {
        // Loop ends passed in this step: each lands on its end value and reports.
        while (c.completedLoops < loopIndex) {
            ApplyAt(c, c.completedLoops, d);
            if (c.killed) return;
            ++c.completedLoops;
            Invoke(c.onStepComplete);
            if (c.killed) return;
        }
    } else {
        // Moving back lowers the count, so loop ends that are passed again later report again.
        c.completedLoops = std::min(c.completedLoops, loopIndex);
    }
    ApplyAt(c, loopIndex, t);
    if (c.killed) return;
    Invoke(c.onUpdate);
    if (c.killed) return;
    // The flag stops a second report while time stays at the end. Render does not kill here, as a
    // nested tween may be needed for the sequence's next loop.
    if (complete && forward && !c.completed) {
        c.completedLoops = loopIndex + 1;
        Invoke(c.onStepComplete);
        if (c.killed) return;
        c.completed = true;
        Invoke(c.onComplete);
    }
}

void Kill(Core& c) {
    if (c.killed) return;
    // Set before onKill runs, so the handle already reads inactive there and a nested call to Kill
    // returns at once.
    c.killed = true;
    S().dirty = true;
    std::function<void(Core&)> killChildren = [&](Core& seq) {
        // Children at any depth are only flagged, without their own onKill, and are freed in the
        // same sweep as the sequence.
        for (auto& e : seq.entries)
            if (e.tween && !e.tween->killed) {
                e.tween->killed = true;
                killChildren(*e.tween);
            }
    };
    killChildren(c);
    Invoke(c.onKill);
}

void Complete(Core& c, bool withCallbacks) {
    if (c.killed || c.parent) return;
    if (!withCallbacks) ++S().muted;
    // Turns the current loop into the last: after 3 finished loops the count becomes 4, and
    // FullLength ends with the fourth.
    if (c.Endless()) c.loops = c.completedLoops + 1;
    if (TargetDead(c)) {
        Kill(c);
    } else {
        if (!c.started) {
            Render(c, c.delay);  // starts it, so the duration is known
        }
        if (!c.killed) {
            // Straight to the last loop: no step-complete for the loops skipped.
            c.completedLoops = std::max(c.completedLoops, std::max(c.loops, 1) - 1);
            Render(c, c.FullLength());
        }
    }
    if (!withCallbacks) --S().muted;
    if (!c.killed) Kill(c);
}

void Restart(Core& c) {
    if (c.killed || c.parent) return;
    // Writes the start values while the old progress is still known; a tween that never started
    // has none to restore.
    if (c.started) Render(c, 0);
    if (c.killed) return;
    ResetProgress(c);
    c.paused = false;
}

// Finds the real duration before the first step. It does not mark the tween as started, so Render
// runs Startup again later and reads a fresh start value, while the duration found here stays.
void ResolveSpeed(Core& c) {
    if (!c.speedBased || c.speedResolved || !c.plugin || TargetDead(c)) return;
    Startup(c);
}

namespace {
void Update() {
    auto& s = S();
    Walk walk;
    int frame = Time::frameCount();
    // The open Walk holds back the sweep, so the list can grow during the loop but not lose
    // entries, and these indices stay valid.
    size_t count = s.order.size();  // tweens made during the step wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        Core* c = Find(s.order[i]);
        if (!c || c->killed || c->parent) continue;
        if (TargetDead(*c)) {  // paused ones too, so their handles read inactive
            Kill(*c);
            continue;
        }
        if (c->paused || frame < c->firstFrame) continue;
        double dt = static_cast<double>(c->unscaled ? Time::unscaledDeltaTime() : Time::deltaTime()) * c->timeScale;
        Render(*c, c->elapsed + dt);
        if (c->completed && !c->killed) Kill(*c);
    }
}
}  // namespace

}  // namespace Engine::TweenDetail
