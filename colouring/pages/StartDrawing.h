#pragma once
// A page button of the album screen. It shows the page's coloured preview, its line drawing and,
// once the page was painted, the icon the canvas saved over them; pressed, it hands the page, its
// play mode and its name over to the painter and says something cheerful. A button acts once: it
// is built again with the screen.
#include <memory>
#include <string>

#include "colouring/engine/configs/PageConfig.h"
#include "colouring/page/CampaignController.h"
#include "engine/core/Component.h"

namespace Engine::UI {
class Image;
}
class AlbumController;
class TempTextureHandler;

namespace Chromix::Demo::ColoringBook {

class StartDrawing : public Engine::Component {
public:
    static constexpr const char* IconImageKey = "IconImageKey";
    static constexpr float _aspectShift = 0.065f;

    // --- scene data --------------------------------------------------------------------------
    std::shared_ptr<Chromix::Canvas::Configs::PageConfig> Page;  // the album screen sets it
    int IconWidth = 256, IconHeigh = 256;                        // the icon texture's size
    CampaignController::PlayMode PlayMode = CampaignController::PlayMode::Normal;
    float PlayModeArgument = 0;
    Engine::Ref<::AlbumController> AlbumController;  // read by nothing here
    std::string PictureName;                         // "pic" and the page's number from 1
    Engine::Ref<Engine::UI::Image> m_BG;             // the coloured preview
    Engine::Ref<Engine::UI::Image> m_Color;          // the saved icon
    Engine::Ref<Engine::UI::Image> m_Contour;        // the line drawing

    // Builds the icon and listens to the button's clicks (the album screen calls it for each album
    // shown; the button itself 0.01 s after it first runs).
    void GetIcons();
    void OnButtonClick();
    // The hand-over: page name, page, play mode, and a voice. The scene switch is wired beside it.
    void InitController();
    void Initialize();
    // The value the button's image material takes as "_ScreenAspect".
    void SetIconAspect();

    [[nodiscard]] bool WasClicked() const { return _clicked; }
    [[nodiscard]] float ScreenAspect() const { return m_ScreenAspect; }

    void Awake() override { Initialize(); }
    void Start() override;

private:
    bool _clicked = false;
    bool _initialized = false;
    bool m_Listening = false;
    float m_ScreenAspect = 0;
    Engine::Ref<TempTextureHandler> _texHandler;
};

}  // namespace Chromix::Demo::ColoringBook
