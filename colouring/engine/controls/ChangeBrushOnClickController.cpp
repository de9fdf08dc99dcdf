/*
 * Carries a tool button's press through the page's shared objects, each of which is optional: a
 * missing one skips its own steps and the rest still run. Press calls Change before raising
 * OnToolSelected, so listeners find the button's brush already in the line configuration.
 */
#include "colouring/engine/controls/ChangeBrushOnClickController.h"

#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/tools/Brush.h"
#include "colouring/engine/tools/LineConfig.h"
#include "colouring/page/StuffExchange.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reset.h"

namespace Chromyx::UI {

int& ChangeBrushOnClickController::m_SoundIndex() {
    static int index = (Engine::RegisterReset([] { m_SoundIndex() = 0; }), 0);
    return index;
}

void ChangeBrushOnClickController::Awake() {
    // Missing scene data is only logged, and the button stays usable, so Change checks both
    // pointers again.
    if (!LineConfig) Engine::Log::Error("LineConfig must be provided (" + gameObject()->name() + ")");
    if (!Brush) Engine::Log::Error("Brush could not be null here (" + gameObject()->name() + ")");
}

void ChangeBrushOnClickController::OnPointerClick(Engine::UI::PointerEventData&) { Press(); }

void ChangeBrushOnClickController::Press() {
    auto* hub = StuffExchange::Instance();
    if (hub) hub->ResetStampIcon();
    if (auto* tools = ToolController::Instance()) tools->SetToolTo(Tool);
    Change();
    OnToolSelected.Invoke();
    if (hub) {
        // The flags say what to disable while the hub's switches are given what to enable, hence
        // the negation: DisableBrushSizeSlider = true passes false.
        hub->SwitchBrushSliders(!DisableBrushSizeSlider);
        hub->SwitchColorbelts(!DisableColorpicker);
        hub->SetParticle(Tool);
    }
    PlaySound();
}

// The tool change is reported even without a line configuration. A null Brush is still assigned,
// but the stored name then stays as it was.
void ChangeBrushOnClickController::Change() {
    if (auto* catcher = EventsCatcher::Instance()) catcher->ToolChange(gameObject()->name());
    if (!LineConfig) return;
    LineConfig->Brush = Brush;
    if (Brush) {
        Engine::PlayerPrefs::SetString(LineConfig->gameObject()->name(), Brush->name);
        Engine::PlayerPrefs::Save();
    }
}

void ChangeBrushOnClickController::PlaySound() { PlayNextSound(m_Sounds, m_SoundIndex()); }

}  // namespace Chromyx::UI
