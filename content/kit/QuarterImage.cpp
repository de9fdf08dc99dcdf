/*
 * Draws one quarter picture as four mirrored quads that meet at the rectangle's centre, and folds
 * any point of that rectangle onto the same quarter for the alpha test.
 */
#include "content/kit/QuarterImage.h"

#include <cmath>

namespace Content::Kit {

void QuarterImage::PopulateMesh(Engine::UI::UIMesh& mesh) const {
    mesh.Clear();
    const auto& picture = sprite();
    // The mesh is already cleared, so an image without a sprite draws nothing.
    if (!picture) return;
    mesh.texture = picture->texture();
    const Engine::Vector2 uv0 = picture->uvMin(), uv1 = picture->uvMax();
    const Engine::Rect r = DrawingRect();
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    // Each quarter runs from the centre (the quarter's first texel) out to its corner.
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f}) {
            const Engine::Rect q{sx < 0 ? r.x : cx, sy < 0 ? r.y : cy, r.width / 2, r.height / 2};
            // On the left half u runs from uv1 back to uv0, which mirrors the picture.
            const Engine::Vector2 from{sx < 0 ? uv1.x : uv0.x, sy < 0 ? uv1.y : uv0.y};
            const Engine::Vector2 to{sx < 0 ? uv0.x : uv1.x, sy < 0 ? uv0.y : uv1.y};
            mesh.AddQuad(q, color(), from, to);
        }
}

Engine::Vector2 QuarterImage::SpriteFraction(Engine::Vector2 at, Engine::Rect r) const {
    // With x 0 and width 200, points 50 and 150 both give 0.5.
    return {std::fabs(2 * (at.x - r.x) / r.width - 1), std::fabs(2 * (at.y - r.y) / r.height - 1)};
}

}  // namespace Content::Kit
