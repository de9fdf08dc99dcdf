/*
 * Moves the camera one step in LateUpdate, then tests the edge of its view against the end marker
 * and, once that is reached, places the camera so that its trailing edge lies on the restart
 * marker. Start must run first, as it finds both cameras and records the height that vertical
 * following is measured from.
 */
#include "shell/camera/CameraRepeatBackground.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

void CameraRepeatBackground::Start() {
    m_Camera = GetComponent<Engine::Camera>();
    m_MainCamera = Engine::Camera::main();
    m_StartYPosition = transform()->position().y;
    m_IsNeedMove = true;
}

void CameraRepeatBackground::LateUpdate() {
    Engine::Transform* t = transform();
    Engine::Vector3 p = t->position();
    auto* main = m_MainCamera.Get();
    if (!m_IsNeedMove) {
        if (m_NeedMoveY && main) t->SetPosition({p.x, m_StartYPosition + main->transform()->position().y, p.z});
        return;
    }
    // A long frame moves the camera by one unit at most, and a negative speed gives no movement.
    float step = std::clamp(Engine::Time::deltaTime() * m_Speed, 0.0f, 1.0f);
    auto* cam = m_Camera.Get();
    if (m_Direction == MoveDirection::Horizontal) {
        p.x += step;
        if (m_NeedMoveY && main) p.y = m_StartYPosition + 0.9f * main->transform()->position().y;
        // The step is applied before the edge is read, so the test below sees this frame's view.
        t->SetPosition(p);
        if (cam && m_Target && m_Repeat) {
            float rightEdge = cam->ViewportToWorldPoint({1, 1, 0}).x;
            if (rightEdge >= m_Target->position().x) {
                float halfWidth = cam->orthographicSize * cam->aspect();
                // With the marker at x = 0, size 5 and aspect 1.6, the centre goes to 8 and the
                // left edge to 0.
                t->SetPosition({m_Repeat->position().x + halfWidth, p.y, p.z});
            }
        }
    } else {
        p.y -= step;
        t->SetPosition(p);
        if (cam && m_Target && m_Repeat) {
            float lowerEdge = cam->ViewportToWorldPoint({1, 0, 0}).y;
            // The centre goes half a view height below the marker, so the upper edge of the view
            // meets it.
            if (lowerEdge <= m_Target->position().y) t->SetPosition({p.x, m_Repeat->position().y - cam->orthographicSize, p.z});
        }
    }
}
