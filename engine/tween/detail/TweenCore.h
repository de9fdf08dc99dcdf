#pragma once
// Tween internals shared by the tween and sequence sources: the record of one tween, the store
// of records behind the handles, and the timeline walk.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine::TweenDetail {

// What a tweener drives: reads its start at the first step, writes eased values.
struct Plugin {
    virtual ~Plugin() = default;
    virtual void Startup(bool relative) = 0;
    // `eased` is the eased progress of the current loop; `increments` the loops done (incremental).
    virtual void Apply(float eased, int increments) = 0;
    [[nodiscard]] virtual float Distance() const = 0;                           // for speed-based durations
    [[nodiscard]] virtual int WaypointAt(float /*eased*/) const { return -1; }  // paths only
};

struct Core;

struct SequenceEntry {
    Core* tween = nullptr;  // or a callback
    std::function<void()> callback;
    double start = 0;
    double length = 0;
    bool fired = false;  // callbacks: in the current loop
};

struct Core {
    TweenId id;
    bool isSequence = false;
    std::unique_ptr<Plugin> plugin;  // none for delayed calls and sequences
    std::vector<SequenceEntry> entries;
    double lastAddedStart = 0;  // where Join puts the next tween

    ObjectHandle target;
    bool hasTarget = false;

    // Settings.
    double duration = 0;  // seconds per loop (a speed until resolved when speed-based)
    double delay = 0;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    EaseFunction customEase;
    bool unscaled = false;
    float timeScale = 1;
    bool speedBased = false;
    bool speedResolved = false;
    bool relative = false;

    // State.
    Core* parent = nullptr;  // the sequence holding this tween
    bool killed = false;
    bool paused = false;
    bool started = false;  // past the delay at least once
    bool completed = false;
    bool targetLost = false;  // nested: its target died, the sequence skips it
    int firstFrame = 0;       // top-level: the frame of the first step
    double elapsed = 0;       // seconds including the delay
    int completedLoops = 0;
    int renderedLoop = -1;  // loop index of the last value written
    int lastWaypoint = -1;
    double childTime = 0;  // sequences: playhead inside the current loop
    int childLoop = 0;

    std::function<void()> onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onKill;
    std::function<void(int)> onWaypointChange;

    [[nodiscard]] bool Endless() const { return loops < 0; }
    [[nodiscard]] double FullLength() const;  // delay + all loops; endless counts one loop
};

// The store behind handles: slot index + generation.
Core* Find(TweenId id);         // nullptr for a freed slot; may return a killed record
Core* FindLive(TweenId id);     // nullptr unless alive
Core& Create(bool isSequence);  // a new top-level record, first step in the next frame
void MarkNested(Core& child, Core& parent);
std::vector<TweenId> TopLevelIds();  // a copy, in the order they were made

// Walks: every public operation that may run callbacks holds one, so records are freed only when
// no walk is in progress.
struct Walk {
    Walk();
    ~Walk();
    Walk(const Walk&) = delete;  // one level per scope
    Walk& operator=(const Walk&) = delete;
};

// Moves the record to `elapsed` seconds (delay included), running callbacks on the way.
void Render(Core& c, double elapsed);
void Kill(Core& c);
void Complete(Core& c, bool withCallbacks);
void Restart(Core& c);
void ResolveSpeed(Core& c);                    // speed-based durations from the distance now
void Invoke(const std::function<void()>& fn);  // guarded: a failure is logged

}  // namespace Engine::TweenDetail
