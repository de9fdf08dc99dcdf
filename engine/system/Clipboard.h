#pragma once
// The system clipboard, as text. Without a display (headless, tests) the text is kept in the
// program, so a copy and a paste within it still meet.
#include <string>

namespace Engine::System {
// True when the system clipboard took the text; false when only the program's own copy holds it.
bool SetClipboardText(const std::string& text);
[[nodiscard]] std::string GetClipboardText();
}  // namespace Engine::System
