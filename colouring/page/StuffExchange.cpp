/*
 * Gives other code one place to reach the page's brush sliders, colour belt and particle emitter.
 * Awake claims the shared instance and OnDestroy releases it. The forwarding methods look up their
 * widget at the moment of the call and pass the request on, so a page without that widget ignores
 * it.
 */
#include "colouring/page/StuffExchange.h"

#include "colouring/effects/PainterParticleEmitter.h"
#include "colouring/engine/controls/SliderValueBinder.h"
#include "colouring/engine/objects/InstanceSlot.h"
#include "colouring/palette/ColorPickerController.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"

StuffExchange* StuffExchange::Instance() { return Chromix::Utils::InstanceSlot<StuffExchange>().Get(); }
void StuffExchange::Awake() { Chromix::Utils::ClaimInstance(this); }
void StuffExchange::OnDestroy() { Chromix::Utils::ReleaseInstance(this); }

void StuffExchange::SetSliderColor() {
    if (auto* slider = BrushSliderHoriz.Get()) slider->SetColor();
}

void StuffExchange::SetParticlesColor(Engine::Color) {}

// This acts on the size slider itself, while SetSliderColor goes through the separate
// BrushSliderHoriz reference.
void StuffExchange::SwitchBrushSliders(bool on) {
    if (auto* slider = BrushSizeSliderHoriz.Get()) slider->SetInteractable(on);
}

// The icon is taken by value and moved on to the picker; without a picker it is simply let go.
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
