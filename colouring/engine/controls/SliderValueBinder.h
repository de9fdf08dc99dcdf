#pragma once
// Sliders that edit one number of the current line configuration and follow changes made
// elsewhere: the slider's changes write the value, and after every frame's updates a value changed
// elsewhere moves the slider.
//
// Index: SliderValueBinder | BrushAlphaSliderController | BrushHueSliderController |
// BrushSizeSliderController | BrushSpacingSliderController
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
}
namespace Engine::UI {
class Image;
class Slider;
}  // namespace Engine::UI
namespace Chromix::Tools {
class LineConfig;
}

namespace Chromix::UI::Sliders {

class SliderValueBinder : public Engine::Component {
public:
    [[nodiscard]] virtual float Value() const = 0;
    virtual void SetValue(float v) = 0;

    void OnValueChanged(float v) { SetValue(v); }
    [[nodiscard]] Engine::UI::Slider* slider() const { return m_Slider.Get(); }

    void Start() override;
    void LateUpdate() override;  // the slider follows a value changed elsewhere
    void OnDestroy() override { m_Changed = {}; }

private:
    Engine::Ref<Engine::UI::Slider> m_Slider;
    Engine::Subscription m_Changed;
};

// The alpha of the tool colour, 0..1.
class BrushAlphaSliderController : public SliderValueBinder {
public:
    Chromix::Tools::LineConfig* LineConfig = nullptr;
    [[nodiscard]] float Value() const override;
    void SetValue(float v) override;
};

// The hue of the tool colour, 0..1; writing it recomputes red, green and blue.
class BrushHueSliderController : public SliderValueBinder {
public:
    Chromix::Tools::LineConfig* LineConfig = nullptr;
    [[nodiscard]] float Value() const override;
    void SetValue(float v) override;
};

// The brush size (the tool's scale, usually 0.2..2); an indicator grows with it and a line picture
// shows the tool colour.
class BrushSizeSliderController : public SliderValueBinder {
public:
    Chromix::Tools::LineConfig* LineConfig = nullptr;
    Engine::Ref<Engine::RectTransform> Indicator;
    Engine::Ref<Engine::UI::Image> LineImg;
    [[nodiscard]] float Value() const override;
    void SetValue(float v) override;
    void SetColor();  // the line picture takes the tool colour

    void OnEnable() override { SetColor(); }
    void Update() override;  // the indicator follows a scale changed elsewhere
};

// World units between swatches of brushes with adjustable spacing.
class BrushSpacingSliderController : public SliderValueBinder {
public:
    Chromix::Tools::LineConfig* LineConfig = nullptr;
    [[nodiscard]] float Value() const override;
    void SetValue(float v) override;
};

}  // namespace Chromix::UI::Sliders
