/*
 * Keeps the list of live colliders and uses it to answer point, circle and ray queries, report
 * trigger contacts and send pointer events to the collider under the pointer. Register fills the
 * list and, on its first call, hooks CheckTriggers into the fixed phase and RoutePointer into the
 * event system. Queries and the trigger check both start from Live(), which gives them the same
 * order; only the queries then filter through Accepts(). Touching pairs and pointer states last
 * from one call to the next, held as Refs because handlers may destroy colliders in between.
 */
#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Internals.h"
#include "engine/core/TypeCast.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DEvents.h"
#include "engine/render/Camera.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/PointerEvents.h"

namespace Engine::Physics2D {

namespace {

// One touching pair. The handles are copied so that pairs can be matched without relying on the
// Refs still being live. Same() ignores the order, since a collider enabled again between two
// checks gets a newer serial and may change sides.
struct Pair {
    Ref<Collider2D> a, b;  // a became live first
    ObjectHandle ha, hb;
    [[nodiscard]] bool Same(const Pair& o) const { return (ha == o.ha && hb == o.hb) || (ha == o.hb && hb == o.ha); }
};

struct PointerState {
    Ref<Collider2D> over;
    Ref<Collider2D> pressed;
    Vector2 pressPosition{};
    Vector2 lastPosition{};
};

struct State {
    std::vector<Ref<Collider2D>> colliders;  // live colliders, in enable order
    std::vector<Pair> pairs;                 // touching trigger pairs after the last check
    std::map<int, PointerState> pointers;
    bool hitTriggers = true;
};

State& S() {
    static ClassWide<State> s;
    return *s;
}

void RoutePointer(const UI::PointerFallbackEvent& e);

void EnsureHooks() {
    // The static initialiser runs once, so later Register calls do not add the hooks again.
    static bool added = [] {
        Frame::AddHook(Frame::Phase::Fixed, "Physics2D.Triggers", [] { CheckTriggers(); });
        UI::EventSystem::SetFallback(RoutePointer);
        return true;
    }();
    (void)added;
}

// Live colliders in enable order (dead entries dropped).
std::vector<Collider2D*> Live() {
    auto& list = S().colliders;
    // Entries are removed for good, not just skipped: a collider dropped here comes back only
    // through another Register.
    std::erase_if(list, [](const Ref<Collider2D>& r) { return !r || !r->isActiveAndEnabled(); });
    std::vector<Collider2D*> out;
    out.reserve(list.size());
    for (auto& r : list) out.push_back(r.Get());
    std::stable_sort(out.begin(), out.end(), [](auto* x, auto* y) { return x->enableSerial() < y->enableSerial(); });
    return out;
}

bool Accepts(const Collider2D* c, int layerMask) {
    if (c->isTrigger && !S().hitTriggers) return false;
    int layer = c->layer();
    // The range test guards the shift, which is undefined for a negative count or one of 32 and
    // more. Layer 3 passes a mask of 8 because 1 << 3 is 8; ALL_LAYERS passes even a layer outside
    // 0..31.
    return layerMask == ALL_LAYERS || (layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0);
}

// Calls `fn` on every live component of `go` that implements T. Components are collected first, so
// a callback may add or remove components safely.
template <class T, class F>
void Deliver(GameObject* go, F&& fn) {
    if (!go) return;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (TypeCast<T>(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets) {
        // Checked again for each target, since an earlier handler in this loop may have destroyed
        // or disabled it.
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* target = TypeCast<T>(c);
        if (!target) continue;
        try {
            fn(*target);
        } catch (const std::exception& ex) {
            LogUncaught(ex);
        }
    }
}

template <class T, class F>
void DeliverUI(GameObject* go, F&& fn) {
    if (!go) return;
    if (GameObject* handler = UI::ExecuteEvents::GetEventHandler<T>(go)) {
        try {
            UI::ExecuteEvents::Execute<T>(handler, fn);
        } catch (const std::exception& ex) {
            LogUncaught(ex);
        }
    }
}

GameObject* ObjectOf(const Ref<Collider2D>& c) { return c ? c->gameObject() : nullptr; }

// Builds the event data from the state as it stands at the call, so callers update `over` and
// `pressed` first. lastPosition moves only at the end of RoutePointer, so all handlers of one
// event see the same delta: from (100, 50) to (110, 50) it is (10, 0).
UI::PointerEventData MakeData(const UI::PointerFallbackEvent& e, const PointerState& ps) {
    UI::PointerEventData d;
    d.pointerId = e.pointerId;
    d.position = e.position;
    d.delta = e.position - ps.lastPosition;
    d.pressPosition = ps.pressPosition;
    d.m_Current = ObjectOf(ps.over);
    d.m_Enter = ObjectOf(ps.over);
    d.m_Press = ObjectOf(ps.pressed);
    d.m_RawPress = ObjectOf(ps.pressed);
    d.m_PressRaycast = ObjectOf(ps.pressed);
    d.eligibleForClick = ps.pressed && ps.pressed == ps.over;
    return d;
}

void Enter(const UI::PointerFallbackEvent& e, PointerState& ps, Collider2D* c) {
    ps.over = c;
    if (!c) return;
    Deliver<IMouseEnter>(c->gameObject(), [](IMouseEnter& h) { h.OnMouseEnter(); });
    auto d = MakeData(e, ps);
    DeliverUI<UI::IPointerEnterHandler>(c->gameObject(), [&](UI::IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void Exit(const UI::PointerFallbackEvent& e, PointerState& ps) {
    // `over` is cleared before the handlers run, so the data they get no longer names the old
    // collider; the copy is tested again below because OnMouseExit may have destroyed it.
    Ref<Collider2D> old = ps.over;
    ps.over = nullptr;
    if (!old) return;
    Deliver<IMouseExit>(old->gameObject(), [](IMouseExit& h) { h.OnMouseExit(); });
    if (!old) return;
    auto d = MakeData(e, ps);
    DeliverUI<UI::IPointerExitHandler>(old->gameObject(), [&](UI::IPointerExitHandler& h) { h.OnPointerExit(d); });
}

void RoutePointer(const UI::PointerFallbackEvent& e) {
    auto& s = S();
    Camera* cam = Camera::main();
    Collider2D* hit = nullptr;
    if (cam) {
        Vector3 w = cam->ScreenToWorldPoint(Vector3{e.position.x, e.position.y, 0});
        hit = PickAt({w.x, w.y});
    }
    const bool began = e.phase == PointerPhase::Began;
    const bool ended = e.phase == PointerPhase::Ended || e.phase == PointerPhase::Canceled;
    if (began) s.pointers.erase(e.pointerId);
    // std::map does not move its entries, so this reference stays valid when other pointers are
    // added.
    PointerState& ps = s.pointers[e.pointerId];
    if (began) {
        ps.pressPosition = e.position;
        ps.lastPosition = e.position;
    }

    if (ps.over.Get() != hit && !ended) {
        Exit(e, ps);
        Enter(e, ps, hit);
    }
    if (began) {
        if (ps.over) Deliver<IMouseOver>(ObjectOf(ps.over), [](IMouseOver& h) { h.OnMouseOver(); });
        ps.pressed = ps.over;
        if (GameObject* go = ObjectOf(ps.pressed)) {
            Deliver<IMouseDown>(go, [](IMouseDown& h) { h.OnMouseDown(); });
            auto d = MakeData(e, ps);
            DeliverUI<UI::IPointerDownHandler>(go, [&](UI::IPointerDownHandler& h) { h.OnPointerDown(d); });
        }
    } else if (!ended) {
        if (ps.over) Deliver<IMouseOver>(ObjectOf(ps.over), [](IMouseOver& h) { h.OnMouseOver(); });
        // Drags follow the pressed collider even after the pointer has left it. OnMouseDrag comes
        // with each such event, OnDrag only when the data says the pointer moves.
        if (GameObject* go = ObjectOf(ps.pressed)) {
            Deliver<IMouseDrag>(go, [](IMouseDrag& h) { h.OnMouseDrag(); });
            auto d = MakeData(e, ps);
            if (d.IsPointerMoving() && ps.pressed)
                DeliverUI<UI::IDragHandler>(ObjectOf(ps.pressed), [&](UI::IDragHandler& h) { h.OnDrag(d); });
        }
    } else {
        Ref<Collider2D> pressed = ps.pressed;
        // Settled before the first handler runs, while `hit` is fresh. `over` still dates from the
        // previous event, as the switch above is skipped at the end, so `hit` replaces it in the
        // data. Pressed on A and released over B, A gets the up events but no click, and m_Current
        // is B's object.
        const bool asButton = pressed && hit == pressed.Get();
        auto d = MakeData(e, ps);
        d.m_Current = hit ? hit->gameObject() : nullptr;
        d.eligibleForClick = asButton;
        if (GameObject* go = ObjectOf(pressed)) {
            Deliver<IMouseUp>(go, [](IMouseUp& h) { h.OnMouseUp(); });
            // `pressed` is tested before each further delivery because the handler before it may
            // have destroyed the collider.
            if (asButton && pressed) Deliver<IMouseUpAsButton>(go, [](IMouseUpAsButton& h) { h.OnMouseUpAsButton(); });
            if (pressed) DeliverUI<UI::IPointerUpHandler>(go, [&](UI::IPointerUpHandler& h) { h.OnPointerUp(d); });
            if (asButton && pressed)
                DeliverUI<UI::IPointerClickHandler>(go, [&](UI::IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
        // Cleared before Exit, so the exit data carries no press.
        ps.pressed = nullptr;
        Exit(e, ps);
    }
    auto it = s.pointers.find(e.pointerId);
    if (it == s.pointers.end()) return;
    if (ended) {
        s.pointers.erase(it);
    } else {
        it->second.lastPosition = e.position;
    }
}

// Ray against one shape; true with the entry distance along the (unit) direction.
bool RayShape(const Collider2D::WorldShape& s, Vector2 o, Vector2 dir, float maxDist, float& outDist, Vector2& outNormal) {
    if (s.circle) {
        Vector2 m = o - s.centre;
        float c = m.SqrMagnitude() - s.radius * s.radius;
        if (c <= 0) {
            outDist = 0;
            outNormal = -dir;
            return true;
        }
        float b = Vector2::Dot(m, dir);
        if (b > 0) return false;
        float disc = b * b - c;
        if (disc < 0) return false;
        // The smaller root of t² + 2bt + c = 0, the entry point; it needs a unit direction. From
        // (0, 0) along (1, 0) to a circle at (5, 0) with radius 2: b is -5, c is 21, disc is 4, so
        // t is 5 - 2 = 3.
        float t = -b - std::sqrt(disc);
        if (t > maxDist) return false;
        outDist = t;
        outNormal = ((o + dir * t) - s.centre).Normalized();
        return true;
    }
    if (Geometry2D::PolygonContains(s.points, o)) {
        outDist = 0;
        outNormal = -dir;
        return true;
    }
    bool found = false;
    float best = maxDist;
    const size_t n = s.points.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = s.points[i], b = s.points[(i + 1) % n];
        Vector2 e = b - a;
        float denom = dir.x * e.y - dir.y * e.x;
        if (std::fabs(denom) < 1e-9f) continue;
        Vector2 ao = a - o;
        // Solves o + dir * t = a + e * u. From (0, 0) along (1, 0) against the edge (3, -1)-(3,
        // 1), denom is 2, t is 6 / 2 = 3 and u is 1 / 2. Lowering `best` with each hit leaves the
        // nearest edge.
        float t = (ao.x * e.y - ao.y * e.x) / denom;
        float u = (ao.x * dir.y - ao.y * dir.x) / denom;
        if (t >= 0 && t <= best && u >= 0 && u <= 1) {
            best = t;
            found = true;
            Vector2 nrm = Vector2{e.y, -e.x}.Normalized();
            // The outline may wind either way, so the normal is flipped to face against the ray.
            outNormal = Vector2::Dot(nrm, dir) > 0 ? -nrm : nrm;
        }
    }
    if (found) outDist = best;
    return found;
}

}  // namespace

bool queriesHitTriggers() { return S().hitTriggers; }
void SetQueriesHitTriggers(bool hit) { S().hitTriggers = hit; }

void Register(Collider2D* c) {
    EnsureHooks();
    S().colliders.emplace_back(c);
}

void Unregister(Collider2D* c) {
    // The stored trigger pairs are left alone, so the next CheckTriggers finds the pair gone and
    // reports its exit.
    std::erase_if(S().colliders, [c](const Ref<Collider2D>& r) { return !r || r.Get() == c; });
}

std::vector<Collider2D*> OverlapPointAll(Vector2 p, int layerMask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Live())
        if (Accepts(c, layerMask) && c->OverlapPoint(p)) out.push_back(c);
    return out;
}

Collider2D* OverlapPoint(Vector2 p, int layerMask) {
    auto all = OverlapPointAll(p, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, int layerMask) {
    Collider2D::WorldShape probe;
    probe.circle = true;
    probe.centre = centre;
    probe.radius = radius;
    std::vector<Collider2D*> out;
    for (Collider2D* c : Live())
        if (Accepts(c, layerMask) && Geometry2D::ShapesOverlap(probe, c->GetWorldShape())) out.push_back(c);
    return out;
}

std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    Vector2 dir = direction.Normalized();
    if (distance <= 0 || dir.SqrMagnitude() == 0) {
        for (Collider2D* c : OverlapPointAll(origin, layerMask)) hits.push_back({c, origin, -dir, 0, 0});
        return hits;
    }
    for (Collider2D* c : Live()) {
        if (!Accepts(c, layerMask)) continue;
        float t = 0;
        Vector2 n{};
        // A hit at 3 on a ray of length 10 has fraction 0.3; on an endless ray, the default, the
        // fraction is 0.
        if (RayShape(c->GetWorldShape(), origin, dir, distance, t, n))
            hits.push_back({c, origin + dir * t, n, t, std::isinf(distance) ? 0.0f : t / distance});
    }
    // The stable sort keeps enable order among equal distances, so with several colliders around
    // the origin Raycast returns the one enabled first.
    std::stable_sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto all = RaycastAll(origin, direction, distance, layerMask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

// Goes through OverlapPointAll, so SetQueriesHitTriggers(false) also hides trigger colliders from
// the pointer.
Collider2D* PickAt(Vector2 p) {
    Collider2D* best = nullptr;
    for (Collider2D* c : OverlapPointAll(p)) {
        // Later in enable order wins ties, so the newest of stacked colliders is on top.
        if (!best || c->transform()->position().z <= best->transform()->position().z) best = c;
    }
    return best;
}

void CheckTriggers() {
    auto& s = S();
    std::vector<Collider2D*> live = Live();
    std::vector<Pair> now;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            Collider2D* a = live[i];
            Collider2D* b = live[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            if (a->gameObject() == b->gameObject()) continue;
            if (a->Overlaps(*b)) now.push_back({a, b, a->Handle(), b->Handle()});
        }
    // The new pairs are stored before any handler runs, and the loops below use local copies. A
    // handler that calls CheckTriggers again therefore compares against this check's result and
    // cannot disturb the loops.
    std::vector<Pair> before = std::move(s.pairs);
    s.pairs = now;

    for (const Pair& p : before) {
        if (std::any_of(now.begin(), now.end(), [&](const Pair& q) { return q.Same(p); })) continue;
        // Each side is tested alone: a pair may have ended because one collider was destroyed, and
        // the other still gets its exit.
        if (p.a) Deliver<ITriggerExit2D>(p.a->gameObject(), [&](ITriggerExit2D& h) { h.OnTriggerExit2D(p.b.Get()); });
        if (p.b) Deliver<ITriggerExit2D>(p.b->gameObject(), [&](ITriggerExit2D& h) { h.OnTriggerExit2D(p.a.Get()); });
    }
    for (const Pair& p : now) {
        const bool isNew = std::none_of(before.begin(), before.end(), [&](const Pair& q) { return q.Same(p); });
        if (isNew) {
            if (p.a && p.b)
                Deliver<ITriggerEnter2D>(p.a->gameObject(), [&](ITriggerEnter2D& h) { h.OnTriggerEnter2D(p.b.Get()); });
            // Both sides are tested again, as the first delivery may have destroyed either one.
            if (p.a && p.b)
                Deliver<ITriggerEnter2D>(p.b->gameObject(), [&](ITriggerEnter2D& h) { h.OnTriggerEnter2D(p.a.Get()); });
        } else {
            if (p.a && p.b) Deliver<ITriggerStay2D>(p.a->gameObject(), [&](ITriggerStay2D& h) { h.OnTriggerStay2D(p.b.Get()); });
            if (p.a && p.b) Deliver<ITriggerStay2D>(p.b->gameObject(), [&](ITriggerStay2D& h) { h.OnTriggerStay2D(p.a.Get()); });
        }
    }
}

}  // namespace Engine::Physics2D
