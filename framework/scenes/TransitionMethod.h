#pragma once

namespace Zelq::SceneManagement {
// Default uses the settings' method; Tween fades for the given duration; None fades in 0 seconds.
enum class TransitionMethod : int { Default = 0, Tween = 1, None = 2 };
}  // namespace Zelq::SceneManagement
