#pragma once
// Keeps a camera at half the screen's width: aspect = (screen width / 2) / screen height, each frame.
#include "colouring/engine/canvas/CameraView.h"
#include "engine/core/Component.h"

namespace ColoringBook::Controllers {

class SplitScreenCameraAspectController : public Engine::Component {
public:
    Chromix::Controllers::CameraView* cam = nullptr;  // the camera it keeps; scene data
    void Update() override;
};

}  // namespace ColoringBook::Controllers
