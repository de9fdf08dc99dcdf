#pragma once
// The brushes of the page's tools, read from their files ("Brushes/" + the tool's name), held for as
// long as the page lives. A brush file that is missing or unreadable is logged and the tool gets the
// built-in brush of its kind, so the child can always paint. The two-finger magnifier is built in.
#include <array>
#include <memory>

#include "colouring/engine/tools/Brush.h"
#include "colouring/engine/tools/BrushLibrary.h"
#include "colouring/tools/ToolController.h"
#include "engine/core/Component.h"

class ToolBrushes : public Engine::Component {
public:
    static constexpr const char* FOLDER = "Brushes/";

    // Loads every tool's brush; called once by the scene before the tools are wired.
    void Load();
    [[nodiscard]] Chromix::Tools::Brush* Get(ToolController::Tool tool) const;
    [[nodiscard]] Chromix::Tools::Brush* Magnifier() const;

private:
    std::array<std::unique_ptr<Chromix::Tools::Brush>, ToolController::TOOL_COUNT> m_Brushes;
    std::unique_ptr<Chromix::Tools::BrushLibrary> m_BuiltIn;  // the fall-backs and the magnifier
};
