#pragma once
// A moving scene object that draws a line: while enabled, its position on the screen feeds a line
// of the screen camera (begin when it becomes enabled, continue while it stays so, end when it stops).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Chromix::Tools {
class LineConfig;
}

namespace Chromix::Controllers {

class ScreenCameraController;

class DrawingObjectController : public Engine::Component {
public:
    int LineId = 0;
    Engine::Ref<Tools::LineConfig> LineConfig;  // the tool
    Engine::Ref<Controllers::ScreenCameraController> ScreenCameraController;
    bool IsEnabled = false;

    void SetStatus(bool enabled) { IsEnabled = enabled; }
    void Update() override;

private:
    bool m_PreviousStatus = false;
};

}  // namespace Chromix::Controllers
