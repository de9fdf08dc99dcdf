#pragma once
#include "engine/core/Transform.h"

namespace Engine::UI {

namespace LayoutRebuilder {
// Runs the layout pass over the subtree under `root` (widths, then heights).
void Rebuild(RectTransform* root);
}  // namespace LayoutRebuilder

namespace LayoutUtility {
// axis 0 is horizontal, 1 vertical. Min defaults to 0; preferred is at least min; flexible defaults to 0.
[[nodiscard]] float GetMinSize(const RectTransform* rt, int axis);
[[nodiscard]] float GetPreferredSize(const RectTransform* rt, int axis);
[[nodiscard]] float GetFlexibleSize(const RectTransform* rt, int axis);
}  // namespace LayoutUtility

}  // namespace Engine::UI
