#include "colouring/page/StuffExchange.h"

#include "colouring/effects/PainterParticleEmitter.h"
#include "colouring/engine/controls/SliderValueBinder.h"
#include "colouring/palette/ColorPickerController.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/ui/Slider.h"

namespace {
Engine::Ref<StuffExchange>& Registered() {
    static Engine::Ref<StuffExchange> ref;
    static bool registered = (Engine::RegisterReset([] { ref.Reset(); }), true);
    (void)registered;
    return ref;
}
}  // namespace

StuffExchange* StuffExchange::Instance() { return Registered().Get(); }
void StuffExchange::Awake() { Registered() = this; }
void StuffExchange::OnDestroy() {
    if (Registered().Get() == this) Registered().Reset();
}

void StuffExchange::SetSliderColor() {
    if (auto* slider = BrushSliderHoriz.Get()) slider->SetColor();
}

void StuffExchange::SetParticlesColor(Engine::Color) {}

void StuffExchange::SwitchBrushSliders(bool on) {
    if (auto* slider = BrushSizeSliderHoriz.Get()) slider->SetInteractable(on);
}

void StuffExchange::SetStampIcon(std::shared_ptr<Engine::Sprite> icon, bool changeColor) {
    if (auto* picker = ColorBeltHoriz.Get()) picker->SetStampIcon(std::move(icon), changeColor);
}

void StuffExchange::ResetStampIcon() {
    if (auto* picker = ColorBeltHoriz.Get()) picker->ResetStampIcon();
}

void StuffExchange::SetParticle(ToolController::Tool tool) {
    if (auto* emitter = PainterParticleEmitter.Get()) emitter->SetCurrentParticle(tool);
}

void StuffExchange::SwitchColorbelts(bool on) {
    if (auto* picker = ColorBeltHoriz.Get()) picker->SwitchTogglers(on);
}

void StuffExchange::ShowPaintedAllPanelIfNeeded() { Engine::Log::Message("ShowPaintedAllPanelIfNeeded"); }
