#pragma once
// The colouring page's hub: the engine's tool buttons and palette reach the page's interface
// pieces (colour picker, size slider, stroke effects) through its Instance, so neither side holds
// the other's objects. A missing piece makes its call do nothing.
#include <memory>

#include "colouring/tools/ToolController.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {
class Sprite;
}
namespace Engine::UI {
class Slider;
}
namespace Chromix::Controllers {
class ScreenCameraController;
}
namespace Chromix::Tools {
class LineConfig;
}
namespace Chromix::UI::Sliders {
class BrushSizeSliderController;
}
class ColorPickerController;
class PainterParticleEmitter;

class StuffExchange : public Engine::Component {
public:
    [[nodiscard]] static StuffExchange* Instance();

    // --- scene data --------------------------------------------------------------------------
    Engine::Ref<::PainterParticleEmitter> PainterParticleEmitter;
    Engine::Ref<Chromix::Controllers::ScreenCameraController> ScreenCameraController;
    Engine::Ref<Chromix::UI::Sliders::BrushSizeSliderController> BrushSliderHoriz;
    Engine::Ref<Engine::UI::Slider> BrushSizeSliderHoriz;
    Engine::Ref<ColorPickerController> ColorBeltHoriz;
    Chromix::Tools::LineConfig* LineConfig = nullptr;

    void SetSliderColor();                    // the size slider's line takes the tool colour
    void SetParticlesColor(Engine::Color c);  // the stroke particles keep their own colours
    void SwitchBrushSliders(bool on);         // the size slider takes input or not
    void SetStampIcon(std::shared_ptr<Engine::Sprite> icon, bool changeColor);
    void ResetStampIcon();
    void SetParticle(ToolController::Tool tool);
    void SwitchColorbelts(bool on);
    void ShowPaintedAllPanelIfNeeded();          // logs only
    void EnableHomeButtonPulsationIfNeeded() {}  // after each stroke outside free colouring: nothing

    void Awake() override;
    void OnDestroy() override;
};
