#pragma once
// The painter scene's page choice: the pictures panel lists pages (the albums' page buttons,
// AlbumHolder); a page chosen there is opened on the canvas behind a fade without a scene switch,
// with a voice.
//
// Index: PicturesPanel | PainterController
#include <memory>

#include "colouring/engine/configs/PageConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {
class Camera;
}
namespace Engine::UI {
class Canvas;
class ScrollRect;
}  // namespace Engine::UI
namespace Chromix::Controllers {
class CanvasController;
}

class PicturesPanel : public Engine::Component {
public:
    using PagePtr = std::shared_ptr<Chromix::Canvas::Configs::ColoringPageConfig>;
    static Engine::Event<PagePtr>& OnPictureSelect();

    Engine::Ref<Engine::UI::ScrollRect> m_ScrollRect;
    Engine::Ref<Engine::UI::Canvas> m_CanvasMenu;  // the menu's canvas, destroyed once a page is chosen
    PagePtr m_SelectedPicture;

    // A page button's page: kept, the menu goes, and the choice is told.
    void PictureChosen(const PagePtr& page);

    void OnEnable() override;  // listens to the page buttons
    void OnDisable() override;

private:
    Engine::Subscription m_Clicks;
};

class PainterController : public Engine::Component {
public:
    static constexpr const char* PAGE_VOICE = "vn_qiv-59";

    Engine::Ref<Engine::GameObject> m_PaintingSystem;  // the canvas and tools, off until a page is chosen
    Engine::Ref<Engine::Camera> m_PaintingCamera;
    Engine::Ref<Chromix::Controllers::CanvasController> CanvasController;
    PicturesPanel::PagePtr CurrentPicture;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Open(const PicturesPanel::PagePtr& page);
    Engine::Subscription m_Choice;
};
