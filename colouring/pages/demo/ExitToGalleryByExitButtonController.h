#pragma once
// Demo page scene: releasing Escape goes back to the page list.
#include "engine/core/Component.h"

namespace Chromix::Demo::ColoringBook {
class ExitToGalleryByExitButtonController : public Engine::Component {
public:
    void Update() override;
};
}  // namespace Chromix::Demo::ColoringBook
