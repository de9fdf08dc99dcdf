/*
 * Lets an item be picked up, follow the pointer and glide to its default or target position. A
 * press starts a glide to the pointer; when that glide finishes, the item becomes the shared
 * dragged item and Update takes over the following. Release or MoveToTarget ends the drag and may
 * start another glide. Each item runs one glide at a time, and EndAction turns its completion into
 * a state change or an event.
 */
#include "shell/playkit/drag/DragNDrop2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace PlayIC {

namespace {
struct Shared {
    Engine::Ref<DragNDrop2D> dragged;
    DragNDrop2D::DragEvent begin, end, up;
};
Shared& S() {
    static Engine::ClassWide<Shared> s([](auto& s) {
        s.dragged.Reset();
        s.begin.RemoveAllListeners();
        s.end.RemoveAllListeners();
        s.up.RemoveAllListeners();
    });
    return *s;
}
}  // namespace

DragNDrop2D::DragEvent& DragNDrop2D::OnBeginDragStatic() { return S().begin; }
DragNDrop2D::DragEvent& DragNDrop2D::OnEndDragStatic() { return S().end; }
DragNDrop2D::DragEvent& DragNDrop2D::OnPointerUpStatic() { return S().up; }
DragNDrop2D* DragNDrop2D::DraggedItem() { return S().dragged.Get(); }

void DragNDrop2D::Awake() {
    if (!m_Camera) m_Camera = Engine::Camera::main();
    // Each missing marker becomes a new object at the item's present position, so by default the
    // item returns to where it stood on Awake.
    auto marker = [this](const char* suffix) {
        Engine::GameObject* go = Engine::GameObject::Create(gameObject()->name() + suffix);
        go->transform()->SetPosition(transform()->position());
        return go->transform();
    };
    if (!DefaultPosition) DefaultPosition = marker(" Default Position");
    if (!TargetPosition) TargetPosition = marker(" Target Position");
}

void DragNDrop2D::OnDisable() {
    StopGlide();
    // The shared reference is cleared only if it is this item's; another item may be the one being
    // held.
    if (S().dragged.Get() == this) S().dragged.Reset();
    m_IsDragged = false;
}

Engine::Vector2 DragNDrop2D::PointerWorld() const {
    Engine::Camera* cam = m_Camera.Get();
    if (!cam) cam = Engine::Camera::main();
    if (!cam) return {};
    Engine::Vector2 m = Engine::Input::mousePosition();
    Engine::Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, 0});
    return {w.x, w.y};
}

void DragNDrop2D::OnPointerDown(Engine::UI::PointerEventData&) {
    if (!m_Interactable) return;
    if (DragNDrop2D* held = S().dragged.Get(); held && !held->IsDestroying()) return;
    m_IsDragged = true;
    // Begin listeners run before the glide starts, so this item is not yet DraggedItem for them.
    OnBeginDrag.Invoke(this);
    OnBeginDragStatic().Invoke(this);
    StopGlide();
    StartGlide(Movements::ToTouch);
}

void DragNDrop2D::OnPointerUp(Engine::UI::PointerEventData&) {
    // MoveToTarget clears this flag, so a release that follows it neither starts a return glide
    // nor raises the pointer-up events.
    if (!m_IsDragged) return;
    EndDrag();
    if (m_BackToDefaultPosition) StartGlide(Movements::ToDefault);
    OnPointerUpEvent.Invoke(this);
    OnPointerUpStatic().Invoke(this);
}

void DragNDrop2D::EndDrag() {
    m_IsDragged = false;
    // Stopping the glide matters on an early release: had it run on, its end action would register
    // the item as dragged.
    StopGlide();
    S().dragged.Reset();
}

void DragNDrop2D::MoveToTarget() {
    EndDrag();
    StartGlide(Movements::ToTarget);
}

void DragNDrop2D::Update() {
    // During the glide to the pointer the shared reference is not yet set, so Update leaves the
    // position to the glide.
    if (S().dragged.Get() != this || !m_IsDragged) return;
    Engine::Vector2 p = PointerWorld();
    Engine::Vector3 pos = transform()->position();
    transform()->SetPosition({p.x + Offset.x, p.y + Offset.y, pos.z});
}

void DragNDrop2D::StartGlide(Movements movement) {
    StopGlide();
    // An inactive object gets no glide, and therefore no end action or completion event either.
    if (!gameObject()->activeInHierarchy()) return;
    Engine::Routine r = Glide(this, movement);
    m_MovementCoroutine = Engine::StartRoutine(this, std::move(r));
}

void DragNDrop2D::StopGlide() {
    if (m_MovementCoroutine) Engine::StopRoutine(m_MovementCoroutine);
    m_MovementCoroutine = {};
}

void DragNDrop2D::EndAction(Movements movement) {
    // The handle is cleared before listeners run, because one of them may start a new glide whose
    // handle must survive.
    m_MovementCoroutine = {};
    switch (movement) {
        case Movements::ToTouch: S().dragged = this; break;
        case Movements::ToDefault:
            OnEndDrag.Invoke(this);
            OnEndDragStatic().Invoke(this);
            break;
        case Movements::ToTarget: OnMovementToTargetComplete.Invoke(this); break;
    }
}

Engine::Routine DragNDrop2D::Glide(DragNDrop2D* self, Movements movement) {
    float t = 0;
    Engine::Transform* tr = self->transform();
    const Engine::Vector3 start = tr->position();
    // The target is read once at the start, while the pointer and the default position are read
    // again on every step and may move during the glide.
    const Engine::Vector3 target = self->TargetPosition ? self->TargetPosition->position() : start;
    for (;;) {
        if (t >= 1) {
            self->EndAction(movement);
            co_return;
        }
        const float duration = self->m_MovementAnimation.Duration;
        // A duration of zero or less finishes in one step. The item is still placed at that step's
        // position first; the end action follows when the routine next resumes.
        t += duration > 0 ? Engine::Time::deltaTime() / duration : 1.0f;
        const float a = Engine::Mathf::Clamp01(self->m_MovementAnimation.Curve.Evaluate(t));
        Engine::Vector3 dest = start;
        switch (movement) {
            case Movements::ToTouch: {
                Engine::Vector2 p = self->PointerWorld();
                dest = {p.x + self->Offset.x, p.y + self->Offset.y, tr->position().z};
                break;
            }
            case Movements::ToDefault:
                if (self->DefaultPosition) dest = self->DefaultPosition->position();
                break;
            case Movements::ToTarget: dest = target; break;
        }
        // The blend runs from the fixed start, not from the current position, so the curve value
        // alone sets the progress: 0.25 means a quarter of the way to the present destination.
        tr->SetPosition(start + (dest - start) * a);
        co_await Engine::NextFrame();
    }
}

}  // namespace PlayIC
