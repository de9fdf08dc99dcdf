#pragma once
// Demo page list: a button showing its page's saved icon and line drawing; pressed, it opens the
// page in the demo page scene.
#include <memory>

#include "colouring/engine/configs/PageConfig.h"
#include "engine/core/Component.h"

namespace Chromix::Demo::ColoringBook {
class IconButtonController : public Engine::Component {
public:
    std::shared_ptr<Chromix::Canvas::Configs::PageConfig> Page;
    void Start() override;
    void OnButtonClick();
};
}  // namespace Chromix::Demo::ColoringBook
