#pragma once
// A tool button of the colouring page: a press resets the stamp icon, chooses the button's tool on
// the page (which applies its brush), tells the scene, switches the size slider and the colour
// picker on or off for the tool, picks the tool's stroke effects and plays a pop.
//
// Change alone applies the brush: the line configuration takes it and the preference store keeps
// the brush's name under the line configuration object's name.
#include <string>
#include <vector>

#include "colouring/engine/controls/PopSounds.h"
#include "colouring/tools/ToolController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/events/PointerEvents.h"

namespace Chromix::Tools {
class Brush;
class LineConfig;
}  // namespace Chromix::Tools

namespace Chromyx::UI {

class ChangeBrushOnClickController : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    // --- scene data --------------------------------------------------------------------------
    Chromix::Tools::LineConfig* LineConfig = nullptr;  // lives as long as the page's tools
    Chromix::Tools::Brush* Brush = nullptr;            // the tool's brush asset
    bool DisableBrushSizeSlider = false;
    bool DisableColorpicker = false;
    ToolController::Tool Tool = ToolController::Tool::Pencil;
    Engine::Event<> OnToolSelected;  // wired in the scene
    std::vector<std::string> m_Sounds = DefaultPopSounds();

    // Shared by every tool button.
    static int& m_SoundIndex();

    void Change();
    void PlaySound();
    // The press, in the order the page relies on.
    void Press();

    void Awake() override;
    void OnPointerClick(Engine::UI::PointerEventData& e) override;
};

}  // namespace Chromyx::UI
