#pragma once
// A page button of the painter's pictures panel: a click tells who listens which page it holds.
#include <memory>

#include "colouring/engine/configs/PageConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine::UI {
class Image;
}

class AlbumHolder : public Engine::Component {
public:
    std::shared_ptr<Chromix::Canvas::Configs::ColoringPageConfig> PictureConfig;
    Engine::Ref<Engine::UI::Image> m_Picture;
    static Engine::Event<std::shared_ptr<Chromix::Canvas::Configs::ColoringPageConfig>>& OnClick();
    void Button_OnClick();
};
