/*
 * Implements the gesture steps: each one picks a finger clip in DefineAnimation and builds the
 * tween that times it in CreateTweens. Steps that stay in place use a plain value tween as a
 * timer, Drag and the interval Swipe move the finger's transform, and DragNDrop joins a press, a
 * path and a release in one sequence. The tween is kept in _tween, so that Kill can end it
 * whatever its kind. Complete kills first and then runs the completion callbacks, which is how a
 * tutorial moves on to the next step.
 */
#include "shell/playkit/finger/GestureSteps.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "shell/playkit/finger/FingerUtils.h"

using Zelq_Tutorials::Finger;
using Zelq_Tutorials::FingerAnimations;
using Zelq_Tutorials::FingerUtils;

namespace Zelq_Tutorials {
// The result is appended to "Swipe_" and "Point_" to form clip names, so the spelling must match
// the finger skeleton's.
const char* ToName(Directions d) {
    switch (d) {
        case Directions::Up: return "Up";
        case Directions::Down: return "Down";
        case Directions::Left: return "Left";
        case Directions::Right: return "Right";
    }
    // Reached only by a value outside the enum, for instance one cast from an int.
    return "Up";
}
}  // namespace Zelq_Tutorials

namespace {
Engine::Vector3 PositionOf(Engine::Transform* t) {
    // Throws here, while the step is being constructed, so a missing transform shows up where the
    // step is made and not when it plays.
    if (!t) throw Engine::NullReferenceException("a gesture step needs its position's transform");
    return t->position();
}
std::vector<Engine::Vector3> PositionsOf(const std::vector<Engine::Transform*>& ts) {
    std::vector<Engine::Vector3> out;
    // One null entry throws and the whole list is given up; an empty list gives an empty result.
    for (auto* t : ts) out.push_back(PositionOf(t));
    return out;
}
// What most steps do on Pause: freeze the finger's animation and let the tween run on.
void Freeze(Finger* f) {
    if (f) f->Pause();
}
}  // namespace

// The shared Kill/Pause/Complete of the value-tween steps.
#define ZELQ_VALUE_STEP_CONTROLS(Step)          \
    void Step::Kill() { KillTween(); }          \
    void Step::Pause() { Freeze(GetFinger()); } \
    void Step::Complete() {                     \
        Kill();                                 \
        StartCallbacks(_onCompleteCallbacks);   \
    }

// ---- Tap ---------------------------------------------------------------------------------------

Tap::Tap(Engine::Vector3 p, bool scaleWhileTap) : m_TapPosition(p), m_ScaleWhileTap(scaleWhileTap) { _isParentAvaliable = true; }
Tap::Tap(Engine::Transform* p, bool scaleWhileTap) : Tap(PositionOf(p), scaleWhileTap) {}
// Kill comes before the callbacks in Complete, so the old tween no longer drives the finger when a
// callback starts the next step. Pause only freezes the clip: the timer keeps running, so a paused
// step can still reach its end.
ZELQ_VALUE_STEP_CONTROLS(Tap)
void Tap::DefineAnimation() {
    GetFinger()->SetAnimation(m_ScaleWhileTap ? FingerAnimations::Tap_Scaling : FingerAnimations::Tap, FingerAnimations::None,
                              true);
}
void Tap::CreateTweens() {
    PlaceFinger(m_TapPosition);
    // The tween lasts as long as the clip, so one loop of the step matches one pass of the
    // animation. The false means that the step's unscaled time setting is not applied; steps that
    // pass true honour it.
    StartValueTween(FingerUtils::TAP_ANIM_LENGTH, false);
}

// ---- DoubleTap ---------------------------------------------------------------------------------

DoubleTap::DoubleTap(Engine::Vector3 p, bool s) : m_TapPosition(p), m_ScaleWhileTap(s) {}
DoubleTap::DoubleTap(Engine::Transform* p, bool s) : DoubleTap(PositionOf(p), s) {}
// Hides the base's SetParent for callers that hold a DoubleTap. It registers the follow action
// directly, because this step does not set _isParentAvaliable.
DoubleTap& DoubleTap::SetParent(Engine::Transform* p) {
    m_Parent = p;
    _onUpdateCallbacks.push_back(FollowAction(p));
    return *this;
}
ZELQ_VALUE_STEP_CONTROLS(DoubleTap)
void DoubleTap::DefineAnimation() { GetFinger()->SetAnimation(FingerAnimations::Double_Tap, FingerAnimations::None, true); }
void DoubleTap::CreateTweens() {
    PlaceFinger(m_TapPosition);
    StartValueTween(FingerUtils::DOUBLE_TAP_ANIM_LENGTH, false);
}

// ---- TapNHold ----------------------------------------------------------------------------------

TapNHold::TapNHold(Engine::Vector3 p, float duration) : m_TapPosition(p) {
    // _duration belongs to the base class, so it cannot be set in the initializer list.
    _duration = duration;
    _isParentAvaliable = true;
    // Each new loop presses the finger down again.
    _onStepCompleteCallbacks.push_back([this] {
        if (Finger* f = GetFinger()) f->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, true);
    });
}
TapNHold::TapNHold(Engine::Transform* p, float duration) : TapNHold(PositionOf(p), duration) {}
ZELQ_VALUE_STEP_CONTROLS(TapNHold)
void TapNHold::DefineAnimation() { GetFinger()->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, true); }
void TapNHold::CreateTweens() {
    PlaceFinger(m_TapPosition);
    // Only negative values become 1000 s; zero stays zero. The result is written back to
    // _duration, so later plays see 1000 and not the negative value.
    if (_duration < 0) _duration = FingerUtils::INFINITY_LENGTH;
    Engine::Log::Message(fmt::format("{}", _duration));
    StartValueTween(_duration, true);
}

// ---- Drag --------------------------------------------------------------------------------------

Drag::Drag(std::vector<Engine::Vector3> positions, float duration, Engine::PathType pathType)
    : m_DragPositions(std::move(positions)), m_Type(pathType) {
    _duration = duration;
}
Drag::Drag(const std::vector<Engine::Transform*>& positions, float duration, Engine::PathType pathType)
    : Drag(PositionsOf(positions), duration, pathType) {}
Drag::Drag(Engine::Vector3 a, Engine::Vector3 b, float duration, Engine::PathType pathType)
    : Drag(std::vector<Engine::Vector3>{a, b}, duration, pathType) {}
ZELQ_VALUE_STEP_CONTROLS(Drag)
void Drag::DefineAnimation() { GetFinger()->SetAnimation(FingerAnimations::Tap_Down_Idle, FingerAnimations::None, true); }
void Drag::CreateTweens() {
    // Without a first point there is nowhere to place the finger, so no tween is made.
    if (m_DragPositions.empty()) return;
    // The finger is put on the first point before the path is built, so the drag starts there and
    // not where the last gesture left the finger.
    PlaceFinger(m_DragPositions.front());
    KillTween();
    Finger* f = GetFinger();
    if (!f) return;
    Engine::Tween t = Engine::Tween::Path(
        f->SelfTransform(), {.waypoints = m_DragPositions, .duration = _duration, .type = m_Type, .resolution = 10});
    // Applies the step's common tween settings in one go, where DragNDrop has to attach its own to
    // each part.
    t.SetAs(tParams());
    _tween = t;
}

// ---- DragNDrop ---------------------------------------------------------------------------------

void DragNDrop::Construct() {
    // Each new loop presses the finger down again.
    _onStepCompleteCallbacks.push_back([this] {
        // The finger is looked up when the callback runs, not captured, because no finger needs to
        // be assigned yet when the step is constructed.
        if (Finger* f = GetFinger()) f->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, false);
    });
}
DragNDrop::DragNDrop(std::vector<Engine::Vector3> points, float duration, Engine::PathType t)
    : m_WayPoints(std::move(points)), m_Type(t) {
    _duration = duration;
    Construct();
}
DragNDrop::DragNDrop(const std::vector<Engine::Transform*>& transforms, float duration, Engine::PathType t)
    : DragNDrop(PositionsOf(transforms), duration, t) {}
DragNDrop::DragNDrop(Engine::Transform* a, Engine::Transform* b, float duration, Engine::PathType t)
    : DragNDrop(std::vector<Engine::Vector3>{PositionOf(a), PositionOf(b)}, duration, t) {}
DragNDrop::DragNDrop(Engine::Vector3 a, Engine::Vector3 b, float duration)
    : DragNDrop(std::vector<Engine::Vector3>{a, b}, duration, Engine::PathType::CatmullRom) {}
void DragNDrop::Kill() { KillTween(); }
void DragNDrop::Pause() {
    // Unlike the timer steps, this one pauses the tween too; with only the clip frozen, the finger
    // would go on sliding along the path.
    if (_tween.IsActive()) _tween.Pause();
    Freeze(GetFinger());
}
void DragNDrop::Complete() {
    Kill();
    StartCallbacks(_onCompleteCallbacks);
}
void DragNDrop::DefineAnimation() {
    GetFinger()->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, false);
}
void DragNDrop::CreateTweens() {
    if (m_WayPoints.empty()) return;
    PlaceFinger(m_WayPoints.front());
    Kill();
    Finger* f = GetFinger();
    if (!f) return;
    // The path's completion callback holds this reference and checks it before use, since the
    // finger may be gone by then. The other callbacks capture the step itself, so the sequence
    // must not outlive the step.
    Engine::Ref<Finger> finger(f);
    // A timer with an empty setter: it holds the finger still for the length of the press clip, so
    // the path starts only once the finger is down. If FingerUtils::Init has not run, the length
    // is 0 and there is no wait.
    auto press = Engine::Tween::Value(0, 1, FingerUtils::TAP_DOWN_ANIM_LENGTH, [](float) {})
                     .SetUpdate(false)
                     .OnUpdate([this] { StartCallbacks(_onUpdateCallbacks); })
                     .OnStart([this] { StartCallbacks(_onStartCallbacks); });
    auto path =
        Engine::Tween::Path(f->SelfTransform(),
                            {.waypoints = m_WayPoints, .duration = _duration, .type = m_Type, .resolution = 10, .ease = _ease})
            .OnStart([this] { StartCallbacks(_onStartCallbacks); })
            .OnPause([this] { StartCallbacks(_onPauseCallbacks); })
            .OnUpdate([this] { StartCallbacks(_onUpdateCallbacks); })
            .SetSpeedBased(_speedBased)
            .SetUpdate(_unscaledTime)
            .OnComplete([finger] {
                // The lift clip starts when the path ends, and the release timer that follows
                // gives it time to play before the loop or the step ends.
                if (Finger* g = finger.Get()) g->SetAnimation(FingerAnimations::Tap_Up, FingerAnimations::Idle, false);
            })
            .OnWaypointChange([this](int) { StartCallbacks(_onWaypointChangeCallbacks); });
    // The update callbacks are attached to all three parts, so they keep running while the finger
    // is pressing or lifting, not just while it moves.
    auto release = Engine::Tween::Value(0, 1, FingerUtils::TAP_UP_ANIM_LENGTH, [](float) {}).SetUpdate(false).OnUpdate([this] {
        StartCallbacks(_onUpdateCallbacks);
    });
    auto seq = Engine::Sequence::Create();
    // The order sets the timing: a press of 0.2 s, a path of 1 s and a release of 0.3 s make a
    // loop of 1.5 s. Loops and delay are set on the sequence, so each loop repeats the whole
    // gesture and not the path alone.
    seq.Append(press).Append(path).Append(release);
    seq.SetTarget(f->gameObject())
        .OnStepComplete([this] { StartCallbacks(_onStepCompleteCallbacks); })
        .SetLoops(_loops, _loopType)
        .SetDelay(_delay)
        .OnComplete([this] { StartCallbacks(_onCompleteCallbacks); });
    _tween = seq;
}

// ---- Swipe -------------------------------------------------------------------------------------

Swipe::Swipe(Engine::Vector3 p, Zelq_Tutorials::Directions d, float angle)
    : m_Angle(angle), _position(p), m_Direction(d), m_SwipeType(SwipeType::Position) {
    _isParentAvaliable = true;
}
Swipe::Swipe(Engine::Transform* p, Zelq_Tutorials::Directions d, float angle) : Swipe(PositionOf(p), d, angle) {}
Swipe::Swipe(Engine::Vector3 start, Engine::Vector3 end)
    : _startPosition(start), _endPosition(end), m_SwipeType(SwipeType::Interval) {}
Swipe::Swipe(Engine::Transform* start, Engine::Transform* end) : Swipe(PositionOf(start), PositionOf(end)) {}
void Swipe::Kill() {
    // Swipes may turn the finger, so ending one sets it upright again; otherwise the next step on
    // the same finger would inherit the angle.
    if (Finger* f = GetFinger()) f->SetEulerAngle(0, 0, 0);
    KillTween();
}
void Swipe::Pause() {
    if (_tween.IsActive()) _tween.Pause();
    Freeze(GetFinger());
}
void Swipe::Complete() {
    Kill();
    StartCallbacks(_onCompleteCallbacks);
}
void Swipe::DefineAnimation() {
    if (m_SwipeType == SwipeType::Position) {
        // Directions::Left gives "Swipe_Left". The interval form below only stores its choice in
        // m_SwipeAnimation, and CreateTweens starts the clip.
        GetFinger()->SetAnimation(std::string("Swipe_") + Zelq_Tutorials::ToName(m_Direction), "", true);
        return;
    }
    const float dx = std::fabs(_startPosition.x - _endPosition.x);
    const float dy = std::fabs(_startPosition.y - _endPosition.y);
    // The longer axis wins. From (0, 0) to (3, -4), dx is 3 and dy is 4, and the start is higher,
    // so the clip is Swipe_Down_Stationary. A tie counts as horizontal: (2, 2) to (0, 0) gives
    // Swipe_Left_Stationary, and equal points give Swipe_Right_Stationary.
    if (dy > dx)
        m_SwipeAnimation =
            _startPosition.y > _endPosition.y ? FingerAnimations::Swipe_Down_Stationary : FingerAnimations::Swipe_Up_Stationary;
    else
        m_SwipeAnimation = _startPosition.x > _endPosition.x ? FingerAnimations::Swipe_Left_Stationary
                                                             : FingerAnimations::Swipe_Right_Stationary;
}
void Swipe::CreateTweens() {
    PlaceFinger(_position);
    Kill();
    Finger* f = GetFinger();
    if (!f) return;
    // Must come after Kill, which resets the rotation to zero. Interval swipes keep the default
    // angle of 0.
    f->SetEulerAngle(0, 0, m_Angle);
    if (m_SwipeType == SwipeType::Interval) {
        DefineAnimation();
        f->SetAnimation(m_SwipeAnimation, FingerAnimations::None, true);
        // Replaces the placement made at the top, since an interval swipe never sets _position and
        // it stays at the origin.
        PlaceFinger(_startPosition);
        Engine::Tween t =
            Engine::Tween::Move(f->SelfTransform(), {.to = _endPosition, .duration = FingerUtils::SWIPE_ANIM_LEENGTH});
        t.SetAs(tParams());
        _tween = t;
        return;
    }
    StartValueTween(FingerUtils::SWIPE_ANIM_LEENGTH, false);
}

// ---- Circle, Twist, Wipe, Zoom, Point ----------------------------------------------------------

Circle::Circle(Engine::Vector3 p, RotationType d) : m_Position(p), m_Direction(d) {}
Circle::Circle(Engine::Transform* p, RotationType d) : Circle(PositionOf(p), d) {}
ZELQ_VALUE_STEP_CONTROLS(Circle)
void Circle::DefineAnimation() {
    GetFinger()->SetAnimation(
        m_Direction == RotationType::ClockWise ? FingerAnimations::Circle_ClockWise : FingerAnimations::Circle_CounterClockWise,
        FingerAnimations::None, true);
}
void Circle::CreateTweens() {
    PlaceFinger(m_Position);
    StartValueTween(FingerUtils::CIRCLE_ANIM_LENGTH, false);
}

Twist::Twist(Engine::Vector3 p, RotationType r) : m_TwistPosition(p), m_RotationType(r) {}
Twist::Twist(Engine::Transform* p, RotationType r) : Twist(PositionOf(p), r) {}
Twist& Twist::SetParent(Engine::Transform* p) {
    // The finger is reparented only if the step already has one, and true keeps its world
    // position. The follow action is registered either way, so the finger tracks the parent during
    // updates.
    if (Finger* f = GetFinger()) f->SelfTransform()->SetParent(p, true);
    _parent = p;
    _onUpdateCallbacks.push_back(FollowAction(p));
    return *this;
}
ZELQ_VALUE_STEP_CONTROLS(Twist)
void Twist::DefineAnimation() {
    // The skeleton names the counter-clockwise twist "Twist_AntiClockWise".
    GetFinger()->SetAnimation(
        m_RotationType == RotationType::ClockWise ? FingerAnimations::Twist_ClockWise : FingerAnimations::Twist_AntiClockWise,
        FingerAnimations::None, true);
}
void Twist::CreateTweens() {
    PlaceFinger(m_TwistPosition);
    StartValueTween(FingerUtils::TWIST_ANIM_LENGTH, true);
}

Wipe::Wipe(Engine::Vector3 p) : m_CleanPosition(p) { _isParentAvaliable = true; }
Wipe::Wipe(Engine::Transform* p) : Wipe(PositionOf(p)) {}
ZELQ_VALUE_STEP_CONTROLS(Wipe)
void Wipe::DefineAnimation() { GetFinger()->SetAnimation(FingerAnimations::Wipe, FingerAnimations::None, true); }
void Wipe::CreateTweens() {
    PlaceFinger(m_CleanPosition);
    StartValueTween(FingerUtils::WIPE_ANIM_LENGTH, true);
}

Zoom::Zoom(Engine::Vector3 p, ZoomType z) : m_TapPosition(p), m_Type(z) {}
Zoom::Zoom(Engine::Transform* p, ZoomType z) : Zoom(PositionOf(p), z) {}
Zoom& Zoom::SetParent(Engine::Transform* p) {
    // No follow action is added: the finger moves with the parent only through the transform
    // hierarchy, and without a finger the call does nothing.
    if (Finger* f = GetFinger()) f->SelfTransform()->SetParent(p, true);
    return *this;
}
ZELQ_VALUE_STEP_CONTROLS(Zoom)
void Zoom::DefineAnimation() {
    GetFinger()->SetAnimation(m_Type == ZoomType::In ? FingerAnimations::Zoom_In : FingerAnimations::Zoom_Out,
                              FingerAnimations::None, true);
}
void Zoom::CreateTweens() {
    // CreateTweens can run more than once on the same step. The flag keeps the logging callback
    // single; without it, a second run would make every loop log twice.
    if (!m_LogAdded) {
        m_LogAdded = true;
        _onStepCompleteCallbacks.push_back([] { Engine::Log::Message("Step Complete"); });
    }
    PlaceFinger(m_TapPosition);
    StartValueTween(FingerUtils::ZOOM_ANIM_LENGTH, true);
}

namespace FingerTutor::Primitive {
Point::Point(Engine::Vector3 p, Zelq_Tutorials::Directions d, float angle) : m_PointPosition(p), m_Direction(d), m_Angle(angle) {
    _isParentAvaliable = true;
}
Point::Point(Engine::Transform* p, Zelq_Tutorials::Directions d, float angle) : Point(PositionOf(p), d, angle) {}
ZELQ_VALUE_STEP_CONTROLS(Point)
void Point::DefineAnimation() {
    // Directions::Right gives "Point_Right". The clip is named by string here, so a name the
    // skeleton lacks shows up only at run time.
    GetFinger()->SetAnimation(std::string("Point_") + Zelq_Tutorials::ToName(m_Direction), "", true);
}
void Point::CreateTweens() {
    // The angle turns the finger on top of the direction already drawn in the clip, so 0 shows the
    // clip as it is.
    if (Finger* f = GetFinger()) f->SetEulerAngle(0, 0, m_Angle);
    PlaceFinger(m_PointPosition);
    StartValueTween(FingerUtils::POINT_ANIM_LENGTH, false);
}
}  // namespace FingerTutor::Primitive

#undef ZELQ_VALUE_STEP_CONTROLS
