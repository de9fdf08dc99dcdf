#pragma once
// The screen's safe area in pixels (lower-left origin): the part away from notches and rounded
// corners. A desktop window has none of those, so it is the whole window; tests and platforms
// with cut-outs may override it.
#include <optional>

#include "engine/core/Math.h"

namespace Zelq::Utility {

[[nodiscard]] Engine::Rect ScreenSafeArea();
// nullopt goes back to the whole window. Reset between tests.
void SetSafeAreaOverride(std::optional<Engine::Rect> area);

}  // namespace Zelq::Utility
