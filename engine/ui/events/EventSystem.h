#pragma once
// Pointer input for the interface. Each frame, in the input phase after the raw input is read,
// every touch is hit-tested against the interface from the top canvas down (sorting order, then
// hierarchy: later siblings are on top). A press that lands on the interface delivers, in order:
//   press frame:   enter (new objects, outermost first), down (bubbling to the first handler),
//                  initialize-potential-drag
//   while held:    exit/enter as the pointer moves, begin-drag once it moved past the threshold
//                  (then up to the pressed object if it is not the drag object), drag
//   release frame: up, click (when released over the pressed object and no drag took it), drop,
//                  end-drag, exit
// A press that lands on nothing of the interface goes, with all its later moves and its release,
// to the fallback handler (the 2D physics picks colliders there).
// Touch semantics: a pointer exists only while pressed, so it "exits" when released.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/TypeCast.h"
#include "engine/core/Object.h"
#include "engine/ui/events/PointerEvents.h"

namespace Engine::UI {

class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
};

// A pointer event the interface did not take.
struct PointerFallbackEvent {
    int pointerId = 0;
    Vector2 position{};
    Vector2 delta{};
    PointerPhase phase = PointerPhase::Began;
};
using PointerFallback = std::function<void(const PointerFallbackEvent&)>;

class EventSystem : public Component {
public:
    // The first enabled event system, or nullptr; without one the interface takes no pointers.
    [[nodiscard]] static EventSystem* current();

    int pixelDragThreshold = 10;  // pixels a press must move before it becomes a drag

    [[nodiscard]] GameObject* currentSelectedGameObject() const { return m_Selected.Get(); }
    // Deselects the old object and selects the new one (select/deselect handlers run).
    void SetSelectedGameObject(GameObject* go);

    // True while pointer `pointerId` is pressed over an element of the interface.
    [[nodiscard]] static bool IsPointerOverGameObject(int pointerId = 0);
    // True while pointer `pointerId` lies over an element of the interface, wherever its press
    // began (a finger that slid from the scene onto a button counts).
    [[nodiscard]] static bool IsPointerOverInterface(int pointerId = 0);
    // Every interface element under a screen point, topmost first.
    [[nodiscard]] static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
    // The topmost of them, if any: what a press there reaches.
    [[nodiscard]] static std::optional<RaycastResult> RaycastFirst(Vector2 screenPoint);

    // The handler for pointers that the interface did not take. Set once per process, like a frame hook.
    static void SetFallback(PointerFallback fallback);
    [[nodiscard]] static const PointerFallback& GetFallback();

    // Registers the input-phase processing (once per process); canvases and event systems call it.
    static void EnsureFrameHooks();
    // The input-phase step; the frame calls it.
    static void Process();

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<GameObject> m_Selected;
};

// Marks the input module of an event system; the event system does the work.
class StandaloneInputModule : public Component {
public:
    bool forceModuleActive = false;
};

namespace ExecuteEvents {
// Runs `fn` on every live component of `go` implementing T; true when there was one.
template <class T, class F>
bool Execute(GameObject* go, F&& fn);
// The object itself or its nearest ancestor with a live T handler.
template <class T>
GameObject* GetEventHandler(GameObject* go);
bool ExecuteImpl(GameObject* go, const std::function<bool(Component*)>& fn);
GameObject* FindHandler(GameObject* go, const std::function<bool(Component*)>& has);

template <class T, class F>
bool Execute(GameObject* go, F&& fn) {
    return ExecuteImpl(go, [&](Component* c) {
        auto* h = TypeCast<T>(c);
        if (!h) return false;
        fn(*h);
        return true;
    });
}
template <class T>
GameObject* GetEventHandler(GameObject* go) {
    return FindHandler(go, [](Component* c) { return TypeCast<T>(c) != nullptr; });
}
}  // namespace ExecuteEvents

}  // namespace Engine::UI
