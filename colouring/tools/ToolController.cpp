/*
 * Maps tools to their names and applies a choice across the list of tool buttons. Awake claims the
 * shared instance, and Start makes the first choice through the same path as any later one.
 */
#include "colouring/tools/ToolController.h"

#include "colouring/engine/controls/ChangeBrushOnClickController.h"
#include "colouring/engine/idle/InactivityManager.h"
#include "colouring/engine/objects/InstanceSlot.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

const char* ToolName(ToolController::Tool tool) {
    // Indexed by the enum's value, so the order must follow the enum. ToolBrushes builds file
    // paths from these strings: respelling "RandonPencil" here would make it look for another
    // file.
    static constexpr const char* NAMES[ToolController::TOOL_COUNT] = {
        "Ink", "Pencil", "Bucket", "Brush", "Magic", "Eraser", "RandomBrush", "RandonPencil", "Stamp", "ColorStamp", "Spray"};
    const int i = static_cast<int>(tool);
    return i >= 0 && i < ToolController::TOOL_COUNT ? NAMES[i] : "";
}

ToolController* ToolController::Instance() { return Chromix::Utils::InstanceSlot<ToolController>().Get(); }

void ToolController::Awake() { Chromix::Utils::ClaimInstance(this); }
void ToolController::OnDestroy() { Chromix::Utils::ReleaseInstance(this); }
void ToolController::Start() { SetToolTo(Tool::Brush); }

void ToolController::SetToolTo(Tool tool) {
    if (auto* idle = InactivityManager::Instance()) idle->ScreenActivityReset(InactivityManager::Screen::Coloring);
    // Copied: applying a brush runs scene code that may change the list.
    const auto buttons = ToolsHoris;
    for (const auto& ref : buttons) {
        auto* button = ref.Get();
        if (!button) continue;
        // When no button carries the tool, every toggle is switched off and no brush is applied.
        const bool chosen = button->Tool == tool;
        if (chosen) button->Change();
        if (auto* toggle = button->GetComponent<Engine::UI::Toggle>()) toggle->SetIsOn(chosen);
    }
}
