#pragma once
// Callbacks a component may implement to hear from 2D colliders on its own GameObject.
//
// Triggers: see Physics2D.h for when they are checked. Pointer ("mouse") callbacks: a pointer that
// the interface did not take is tested against the colliders under it through the main camera;
// the topmost collider (smallest z, then the latest enabled) is the one under the pointer.
//   press frame:   OnMouseEnter, OnMouseOver, OnMouseDown
//   while held:    OnMouseExit/OnMouseEnter as the pointer moves between colliders, OnMouseOver
//                  for the collider under it, OnMouseDrag for the pressed collider (every frame)
//   release frame: OnMouseUp (pressed collider, wherever the pointer is), OnMouseUpAsButton (when
//                  released over the pressed collider), OnMouseExit
// A pointer exists only while pressed (touch semantics), so there is no hover without a press.
// The interface handlers of engine/ui (IPointerDownHandler, IPointerUpHandler,
// IPointerClickHandler, IPointerEnterHandler, IPointerExitHandler, IDragHandler) receive the same
// moments, found like the interface finds them: on the object or its nearest ancestor.
#include "engine/core/Component.h"

namespace Engine {

class Collider2D;

class ITriggerEnter2D {
public:
    virtual ~ITriggerEnter2D() = default;
    virtual void OnTriggerEnter2D(Collider2D* other) = 0;
};
class ITriggerStay2D {
public:
    virtual ~ITriggerStay2D() = default;
    virtual void OnTriggerStay2D(Collider2D* other) = 0;
};
class ITriggerExit2D {
public:
    virtual ~ITriggerExit2D() = default;
    // `other` is nullptr when the other collider has been destroyed meanwhile.
    virtual void OnTriggerExit2D(Collider2D* other) = 0;
};

class IMouseDown {
public:
    virtual ~IMouseDown() = default;
    virtual void OnMouseDown() = 0;
};
class IMouseUp {
public:
    virtual ~IMouseUp() = default;
    virtual void OnMouseUp() = 0;
};
class IMouseUpAsButton {
public:
    virtual ~IMouseUpAsButton() = default;
    virtual void OnMouseUpAsButton() = 0;
};
class IMouseEnter {
public:
    virtual ~IMouseEnter() = default;
    virtual void OnMouseEnter() = 0;
};
class IMouseExit {
public:
    virtual ~IMouseExit() = default;
    virtual void OnMouseExit() = 0;
};
class IMouseOver {
public:
    virtual ~IMouseOver() = default;
    virtual void OnMouseOver() = 0;
};
class IMouseDrag {
public:
    virtual ~IMouseDrag() = default;
    virtual void OnMouseDrag() = 0;
};

}  // namespace Engine
