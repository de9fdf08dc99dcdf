#pragma once
// Lets the child drag one 2D scene object at a time. A press on the item (through its collider)
// makes it glide to the finger, then follow it; a release glides it back home (unless switched
// off), or a game sends it onto its target with MoveToTarget. One curve and one duration drive
// every glide (by default a 0.5 s ease-in-out).
//
// Only one item follows the finger: the class-wide slot is taken when an item's glide to the
// finger ends, and a press is refused while a live item holds it. Glides step once per frame (a
// routine) and their end actions run one frame after the frame in which t passed 1. A disabled
// item stops its glide and gives up the slot, so a hidden item can never block every other drag.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/events/PointerEvents.h"

namespace Engine {
class Camera;
}

namespace PlayIC {

class DragNDrop2D : public Engine::Component, public Engine::UI::IPointerDownHandler, public Engine::UI::IPointerUpHandler {
public:
    struct MovementAnimation {
        Engine::AnimationCurve Curve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
        float Duration = 0.5f;  // seconds; expected positive
    };
    enum class Movements { ToTouch = 0, ToDefault = 1, ToTarget = 2 };
    using DragEvent = Engine::Event<DragNDrop2D*>;

    Engine::Ref<Engine::Camera> m_Camera;            // the main camera when not set
    Engine::Vector2 Offset{};                        // added to the pointer's world position
    Engine::Ref<Engine::Transform> DefaultPosition;  // the home marker; made at creation when missing
    Engine::Ref<Engine::Transform> TargetPosition;   // the target marker; made at creation when missing
    MovementAnimation m_MovementAnimation;

    DragEvent OnBeginDrag;                 // accepted press
    DragEvent OnEndDrag;                   // the glide home ended
    DragEvent OnMovementToTargetComplete;  // the glide onto the target ended
    DragEvent OnPointerUpEvent;            // release of a dragged item
    static DragEvent& OnBeginDragStatic();
    static DragEvent& OnEndDragStatic();
    static DragEvent& OnPointerUpStatic();
    // The item that follows the pointer now, or nullptr.
    [[nodiscard]] static DragNDrop2D* DraggedItem();

    [[nodiscard]] bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool v) { m_Interactable = v; }
    [[nodiscard]] bool BackToDefaultPosition() const { return m_BackToDefaultPosition; }
    void SetBackToDefaultPosition(bool v) { m_BackToDefaultPosition = v; }
    [[nodiscard]] bool IsDragged() const { return m_IsDragged; }
    [[nodiscard]] bool IsGliding() const { return Engine::IsRunning(m_MovementCoroutine); }

    // Ends the drag: not dragged, glide stopped, class-wide slot emptied (whoever held it).
    void EndDrag();
    // EndDrag, then the glide onto the target marker.
    void MoveToTarget();

    void OnPointerDown(Engine::UI::PointerEventData& e) final;
    void OnPointerUp(Engine::UI::PointerEventData& e) final;
    void Update() override;

protected:
    // The creation step; extending classes call it first, then read the markers.
    void Awake() override;
    // The disable step; extending classes call it first.
    void OnDisable() override;

private:
    static Engine::Routine Glide(DragNDrop2D* self, Movements movement);
    void StartGlide(Movements movement);
    void StopGlide();
    void EndAction(Movements movement);
    [[nodiscard]] Engine::Vector2 PointerWorld() const;

    bool m_Interactable = true;
    bool m_BackToDefaultPosition = true;
    bool m_IsDragged = false;
    Engine::RoutineHandle m_MovementCoroutine;
};

}  // namespace PlayIC
