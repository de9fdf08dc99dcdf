/*
 * Computes sprite boxes in two ways: from the transformed corners for world space, and from size
 * and pivot alone for the sprite's own space.
 */
#include "shell/camera/CameraBounds.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace PlayIC::CameraBounds {

Engine::Rect WorldBounds(const Engine::SpriteRenderer& renderer) {
    if (!renderer.sprite()) return {};
    Engine::Vector3 c[4];
    renderer.GetWorldCorners(c);
    // Starting from a real corner rather than zero keeps the origin out of the box when the sprite
    // lies away from it.
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Engine::Rect::MinMax(x0, y0, x1, y1);
}

Engine::Rect LocalBounds(const Engine::SpriteRenderer& renderer) {
    const auto& s = renderer.sprite();
    if (!s) return {};
    Engine::Vector2 size = s->size();
    Engine::Vector2 pivot = s->pivot();
    // The pivot is a fraction of the size: a 4 by 2 sprite with pivot (0.5, 0) gives x -2, y 0,
    // width 4, height 2.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

}  // namespace PlayIC::CameraBounds
