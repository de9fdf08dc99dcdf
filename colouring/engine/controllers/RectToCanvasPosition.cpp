/*
 * Refits the screen camera when a rectangle's scaled corners differ from those of the last Update.
 * Awake must run first: it finds the rectangle and the nearest CanvasScaler above it, and Update
 * does nothing without the rectangle.
 */
#include "colouring/engine/controllers/RectToCanvasPosition.h"

#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"

void RectToCanvasPosition::Awake() {
    m_Rt = gameObject()->rectTransform();
    m_Changed = true;
    for (Engine::Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* scaler = t->gameObject()->GetComponent<Engine::UI::CanvasScaler>()) {
            m_Cs = scaler;
            break;
        }
}

std::array<Engine::Vector3, 4> RectToCanvasPosition::GetScreenRect(const Engine::RectTransform& rect) const {
    std::array<Engine::Vector3, 4> corners{};
    rect.GetWorldCorners(corners.data());
    // A corner at (100, 50) with a factor of 2 becomes (200, 100).
    if (auto* scaler = m_Cs.Get())
        for (auto& c : corners) c = c * scaler->scaleFactor;
    return corners;
}

void RectToCanvasPosition::Update() {
    if (!m_Rt) return;
    // The engine keeps no "transform changed" mark, so a change is a rectangle whose corners moved.
    const auto corners = GetScreenRect(*m_Rt);
    // The factor is already in the corners, so a new scaleFactor counts as a change even when the
    // rectangle itself stays put.
    if (corners != m_LastCorners) m_Changed = true, m_LastCorners = corners;
    if (!m_Changed) return;
    m_Changed = false;
    if (auto* screen = ScreenCameraController.Get())
        if (auto* canvas = screen->Canvas.Get()) screen->CameraSize.Init(&screen->Camera(), canvas);
}
