/*
 * Builds the small scene that pointer and layout tests start from and logs the events that reach
 * it. Boxes hang under a canvas's transform, and a Recorder added to a box writes to a log owned
 * by the test. Several Recorders can share one log, which then shows the order of events across
 * objects.
 */
#pragma once
// Small builders shared by the interface tests: a canvas with a raycaster and an event system,
// plain image elements, and a component that records the pointer events it receives.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventSystem.h"

namespace ZelqTest {

inline Engine::GameObject* MakeEventSystem() {
    auto* go = Engine::GameObject::Create("EventSystem");
    go->AddComponent<Engine::UI::EventSystem>();
    return go;
}

inline Engine::UI::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* go = Engine::GameObject::CreateUI(name);
    auto* c = go->AddComponent<Engine::UI::Canvas>();
    c->SetSortingOrder(sortingOrder);
    go->AddComponent<Engine::UI::GraphicRaycaster>();
    return c;
}

// An element centred at `centre` (screen pixels, canvas scale 1) of `size`, with an image.
inline Engine::GameObject* MakeBox(const std::string& name, Engine::Transform* parent, Engine::Vector2 centre,
                                   Engine::Vector2 size) {
    auto* go = Engine::GameObject::CreateUI(name, parent);
    auto* rt = go->rectTransform();
    // With both anchors at the parent's lower left corner, the anchored position counts from there
    // and can be given as screen pixels. Centre (100, 50) and size (100, 100) thus span x from 50
    // to 150.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    go->AddComponent<Engine::UI::Image>();
    return go;
}

// Takes part in every pointer and drag event listed here and logs it as the object's name, a colon
// and the event, such as "A:click".
class Recorder : public Engine::Component,
                 public Engine::UI::IPointerEnterHandler,
                 public Engine::UI::IPointerExitHandler,
                 public Engine::UI::IPointerDownHandler,
                 public Engine::UI::IPointerUpHandler,
                 public Engine::UI::IPointerClickHandler,
                 public Engine::UI::IBeginDragHandler,
                 public Engine::UI::IDragHandler,
                 public Engine::UI::IEndDragHandler,
                 public Engine::UI::IDropHandler {
public:
    // The log is borrowed, so it has to outlive the component. Without drags the object still
    // implements the drag interfaces; its drag and drop events are just not logged.
    explicit Recorder(std::vector<std::string>* log, bool drags = true) : m_Log(log), m_Drags(drags) {}
    void OnPointerEnter(Engine::UI::PointerEventData&) override { Add("enter"); }
    void OnPointerExit(Engine::UI::PointerEventData&) override { Add("exit"); }
    void OnPointerDown(Engine::UI::PointerEventData&) override { Add("down"); }
    void OnPointerUp(Engine::UI::PointerEventData&) override { Add("up"); }
    void OnPointerClick(Engine::UI::PointerEventData&) override { Add("click"); }
    void OnBeginDrag(Engine::UI::PointerEventData&) override { Add("begin-drag"); }
    void OnDrag(Engine::UI::PointerEventData& e) override {
        Add("drag");
        // Kept even when drag events are not logged.
        lastDragDelta = e.delta;
    }
    void OnEndDrag(Engine::UI::PointerEventData&) override { Add("end-drag"); }
    void OnDrop(Engine::UI::PointerEventData&) override { Add("drop"); }
    Engine::Vector2 lastDragDelta{};

private:
    void Add(const char* what) {
        // The search for "drag" matches begin-drag, drag and end-drag; drop needs its own test.
        if (!m_Drags && (std::string(what).find("drag") != std::string::npos || std::string(what) == "drop")) return;
        m_Log->push_back(name() + ":" + what);
    }
    std::vector<std::string>* m_Log;
    bool m_Drags;
};

}  // namespace ZelqTest
