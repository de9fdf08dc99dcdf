/*
 * Switches a spring joint off while the object is held and on again once it is released or found
 * too far from where it stood at Start. The press, the release and the per-frame step share one
 * flag, so the release that follows a forced end finds the drag already over.
 */
#include "shell/playkit/drag/GuitarSpringView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/Camera.h"

void GuitarSpringView::Start() {
    if (!m_Rigidbody2D) m_Rigidbody2D = GetComponent<Engine::SpringJoint2D>();
    Engine::Vector3 p = transform()->position();
    m_InitialPosition = {p.x, p.y};
}

void GuitarSpringView::OnMouseDown() {
    if (auto* body = m_Rigidbody2D.Get()) {
        body->SetEnabled(false);
        body->velocity = {};
    }
    IsMouseDown = true;
}

void GuitarSpringView::OnMouseUp() { EndDrag(); }

void GuitarSpringView::EndDrag() {
    IsMouseDown = false;
    if (auto* body = m_Rigidbody2D.Get()) body->SetEnabled(true);
}

void GuitarSpringView::Update() {
    if (!IsMouseDown) return;
    Engine::Vector3 p = transform()->position();
    // Tests the position before this frame's move: offset (0.6, 0.9) is about 1.08 long and
    // exceeds radius 1.
    if ((Engine::Vector2{p.x, p.y} - m_InitialPosition).Magnitude() > m_Radius) EndDrag();
    // The object still moves to the finger in the frame it lets go.
    if (auto* cam = Engine::Camera::main()) {
        Engine::Vector2 m = Engine::Input::mousePosition();
        Engine::Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, 0});
        transform()->SetPosition({w.x, w.y, 0});
    }
}
