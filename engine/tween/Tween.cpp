/*
 * Turns calls on a tween handle, and the calls that create tweens, into work on the records kept
 * by TweenCore. The handle methods look their id up with FindLive on each call, and give a neutral
 * answer or do nothing when the record is dead. Controls that may run callbacks or kill open a
 * Walk before the lookup, since killed records are freed when the outermost Walk closes. Creators
 * wrap a getter and a setter in a plugin and pass it to Make, which allocates the record; nothing
 * is read or written until the record is first rendered.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/detail/Plugins.h"
#include "engine/tween/detail/TweenCore.h"

namespace Engine {

using namespace TweenDetail;

// ---- Queries and control -----------------------------------------------------------------------

bool TweenHandle::IsActive() const { return FindLive(m_Id) != nullptr; }

// A sequence drives its nested tweens, so a pause anywhere up the parent chain makes the tween
// read as not playing.
bool TweenHandle::IsPlaying() const {
    Core* c = FindLive(m_Id);
    if (!c) return false;
    for (Core* p = c; p; p = p->parent)
        if (p->paused) return false;
    return true;
}

bool TweenHandle::IsNested() const {
    Core* c = FindLive(m_Id);
    return c && c->parent;
}

float TweenHandle::Duration(bool includeLoops) const {
    Core* c = FindLive(m_Id);
    if (!c) return 0;
    if (!includeLoops) return static_cast<float>(c->duration);
    return c->Endless() ? -1.0f : static_cast<float>(c->duration * c->loops);
}

float TweenHandle::Elapsed(bool includeLoops) const {
    Core* c = FindLive(m_Id);
    if (!c) return 0;
    double pos = std::max(0.0, c->elapsed - c->delay);
    if (includeLoops || c->duration <= 0) return static_cast<float>(pos);
    // With delay 1, duration 2 and elapsed 6, pos is 5; the two finished loops take off 4, which
    // leaves 1 second into the third.
    return static_cast<float>(pos - c->completedLoops * c->duration);
}

int TweenHandle::CompletedLoops() const {
    Core* c = FindLive(m_Id);
    return c ? c->completedLoops : 0;
}

float TweenHandle::TimeScale() const {
    Core* c = FindLive(m_Id);
    return c ? c->timeScale : 1.0f;
}

void TweenHandle::Kill(bool complete) const {
    // Killing only marks the record. It is freed once the outermost Walk closes, so c stays valid
    // through the callbacks run below.
    Walk walk;
    Core* c = FindLive(m_Id);
    if (!c || c->parent) return;
    if (complete) TweenDetail::Complete(*c, true);
    else TweenDetail::Kill(*c);
}

void TweenHandle::Complete(bool withCallbacks) const {
    Walk walk;
    if (Core* c = FindLive(m_Id)) TweenDetail::Complete(*c, withCallbacks);
}

void TweenHandle::Pause() const {
    Walk walk;
    Core* c = FindLive(m_Id);
    // A second Pause stops here, so onPause reports only a real change from playing to paused.
    if (!c || c->parent || c->paused) return;
    c->paused = true;
    Invoke(c->onPause);
}

void TweenHandle::Play() const {
    Walk walk;
    Core* c = FindLive(m_Id);
    if (!c || c->parent || !c->paused) return;
    c->paused = false;
    if (c->started) Invoke(c->onPlay);  // the first start reports play itself
}

void TweenHandle::Restart() const {
    Walk walk;
    if (Core* c = FindLive(m_Id)) TweenDetail::Restart(*c);
}

void TweenHandle::Goto(float seconds, bool andPlay) const {
    Walk walk;
    Core* c = FindLive(m_Id);
    if (!c || c->parent) return;
    // Set before rendering, so a callback that runs on the way can still pause or resume the tween
    // and have the last word.
    c->paused = !andPlay;
    // Render counts time from the beginning of the delay: Goto(3) with a delay of 1 renders to 4.
    Render(*c, c->delay + std::max(0.0f, seconds));
    // Render marks completion but leaves the kill to its caller, here as in the frame update.
    if (c->completed && !c->killed) TweenDetail::Kill(*c);
}

// ---- Settings ----------------------------------------------------------------------------------

void TweenHandle::DoSetEase(Ease ease) const {
    if (Core* c = FindLive(m_Id)) {
        c->ease = ease;
        // EaseOf prefers customEase whenever it is set, so the named ease would have no effect
        // without this.
        c->customEase = nullptr;
    }
}
void TweenHandle::DoSetEase(EaseFunction ease) const {
    if (Core* c = FindLive(m_Id)) c->customEase = std::move(ease);
}
void TweenHandle::DoSetEase(const AnimationCurve& curve) const {
    Core* c = FindLive(m_Id);
    if (!c) return;
    float t0 = curve.keys().empty() ? 0 : curve.keys().front().time;
    float t1 = curve.keys().empty() ? 1 : curve.keys().back().time;
    // The curve is captured by value, so the tween does not depend on the caller's object. Keys
    // running from time 2 to 4 map a progress of 0.5 to curve time 3.
    c->customEase = [curve, t0, t1](float t) { return curve.Evaluate(t0 + (t1 - t0) * t); };
}
void TweenHandle::DoSetLoops(int loops, LoopType type) const {
    if (Core* c = FindLive(m_Id)) {
        // Endless is stored as -1 whatever negative number comes in, and 0 becomes one loop.
        c->loops = loops < 0 ? -1 : std::max(loops, 1);
        c->loopType = type;
    }
}
void TweenHandle::DoSetDelay(float seconds) const {
    Core* c = FindLive(m_Id);
    // The delay is counted inside elapsed, so changing it after the start would shift the position
    // within the loops; a late call is ignored.
    if (c && !c->started) c->delay = std::max(0.0f, seconds);
}
void TweenHandle::DoSetUpdate(bool unscaled) const {
    if (Core* c = FindLive(m_Id)) c->unscaled = unscaled;
}
void TweenHandle::DoSetTimeScale(float scale) const {
    if (Core* c = FindLive(m_Id)) c->timeScale = std::clamp(scale, 0.0f, 100.0f);
}
void TweenHandle::DoSetSpeedBased(bool speedBased) const {
    Core* c = FindLive(m_Id);
    // Startup turns the speed into a duration when the tween starts, so the choice is closed from
    // then on. Sequences are refused too.
    if (c && !c->started && !c->isSequence) c->speedBased = speedBased;
}
void TweenHandle::DoSetRelative(bool relative) const {
    Core* c = FindLive(m_Id);
    if (c && !c->started) c->relative = relative;
}
void TweenHandle::DoSetTarget(const Object* target) const {
    if (Core* c = FindLive(m_Id)) {
        c->hasTarget = target != nullptr;
        // A handle is kept instead of the pointer, so a later lookup can tell that the object is
        // gone. A null target switches that lifetime check off.
        c->target = target ? target->Handle() : ObjectHandle{};
    }
}
// Empty callbacks in the bundle clear the tween's own, while the play, pause and kill callbacks,
// time scale, relative flag and target stay as they are. The remaining settings go through their
// setters and keep those rules: on a started tween the loops and ease still change, but the delay
// and speed flag do not.
void TweenHandle::DoSetAs(const TweenParams& p) const {
    Core* c = FindLive(m_Id);
    if (!c) return;
    c->onStart = p.onStart;
    c->onUpdate = p.onUpdate;
    c->onStepComplete = p.onStepComplete;
    c->onComplete = p.onComplete;
    c->onWaypointChange = p.onWaypointChange;
    DoSetLoops(p.loops, p.loopType);
    DoSetEase(p.ease);
    DoSetUpdate(p.unscaled);
    DoSetSpeedBased(p.speedBased);
    DoSetDelay(p.delay);
}
void TweenHandle::DoSetCallback(Callback which, std::function<void()> fn) const {
    Core* c = FindLive(m_Id);
    if (!c) return;
    switch (which) {
        case Callback::Start: c->onStart = std::move(fn); break;
        case Callback::Play: c->onPlay = std::move(fn); break;
        case Callback::Pause: c->onPause = std::move(fn); break;
        case Callback::Update: c->onUpdate = std::move(fn); break;
        case Callback::StepComplete: c->onStepComplete = std::move(fn); break;
        case Callback::Complete: c->onComplete = std::move(fn); break;
        case Callback::Kill: c->onKill = std::move(fn); break;
    }
}
void TweenHandle::DoSetWaypointCallback(std::function<void(int)> fn) const {
    if (Core* c = FindLive(m_Id)) c->onWaypointChange = std::move(fn);
}

// ---- Creators ----------------------------------------------------------------------------------

namespace {
// Shared last step of the creators. A null plugin is allowed and gives a pure timer. The target
// stored here is what Render looks up before each step, which is what guards the raw object
// pointers captured in the creators' getters and setters.
Tween Make(std::unique_ptr<Plugin> plugin, float duration, Ease ease, const Object* target) {
    Core& c = TweenDetail::Create(false);
    c.plugin = std::move(plugin);
    c.duration = std::max(0.0f, duration);
    c.ease = ease;
    if (target) {
        c.hasTarget = true;
        c.target = target->Handle();
    }
    return Tween(c.id);
}

// On failure the creators return a default Tween, whose index 0 never resolves to a record.
bool Present(const void* p, const char* what) {
    if (!p) Log::Error(std::string("Tween: ") + what + " without a target; nothing is tweened");
    return p != nullptr;
}

Tween MoveAxis(Transform* t, const TweenFloat& s, int axis, const char* what) {
    if (!Present(t, what)) return {};
    bool local = s.local;
    auto get = [t, local, axis] {
        Vector3 p = local ? t->localPosition() : t->position();
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    auto set = [t, local, axis](float v) {
        // The whole position is read again at each write and only one axis replaced, so MoveX and
        // MoveY can run together on one transform without undoing each other.
        Vector3 p = local ? t->localPosition() : t->position();
        (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
        local ? t->SetLocalPosition(p) : t->SetPosition(p);
    };
    return Make(MakeValuePlugin<float>(get, set, s.to), s.duration, s.ease, t);
}
}  // namespace

Tween Tween::Move(Transform* t, const TweenVector3& s) {
    if (!Present(t, "Move")) return {};
    bool local = s.local;
    auto get = [t, local] { return local ? t->localPosition() : t->position(); };
    auto set = [t, local](Vector3 v) { local ? t->SetLocalPosition(v) : t->SetPosition(v); };
    return Make(MakeValuePlugin<Vector3>(get, set, s.to), s.duration, s.ease, t);
}

Tween Tween::MoveX(Transform* t, const TweenFloat& s) { return MoveAxis(t, s, 0, "MoveX"); }
Tween Tween::MoveY(Transform* t, const TweenFloat& s) { return MoveAxis(t, s, 1, "MoveY"); }
Tween Tween::MoveZ(Transform* t, const TweenFloat& s) { return MoveAxis(t, s, 2, "MoveZ"); }

Tween Tween::AnchorMove(RectTransform* r, const TweenVector2& s) {
    if (!Present(r, "AnchorMove")) return {};
    auto get = [r] { return r->anchoredPosition(); };
    auto set = [r](Vector2 v) { r->SetAnchoredPosition(v); };
    return Make(MakeValuePlugin<Vector2>(get, set, s.to), s.duration, s.ease, r);
}

Tween Tween::Rotate(Transform* t, const TweenVector3& s) {
    if (!Present(t, "Rotate")) return {};
    bool local = s.local;
    auto get = [t, local] { return local ? t->localEulerAngles() : t->eulerAngles(); };
    auto set = [t, local](Vector3 v) { local ? t->SetLocalEulerAngles(v) : t->SetEulerAngles(v); };
    // The last argument asks for the short way round: from 350 to 10 degrees turns by 20, not by
    // -340.
    return Make(MakeValuePlugin<Vector3>(get, set, s.to, true), s.duration, s.ease, t);
}

Tween Tween::Scale(Transform* t, const TweenVector3& s) {
    if (!Present(t, "Scale")) return {};
    auto get = [t] { return t->localScale(); };
    auto set = [t](Vector3 v) { t->SetLocalScale(v); };
    return Make(MakeValuePlugin<Vector3>(get, set, s.to), s.duration, s.ease, t);
}

Tween Tween::Path(Transform* t, const TweenPath& s) {
    if (!Present(t, "Path")) return {};
    bool local = s.local;
    auto get = [t, local] { return local ? t->localPosition() : t->position(); };
    auto set = [t, local](Vector3 v) { local ? t->SetLocalPosition(v) : t->SetPosition(v); };
    return Make(MakePathPlugin(get, set, s.waypoints, s.type, s.resolution), s.duration, s.ease, t);
}

// The body lives in this source file, so each usable T needs an instantiation below, the matching
// extern declaration in the header, and one of MakeValuePlugin<T>. The type_identity on `to` keeps
// it out of deduction, leaving T to the two functions.
template <class T>
Tween Tween::To(std::function<T()> get, std::function<void(T)> set, std::type_identity_t<T> to, float duration,
                const Object* target) {
    if (!get || !set) {
        Log::Error("Tween: To needs a getter and a setter; nothing is tweened");
        return {};
    }
    return Make(MakeValuePlugin<T>(std::move(get), std::move(set), to), duration, DEFAULT_EASE, target);
}

template Tween Tween::To<float>(std::function<float()>, std::function<void(float)>, float, float, const Object*);
template Tween Tween::To<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>, Vector2, float, const Object*);
template Tween Tween::To<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>, Vector3, float, const Object*);
template Tween Tween::To<Color>(std::function<Color()>, std::function<void(Color)>, Color, float, const Object*);

Tween Tween::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    // The start is fixed, so no getter is needed, and there is no target whose destruction would
    // end the tween.
    return Make(MakeFixedStartPlugin(from, to, std::move(onValue)), duration, DEFAULT_EASE, nullptr);
}

Tween Tween::DelayedCall(float seconds, std::function<void()> callback, bool ignoreTimeScale) {
    // The wait is the duration, not the delay, so running out of it is the completion that fires
    // the callback. Zero seconds completes on the first step.
    Tween t = Make(nullptr, seconds, Ease::Linear, nullptr);
    t.OnComplete(std::move(callback)).SetUpdate(ignoreTimeScale);
    return t;
}

// ---- Class-wide --------------------------------------------------------------------------------

std::vector<Tween> Tween::PauseAll() {
    std::vector<Tween> paused;
    // Held around the whole loop, so records killed by an onPause callback are swept once at the
    // end and not between two tweens.
    Walk walk;
    // Walk every live top-level record through its handle, in the order they were made.
    for (TweenId id : TopLevelIds()) {
        Core* c = FindLive(id);
        // An earlier onPause may have killed, nested or paused this one, so its state is checked
        // again at its turn.
        if (!c || c->parent || c->paused) continue;
        Tween t(id);
        t.Pause();
        paused.push_back(t);
    }
    return paused;
}

void Tween::PlayAll(const std::vector<Tween>& tweens) {
    Walk walk;
    // Play ignores dead, nested and already playing tweens, so a list that has gone stale does no
    // harm.
    for (const Tween& t : tweens) t.Play();
}

int Tween::ActiveCount() {
    int n = 0;
    for (TweenId id : TopLevelIds()) {
        Core* c = FindLive(id);
        // Killed and newly nested tweens keep their place in the order list until the next sweep,
        // so the length of the list alone could count too many.
        if (c && !c->parent) ++n;
    }
    return n;
}

}  // namespace Engine
