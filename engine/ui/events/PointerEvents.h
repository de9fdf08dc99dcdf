#pragma once
// Pointer event data and the handler interfaces a component may implement. The event system
// calls a handler only on live (active and enabled) components.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine::UI {

class PointerEventData {
public:
    int pointerId = 0;
    Vector2 position{};       // screen pixels, lower-left origin
    Vector2 delta{};          // movement since the last frame, pixels
    Vector2 pressPosition{};  // where the press began
    int clickCount = 0;
    float clickTime = 0;  // unscaled seconds of the last click
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    // Objects of the current press; they read null once destroyed.
    [[nodiscard]] GameObject* pointerEnter() const { return m_Enter.Get(); }
    [[nodiscard]] GameObject* pointerPress() const { return m_Press.Get(); }
    [[nodiscard]] GameObject* rawPointerPress() const { return m_RawPress.Get(); }
    [[nodiscard]] GameObject* pointerDrag() const { return m_Drag.Get(); }
    [[nodiscard]] GameObject* pointerCurrentRaycast() const { return m_Current.Get(); }  // topmost hit now
    [[nodiscard]] GameObject* pointerPressRaycast() const { return m_PressRaycast.Get(); }
    [[nodiscard]] bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }

    Ref<GameObject> m_Enter, m_Press, m_RawPress, m_Drag, m_Current, m_PressRaycast;
};

class IEventSystemHandler {
public:
    virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect() = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect() = 0;
};

}  // namespace Engine::UI
