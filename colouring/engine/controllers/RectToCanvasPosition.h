#pragma once
// An interface rectangle that the page must fit beside: whenever the rectangle changes, the screen
// camera is fitted to the page again. GetScreenRect gives a rectangle's corners in screen pixels.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
namespace UI {
class CanvasScaler;
}
}  // namespace Engine

namespace Chromix::Controllers {
class ScreenCameraController;
}

class RectToCanvasPosition : public Engine::Component {
public:
    Engine::Ref<Chromix::Controllers::ScreenCameraController> ScreenCameraController;

    // The four world corners of the rectangle, times the canvas scaler's factor when there is one.
    [[nodiscard]] std::array<Engine::Vector3, 4> GetScreenRect(const Engine::RectTransform& rect) const;

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::RectTransform> m_Rt;
    Engine::Ref<Engine::UI::CanvasScaler> m_Cs;
    bool m_Changed = true;  // starts changed: the first frame fits the camera
    std::array<Engine::Vector3, 4> m_LastCorners{};
};
