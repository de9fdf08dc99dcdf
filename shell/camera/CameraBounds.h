#pragma once
// Bounds of sprites in world space and in the sprite's own space, for the camera utilities.
#include "engine/core/Math.h"

namespace Engine {
class SpriteRenderer;
}

namespace PlayIC::CameraBounds {
// The axis-aligned box around the renderer's world corners; empty without a sprite.
[[nodiscard]] Engine::Rect WorldBounds(const Engine::SpriteRenderer& renderer);
// The sprite's own box around its pivot (before the transform), in world units; empty without a sprite.
[[nodiscard]] Engine::Rect LocalBounds(const Engine::SpriteRenderer& renderer);
}  // namespace PlayIC::CameraBounds
