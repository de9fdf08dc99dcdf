/*
 * Holds two sets of brushes, one read from files and one built in, and answers each lookup from
 * the first set before the second. Load must run before any lookup, since until then both sets are
 * empty and the lookups return null. The pointers handed out stay owned here, so callers must not
 * delete them or keep them past this component or another Load.
 */
#include "colouring/tools/ToolBrushes.h"

#include <string>

#include "colouring/engine/tools/BrushFile.h"
#include "engine/core/Log.h"

namespace {
using Tool = ToolController::Tool;
// The built-in brush closest to a tool, for a tool whose file cannot be read.
Chromix::Tools::Brush* FallBack(const Chromix::Tools::BrushLibrary& lib, Tool tool) {
    switch (tool) {
        case Tool::Bucket: return lib.bucket.get();
        case Tool::Eraser: return lib.eraser.get();
        case Tool::Stamp:
        case Tool::ColorStamp: return lib.stamp.get();
        // Ink, Pencil, Brush, Magic, RandomBrush, RandonPencil and Spray all end up here.
        default: return lib.pencil.get();
    }
}
}  // namespace

void ToolBrushes::Load() {
    m_BuiltIn = Chromix::Tools::BrushLibrary::Create();
    for (int i = 0; i < ToolController::TOOL_COUNT; ++i) {
        const auto tool = static_cast<Tool>(i);
        m_Brushes[static_cast<size_t>(i)] = Chromix::Tools::LoadBrush(std::string(FOLDER) + ToolName(tool));
        if (!m_Brushes[static_cast<size_t>(i)])
            Engine::Log::Warning(std::string("Painter: the ") + ToolName(tool) + " paints with the built-in brush");
    }
}

Chromix::Tools::Brush* ToolBrushes::Get(Tool tool) const {
    const int i = static_cast<int>(tool);
    // Guards the array against a value cast from a number outside 0 to 10.
    if (i < 0 || i >= ToolController::TOOL_COUNT) return nullptr;
    if (auto* brush = m_Brushes[static_cast<size_t>(i)].get()) return brush;
    return m_BuiltIn ? FallBack(*m_BuiltIn, tool) : nullptr;
}

Chromix::Tools::Brush* ToolBrushes::Magnifier() const { return m_BuiltIn ? m_BuiltIn->magnifier.get() : nullptr; }
