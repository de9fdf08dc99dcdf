#pragma once
// Buttons that set one thing of the current line configuration when pressed: its colour
// (ChangeColorOnClickController) or the mask the mask filters read (ChangeMaskOnClickController).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/raster/Texture.h"
#include "engine/ui/events/PointerEvents.h"

namespace Chromix::Tools {
class LineConfig;
}

namespace Chromyx::UI {

class ChangeColorOnClickController : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    Chromix::Tools::LineConfig* LineConfig = nullptr;
    Engine::Color Color{1, 1, 1, 1};

    // Color = the colour of the image on the same object.
    void CopyColorImageComponent();

    void Start() override;
    void OnPointerClick(Engine::UI::PointerEventData& e) override;
};

class ChangeMaskOnClickController : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    Chromix::Tools::LineConfig* LineConfig = nullptr;
    Engine::Raster::TexturePtr Texture;
    void OnPointerClick(Engine::UI::PointerEventData& e) override;
};

}  // namespace Chromyx::UI
