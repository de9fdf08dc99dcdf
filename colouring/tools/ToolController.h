#pragma once
// The page's tool choice: one tool button per tool (the engine's ChangeBrushOnClickController with
// its toggle); choosing a tool applies that button's brush and switches exactly its toggle on.
// When the page first runs the brush is chosen.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Chromyx::UI {
class ChangeBrushOnClickController;
}

class ToolController : public Engine::Component {
public:
    enum class Tool : int32_t {
        Ink = 0,
        Pencil = 1,
        Bucket = 2,
        Brush = 3,
        Magic = 4,
        Eraser = 5,
        RandomBrush = 6,
        RandonPencil = 7,
        Stamp = 8,
        ColorStamp = 9,
        Spray = 10
    };
    static constexpr int TOOL_COUNT = 11;

    [[nodiscard]] static ToolController* Instance();

    // The tool buttons, scene data; a destroyed button is passed over.
    std::vector<Engine::Ref<Chromyx::UI::ChangeBrushOnClickController>> ToolsHoris;

    // Resets the colouring screen's idle prompt, applies the brush of the button of `tool` and
    // switches exactly that button's toggle on.
    void SetToolTo(Tool tool);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

// The tool's name as the scene and the brush files spell it ("Ink", "RandonPencil", ...).
[[nodiscard]] const char* ToolName(ToolController::Tool tool);
