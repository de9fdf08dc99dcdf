/*
 * Projects the object's position to the screen and compares IsEnabled with its value at the
 * previous Update to choose at most one line call.
 */
#include "colouring/engine/controllers/DrawingObjectController.h"

#include "colouring/engine/controllers/ScreenCameraController.h"
#include "engine/core/Transform.h"

namespace Chromix::Controllers {

void DrawingObjectController::Update() {
    auto* screen = ScreenCameraController.Get();
    Engine::Vector2 p{};
    if (screen) {
        const Engine::Vector3 s = screen->Camera().WorldToScreenPoint(transform()->position());
        p = {s.x, s.y};
    }
    if (screen) {
        if (IsEnabled && m_PreviousStatus) screen->ContinueLine(LineId, p);
        else if (IsEnabled) screen->BeginLine(LineConfig.Get(), LineId, p);  // no interface test
        else if (m_PreviousStatus) screen->EndLine(LineId, p);
    }
    // Switching on and off again between two Updates draws nothing, as only the value seen here
    // counts.
    m_PreviousStatus = IsEnabled;
}

}  // namespace Chromix::Controllers
