/*
 * Keeps a slider and one number of the line configuration equal in both directions. The base class
 * owns the subscription and the per-frame comparison, and subclasses supply Value and SetValue for
 * their number. A slider change goes through OnValueChanged to SetValue; a change made elsewhere
 * is picked up in LateUpdate.
 */
#include "colouring/engine/controls/SliderValueBinder.h"

#include "colouring/engine/tools/LineConfig.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Chromix::UI::Sliders {

void SliderValueBinder::Start() {
    m_Slider = GetComponent<Engine::UI::Slider>();
    if (auto* s = m_Slider.Get()) m_Changed = s->onValueChanged.Subscribe([this](float v) { OnValueChanged(v); });
}

void SliderValueBinder::LateUpdate() {
    auto* s = m_Slider.Get();
    if (!s) return;
    const float v = Value();
    // Writing only on a difference keeps an unchanged value from being set again every frame.
    if (v != s->value()) s->SetValue(v);
}

// Without a line configuration the value reads as 0, so LateUpdate moves the slider towards 0.
float BrushAlphaSliderController::Value() const { return LineConfig ? LineConfig->Color()->Alpha() : 0.0f; }
void BrushAlphaSliderController::SetValue(float v) {
    if (LineConfig) LineConfig->Color()->SetAlpha(v);
}

float BrushHueSliderController::Value() const { return LineConfig ? LineConfig->Color()->H() : 0.0f; }
void BrushHueSliderController::SetValue(float v) {
    if (LineConfig) LineConfig->Color()->SetH(v);
}

float BrushSpacingSliderController::Value() const { return LineConfig ? LineConfig->Spacing : 0.0f; }
void BrushSpacingSliderController::SetValue(float v) {
    if (LineConfig) LineConfig->Spacing = v;
}

float BrushSizeSliderController::Value() const { return LineConfig ? LineConfig->Scale : 0.0f; }
void BrushSizeSliderController::SetValue(float v) {
    if (LineConfig) LineConfig->Scale = v;
    // The indicator takes the size even when there is no line configuration to store it.
    if (auto* indicator = Indicator.Get()) indicator->SetLocalScale({v, v, 0});
}
void BrushSizeSliderController::Update() {
    // Writes the scale back unchanged for the sake of the indicator: a Scale of 0.5 set elsewhere
    // gives it (0.5, 0.5, 0).
    if (LineConfig) SetValue(LineConfig->Scale);
}
void BrushSizeSliderController::SetColor() {
    if (auto* line = LineImg.Get(); line && LineConfig) line->SetColor(LineConfig->Color()->Color());
}

}  // namespace Chromix::UI::Sliders
