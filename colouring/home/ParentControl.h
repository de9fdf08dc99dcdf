#pragma once
// Anything that sends the child out of the program (a store page, a link) first asks a grown-up:
// the parental gate (the "ParentCheckPopup" template) is shown over `parent`, and `success` runs
// only after the right answer; `fail` when the gate is closed. Without the gate nothing runs.
#include <functional>

namespace Engine {
class Transform;
}
class ParentCheckPopup;

inline constexpr const char* PARENT_GATE_TEMPLATE_PATH = "ParentCheckPopup";

// Shows the gate; null (logged) when there is no gate template or no place to show it.
ParentCheckPopup* AskParent(Engine::Transform* parent, std::function<void()> success, std::function<void()> fail = {});
