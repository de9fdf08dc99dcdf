#pragma once
// Tweens: values that run from where they are to a target over time.
//
//   auto t = Tween::Move(transform, { .to = {120, 40}, .duration = 0.3f, .ease = Ease::OutQuad });
//   t.SetLoops(2, LoopType::Yoyo).OnComplete([] { ... });
//
// Sections: settings records - the handle and its fluent setters - the creators - class-wide.
//
// Timing: tweens step in Frame::Phase::Tweens, in the order they were made. A tween made during a
// frame takes its first step in the next frame; its start value is read at that first step (after
// its delay), so a tween made now starts from wherever the value is then. Each step advances by the
// frame's scaled time (or unscaled with SetUpdate(true)) times the tween's own time scale.
//
// Life: a tween is killed when it completes, when Kill is called, or when its target object is
// destroyed (checked before every step); a dead tween's handle reads inactive and every call on it
// does nothing. Callbacks may kill or change any tween, their own included; a failing callback is
// logged and the tween goes on.
//
// Callback order in one step: start (first step after the delay), play, update, step complete
// (end of each loop), complete, kill. Waypoint callbacks run as a path reaches each waypoint
// (index 0 is where the path started, then the given waypoints from 1).
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace Engine {

class Transform;
class RectTransform;
class Sequence;

enum class LoopType {
    Restart,      // each loop starts again from the start value
    Yoyo,         // every second loop runs back to the start
    Incremental,  // each loop continues from the end of the last one
};
enum class PathType { Linear, CatmullRom };

// ---- Settings records --------------------------------------------------------------------------

struct TweenVector3 {
    Vector3 to;
    float duration = 1.0f;  // seconds; a speed in units per second with SetSpeedBased
    Ease ease = DEFAULT_EASE;
    bool local = false;  // Move, Rotate: local (parent) space instead of world space
};
struct TweenVector2 {
    Vector2 to;
    float duration = 1.0f;
    Ease ease = DEFAULT_EASE;
};
struct TweenFloat {
    float to = 0;
    float duration = 1.0f;
    Ease ease = DEFAULT_EASE;
    bool local = false;  // MoveX/Y/Z: local space
};
struct TweenPath {
    std::vector<Vector3> waypoints;  // the path starts where the object is and runs through these
    float duration = 1.0f;           // seconds, or units per second with SetSpeedBased
    PathType type = PathType::Linear;
    int resolution = 10;  // samples per Catmull-Rom segment for even speed; 1..100
    Ease ease = DEFAULT_EASE;
    bool local = false;
};

// A bundle of settings and callbacks applied at once (SetAs); its callbacks replace the tween's.
struct TweenParams {
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;
    std::function<void(int)> onWaypointChange;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    bool unscaled = false;
    bool speedBased = false;
    float delay = 0;  // seconds
};

// ---- Handle ------------------------------------------------------------------------------------

struct TweenId {
    uint32_t index = 0;  // 0: none
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

// A cheap handle: copies name the same tween. It reads inactive once the tween is dead, even if
// the slot was reused.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : m_Id(id) {}

    [[nodiscard]] bool IsActive() const;                           // alive (playing, paused or waiting out its delay)
    [[nodiscard]] bool IsPlaying() const;                          // alive and not paused
    [[nodiscard]] bool IsNested() const;                           // inside a sequence, which then controls it
    [[nodiscard]] float Duration(bool includeLoops = true) const;  // seconds without the delay; -1 endless
    [[nodiscard]] float Elapsed(bool includeLoops = true) const;   // seconds without the delay
    [[nodiscard]] int CompletedLoops() const;
    [[nodiscard]] float TimeScale() const;  // the tween's own speed factor; 1 unless set
    [[nodiscard]] TweenId Id() const { return m_Id; }
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle& o) const { return m_Id == o.m_Id; }

    // Kills without completing (or completes first). A nested tween is left to its sequence.
    void Kill(bool complete = false) const;
    // Jumps to the end (the end of the current loop for endless loops), runs the completion and
    // kills. Without callbacks nothing but the kill callback runs.
    void Complete(bool withCallbacks = true) const;
    void Pause() const;
    void Play() const;
    void Restart() const;  // back to the start values and the delay, playing
    // Moves to `seconds` after the delay (loops included), running the callbacks passed on the way.
    void Goto(float seconds, bool andPlay = false) const;

protected:
    void DoSetEase(Ease ease) const;
    void DoSetEase(EaseFunction ease) const;
    void DoSetEase(const AnimationCurve& curve) const;
    void DoSetLoops(int loops, LoopType type) const;
    void DoSetDelay(float seconds) const;
    void DoSetUpdate(bool unscaled) const;
    void DoSetTimeScale(float scale) const;
    void DoSetSpeedBased(bool speedBased) const;
    void DoSetRelative(bool relative) const;
    void DoSetTarget(const Object* target) const;
    void DoSetAs(const TweenParams& params) const;
    enum class Callback { Start, Play, Pause, Update, StepComplete, Complete, Kill };
    void DoSetCallback(Callback which, std::function<void()> fn) const;
    void DoSetWaypointCallback(std::function<void(int)> fn) const;

    TweenId m_Id;
};

// The fluent setters, returning the handle's own type so chains keep their type.
template <class Self>
class TweenSetters : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease) { return DoSetEase(ease), self(); }
    Self& SetEase(EaseFunction ease) { return DoSetEase(std::move(ease)), self(); }
    Self& SetEase(const AnimationCurve& curve) { return DoSetEase(curve), self(); }  // curve over its key range
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { return DoSetLoops(loops, type), self(); }  // -1 endless
    Self& SetDelay(float seconds) { return DoSetDelay(seconds), self(); }      // before the first loop only
    Self& SetUpdate(bool unscaled) { return DoSetUpdate(unscaled), self(); }   // true: real time, runs at time scale 0
    Self& SetTimeScale(float scale) { return DoSetTimeScale(scale), self(); }  // 0..100, 1 is normal speed
    // The duration is read as a speed (units per second) when the tween starts.
    Self& SetSpeedBased(bool speedBased = true) { return DoSetSpeedBased(speedBased), self(); }
    // The target is an offset from the start value; rotations then turn by exactly that much.
    Self& SetRelative(bool relative = true) { return DoSetRelative(relative), self(); }
    // The object whose destruction kills the tween (creators for transforms set it themselves).
    Self& SetTarget(const Object* target) { return DoSetTarget(target), self(); }
    Self& SetAs(const TweenParams& params) { return DoSetAs(params), self(); }

    // Each setter replaces the callback of its kind.
    Self& OnStart(std::function<void()> fn) { return DoSetCallback(Callback::Start, std::move(fn)), self(); }
    Self& OnPlay(std::function<void()> fn) { return DoSetCallback(Callback::Play, std::move(fn)), self(); }
    Self& OnPause(std::function<void()> fn) { return DoSetCallback(Callback::Pause, std::move(fn)), self(); }
    Self& OnUpdate(std::function<void()> fn) { return DoSetCallback(Callback::Update, std::move(fn)), self(); }
    Self& OnStepComplete(std::function<void()> fn) { return DoSetCallback(Callback::StepComplete, std::move(fn)), self(); }
    Self& OnComplete(std::function<void()> fn) { return DoSetCallback(Callback::Complete, std::move(fn)), self(); }
    Self& OnKill(std::function<void()> fn) { return DoSetCallback(Callback::Kill, std::move(fn)), self(); }
    Self& OnWaypointChange(std::function<void(int)> fn) { return DoSetWaypointCallback(std::move(fn)), self(); }

private:
    // Only Self is made from it (CRTP): a TweenSetters<A> under another class would cast wrongly.
    TweenSetters() = default;
    friend Self;
    Self& self() { return static_cast<Self&>(*this); }
};

// ---- Creators ----------------------------------------------------------------------------------

class Tween : public TweenSetters<Tween> {
public:
    using TweenSetters::TweenSetters;

    // A missing transform gives an error log and an inactive handle.
    static Tween Move(Transform* transform, const TweenVector3& s);  // position (world unless local)
    static Tween MoveX(Transform* transform, const TweenFloat& s);
    static Tween MoveY(Transform* transform, const TweenFloat& s);
    static Tween MoveZ(Transform* transform, const TweenFloat& s);
    static Tween AnchorMove(RectTransform* rect, const TweenVector2& s);  // anchored position
    // Euler degrees; an absolute target is reached the short way round on each axis.
    static Tween Rotate(Transform* transform, const TweenVector3& s);
    static Tween Scale(Transform* transform, const TweenVector3& s);  // local scale
    static Tween Path(Transform* transform, const TweenPath& s);

    // Any property through a getter and a setter (colours, alpha, sizes, scroll positions ...);
    // `target` is the object whose destruction kills the tween. T: float, Vector2, Vector3, Color.
    template <class T>
    static Tween To(std::function<T()> get, std::function<void(T)> set, std::type_identity_t<T> to, float duration,
                    const Object* target = nullptr);
    // A virtual value from `from` to `to`, handed to `onValue` at every step (eased; default ease).
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `callback` once `seconds` have passed (scaled unless ignoreTimeScale); never inside
    // this call, at the earliest in the next frame's tween step.
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale = false);

    // ---- Class-wide ----
    // Pauses every playing tween and returns exactly those, so PlayAll of the result resumes only
    // what this call paused. Tweens that were paused already are not in the list.
    static std::vector<Tween> PauseAll();
    static void PlayAll(const std::vector<Tween>& tweens);
    [[nodiscard]] static int ActiveCount();  // top-level tweens and sequences alive
};

extern template Tween Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float, const Object*);
extern template Tween Tween::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float, const Object*);
extern template Tween Tween::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float, const Object*);
extern template Tween Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float, const Object*);

}  // namespace Engine
