/*
 * Turns the frame's touches into interface events. Process runs in the input phase: it updates the
 * canvases, hit-tests each touch and keeps one PointerState per finger from press to release. The
 * press decides the route for the whole gesture, either to the fallback handler or through
 * ProcessPress and ProcessDrag to components. Those steps find their target with FindHandler,
 * which climbs the parents, and deliver through ExecuteImpl. Handlers may destroy objects or
 * change the selection, so targets are held as Refs and read again after calls.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/detail/Internals.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {
namespace {
struct PointerState {
    PointerEventData data;
    bool toFallback = false;  // the press began off the interface
};
// Systems are kept in the order they were enabled, and the front one is current. Pointers are
// keyed by finger id.
struct State {
    std::vector<Ref<EventSystem>> systems;
    std::map<int, PointerState> pointers;
};
State& S() {
    static ClassWide<State> s;
    return *s;
}
PointerFallback& Fallback() {
    static PointerFallback f;  // outlives resets, like a frame hook
    return f;
}

// Enter and exit are sent to every object between the old and new target and their common ancestor.
void HandleExitAndEnter(PointerEventData& data, GameObject* newEnter) {
    GameObject* old = data.pointerEnter();
    if (old == newEnter) return;
    // With no new target there is no common ancestor to stop at, so the whole chain up to the root
    // hears exit.
    if (!newEnter) {
        for (GameObject* g = old; g; g = g->parentObject())
            ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
        data.m_Enter = nullptr;
        return;
    }
    // Objects that contain both targets hear nothing. Moving from button A to button B in one
    // panel makes the panel common: A exits and B enters. Moving from a parent to its child makes
    // the parent common, so nothing exits and only the child enters.
    GameObject* common = nullptr;
    for (GameObject* a = old; a && !common; a = a->parentObject())
        for (GameObject* b = newEnter; b; b = b->parentObject())
            if (a == b) {
                common = a;
                break;
            }
    for (GameObject* g = old; g && g != common; g = g->parentObject())
        ExecuteEvents::Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
    data.m_Enter = newEnter;
    // Collected before any handler runs, so a handler that reparents objects cannot change who
    // hears enter.
    std::vector<GameObject*> chain;
    for (GameObject* g = newEnter; g && g != common; g = g->parentObject()) chain.push_back(g);
    for (GameObject* g : chain)
        ExecuteEvents::Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

// Compares squares to avoid a root. With a threshold of 10, a move from (0,0) to (6,8) gives 36 +
// 64 = 100, which is enough to start.
bool ShouldStartDrag(Vector2 press, Vector2 current, float threshold, bool useThreshold) {
    if (!useThreshold) return true;
    return (press - current).SqrMagnitude() >= threshold * threshold;
}

void ProcessPress(PointerEventData& data, GameObject* over, bool pressed, bool released, EventSystem* es) {
    if (pressed) {
        data.eligibleForClick = true;
        data.delta = {};
        data.dragging = false;
        // Reset before OnInitializePotentialDrag runs below, so a handler there can clear it to
        // start the drag on the first movement.
        data.useDragThreshold = true;
        data.pressPosition = data.position;
        data.m_PressRaycast = over;
        // A press elsewhere drops the selection, unless it lands on the selected object.
        if (es) {
            // This only clears the old selection; selecting the pressed object is left to its
            // handlers.
            GameObject* selectHandler = ExecuteEvents::GetEventHandler<ISelectHandler>(over);
            if (selectHandler != es->currentSelectedGameObject()) es->SetSelectedGameObject(nullptr);
        }
        HandleExitAndEnter(data, over);
        GameObject* newPressed = ExecuteEvents::GetEventHandler<IPointerDownHandler>(over);
        if (newPressed) {
            GameObject* target = newPressed;
            ExecuteEvents::Execute<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
        } else {
            // Without a down handler the click handler becomes the pressed object, so a component
            // that implements only click can still be clicked on release.
            newPressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        }
        float now = Time::unscaledTime();
        if (newPressed && newPressed == data.pointerPress() && now - data.clickTime < 0.3f) ++data.clickCount;
        else data.clickCount = 1;
        data.clickTime = now;
        data.m_Press = newPressed;
        data.m_RawPress = over;
        data.m_Drag = ExecuteEvents::GetEventHandler<IDragHandler>(over);
        if (GameObject* drag = data.pointerDrag())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    }
    if (released) {
        if (GameObject* press = data.pointerPress())
            ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
        // Read again because OnPointerUp may have destroyed the object. A click needs the pressed
        // object to be the click handler found under the release point: if a child took the press
        // and only its parent handles clicks, there is no click.
        GameObject* press = data.pointerPress();
        if (press && press == clickHandler && data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        } else if (data.pointerDrag() && data.dragging) {
            if (GameObject* drop = ExecuteEvents::GetEventHandler<IDropHandler>(over))
                ExecuteEvents::Execute<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(data); });
        }
        data.eligibleForClick = false;
        data.m_Press = nullptr;
        data.m_RawPress = nullptr;
        // End-drag comes after drop, and `dragging` is still true while OnEndDrag runs.
        if (GameObject* drag = data.pointerDrag(); drag && data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        data.dragging = false;
        data.m_Drag = nullptr;
        HandleExitAndEnter(data, nullptr);
    }
}

// Sends drag events only on frames with movement. The press frame has zero delta, so a drag starts
// on a later frame at the earliest. The threshold is measured from the press position, so slow
// movement adds up.
void ProcessDrag(PointerEventData& data, float threshold) {
    GameObject* drag = data.pointerDrag();
    if (!drag || !data.IsPointerMoving()) return;
    if (!data.dragging && ShouldStartDrag(data.pressPosition, data.position, threshold, data.useDragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        data.dragging = true;
    }
    if (!data.dragging) return;
    // A drag takes the press: the pressed object hears "up" and will not be clicked.
    if (GameObject* press = data.pointerPress(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        data.eligibleForClick = false;
        data.m_Press = nullptr;
        data.m_RawPress = nullptr;
    }
    // The drag object is read again, as the begin-drag or up handler may have destroyed it.
    if ((drag = data.pointerDrag())) ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}
}  // namespace

// ---- ExecuteEvents -----------------------------------------------------------------------------

bool ExecuteEvents::ExecuteImpl(GameObject* go, const std::function<bool(Component*)>& fn) {
    if (!go || !go->activeInHierarchy()) return false;
    // If a handler destroys the object, this reads null and the remaining components are skipped.
    Ref<GameObject> keep = go;
    // A handler may add or remove components; call the ones present now, while still live.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components()) targets.emplace_back(c.get());
    bool any = false;
    for (auto& r : targets) {
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled() || !keep) continue;
        try {
            any |= fn(c);
        } catch (const std::exception& e) {
            // A handler that throws still counts as having handled the event, and the other
            // components are still called.
            any = true;
            LogUncaught(e);
        }
    }
    return any;
}

GameObject* ExecuteEvents::FindHandler(GameObject* go, const std::function<bool(Component*)>& has) {
    for (GameObject* g = go; g; g = g->parentObject()) {
        // An inactive object or a disabled component does not end the search; it goes on with the
        // parent.
        if (!g->activeInHierarchy()) continue;
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && has(c.get())) return g;
    }
    return nullptr;
}

// ---- EventSystem -------------------------------------------------------------------------------

EventSystem* EventSystem::current() {
    auto& list = S().systems;
    std::erase_if(list, [](const Ref<EventSystem>& r) { return !r; });
    return list.empty() ? nullptr : list.front().Get();
}

void EventSystem::OnEnable() {
    S().systems.push_back(this);
    EnsureFrameHooks();
}

void EventSystem::OnDisable() {
    std::erase_if(S().systems, [this](const Ref<EventSystem>& r) { return !r || r.Get() == this; });
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = m_Selected.Get();
    if (old == go) return;
    // Set before the handlers run, so they see the new selection. If OnDeselect selects something
    // else, the check below keeps the superseded object from hearing OnSelect.
    m_Selected = go;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go && m_Selected.Get() == go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

// False for unknown ids, and for a press that began off the interface even if the finger now lies
// over an element.
bool EventSystem::IsPointerOverGameObject(int pointerId) {
    auto& p = S().pointers;
    auto it = p.find(pointerId);
    return it != p.end() && !it->second.toFallback && it->second.data.pointerCurrentRaycast() != nullptr;
}

bool EventSystem::IsPointerOverInterface(int pointerId) {
    auto& p = S().pointers;
    auto it = p.find(pointerId);
    return it != p.end() && it->second.data.pointerCurrentRaycast() != nullptr;
}

namespace {
// Hits under a screen point, topmost first, until `take` answers false.
template <class F>
void ForEachHit(Vector2 screenPoint, F&& take) {
    // Groups and their graphics are walked from the back, as the last one is on top.
    auto groups = CollectSortGroups();
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
        if (!g->raycast) continue;
        for (auto it = g->graphics.rbegin(); it != g->graphics.rend(); ++it) {
            // An element with a clip rectangle is hit only inside it, edges included.
            if (const auto& c = it->clip; c && !(screenPoint.x >= c->xMin() && screenPoint.x <= c->xMax() &&
                                                 screenPoint.y >= c->yMin() && screenPoint.y <= c->yMax()))
                continue;
            if (it->graphic->Raycast(screenPoint) &&
                !take(RaycastResult{it->graphic->gameObject(), it->graphic, g->sortingOrder}))
                return;
        }
    }
}
}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) {
    std::vector<RaycastResult> out;
    ForEachHit(screenPoint, [&](const RaycastResult& hit) {
        out.push_back(hit);
        return true;
    });
    return out;
}

std::optional<RaycastResult> EventSystem::RaycastFirst(Vector2 screenPoint) {
    std::optional<RaycastResult> first;
    ForEachHit(screenPoint, [&](const RaycastResult& hit) {
        first = hit;
        return false;
    });
    return first;
}

void EventSystem::SetFallback(PointerFallback fallback) {
    Fallback() = std::move(fallback);
    EnsureFrameHooks();
}
const PointerFallback& EventSystem::GetFallback() { return Fallback(); }

void EventSystem::EnsureFrameHooks() {
    // The static initialiser runs once, so repeated calls add a single hook; the comma expression
    // discards AddHook's result and yields true.
    static bool added = (Frame::AddHook(Frame::Phase::Input, "EventSystem", [] { EventSystem::Process(); }), true);
    (void)added;
}

void EventSystem::Process() {
    auto& s = S();
    // Done before the hit tests so that they use up-to-date canvases.
    Canvas::ForceUpdateCanvases();
    EventSystem* es = current();
    const auto& touches = Input::touches();
    // Pointers that vanished without a release (input reset) are dropped quietly.
    std::erase_if(s.pointers, [&](auto& kv) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == kv.first; });
    });
    for (const Touch& t : touches) {
        bool pressed = t.phase == PointerPhase::Began;
        bool released = t.phase == PointerPhase::Ended || t.phase == PointerPhase::Canceled;
        // A new press starts from fresh state, even if the same finger id was still stored.
        if (pressed) s.pointers.erase(t.fingerId);
        PointerState& ps = s.pointers[t.fingerId];
        PointerEventData& data = ps.data;
        data.pointerId = t.fingerId;
        data.delta = pressed ? Vector2{} : t.position - data.position;
        data.position = t.position;
        GameObject* over = nullptr;
        // Without an event system nothing is hit, so new presses go to the fallback.
        if (es) {
            if (const auto hit = RaycastFirst(t.position)) over = hit->gameObject;
        }
        data.m_Current = over;
        // Decided only at the press. A finger that goes down on the scene and slides over a button
        // keeps going to the fallback, while m_Current still records the button for
        // IsPointerOverInterface.
        if (pressed) ps.toFallback = over == nullptr;
        if (ps.toFallback) {
            if (const auto& fb = Fallback()) {
                try {
                    fb({t.fingerId, t.position, t.deltaPosition, t.phase});
                } catch (const std::exception& e) {
                    LogUncaught(e);
                }
            }
        } else {
            ProcessPress(data, over, pressed, released, es);
            // On release ProcessPress has already sent exit; running this as well would enter the
            // object again.
            if (!released) {
                HandleExitAndEnter(data, over);
                ProcessDrag(data, static_cast<float>(es ? es->pixelDragThreshold : 10));
            }
        }
        // Erased last, so handlers of the release can still query this pointer.
        if (released) s.pointers.erase(t.fingerId);
    }
}

}  // namespace Engine::UI
