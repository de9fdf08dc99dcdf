#pragma once
// Forwards the pointer situations of the object's collider to events the scene wires up; nothing
// is raised while a touch is over the interface.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics2d/Physics2DEvents.h"

class MouseEvents : public Engine::Component,
                    public Engine::IMouseUp,
                    public Engine::IMouseDown,
                    public Engine::IMouseEnter,
                    public Engine::IMouseExit,
                    public Engine::IMouseOver,
                    public Engine::IMouseUpAsButton,
                    public Engine::IMouseDrag {
public:
    Engine::Event<> OnMouseUpEvent;    // released anywhere after a press on the collider
    Engine::Event<> OnMouseDownEvent;  // pressed on the collider
    Engine::Event<> OnMouseEnterEvent;
    Engine::Event<> OnMouseExitEvent;
    Engine::Event<> OnMouseOverEvent;        // each frame the pointer is over it
    Engine::Event<> OnMouseUpAsButtonEvent;  // released over the collider it was pressed on
    Engine::Event<> OnMouseDragEvent;        // each frame of a drag that began on it

    void OnMouseUp() override { Raise(OnMouseUpEvent); }
    void OnMouseDown() override { Raise(OnMouseDownEvent); }
    void OnMouseEnter() override { Raise(OnMouseEnterEvent); }
    void OnMouseExit() override { Raise(OnMouseExitEvent); }
    void OnMouseOver() override { Raise(OnMouseOverEvent); }
    void OnMouseUpAsButton() override { Raise(OnMouseUpAsButtonEvent); }
    void OnMouseDrag() override { Raise(OnMouseDragEvent); }

private:
    static void Raise(Engine::Event<>& event);
};
