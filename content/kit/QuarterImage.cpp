#include "content/kit/QuarterImage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"

namespace Content::Kit {

void QuarterImage::PopulateMesh(Engine::UI::UIMesh& mesh) const {
    mesh.Clear();
    const auto& picture = sprite();
    if (!picture) return;
    mesh.texture = picture->texture();
    const Engine::Vector2 uv0 = picture->uvMin(), uv1 = picture->uvMax();
    const Engine::Rect r = DrawingRect();
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    // Each quarter runs from the centre (the quarter's first texel) out to its corner.
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f}) {
            const Engine::Rect q{sx < 0 ? r.x : cx, sy < 0 ? r.y : cy, r.width / 2, r.height / 2};
            const Engine::Vector2 from{sx < 0 ? uv1.x : uv0.x, sy < 0 ? uv1.y : uv0.y};
            const Engine::Vector2 to{sx < 0 ? uv0.x : uv1.x, sy < 0 ? uv0.y : uv1.y};
            mesh.AddQuad(q, color(), from, to);
        }
}

bool QuarterImage::IsRaycastLocationValid(Engine::Vector2 screenPoint) const {
    if (alphaHitTestMinimumThreshold <= 0) return true;
    if (alphaHitTestMinimumThreshold > 1) return false;
    const auto& picture = sprite();
    if (!picture || !picture->texture()) return true;
    Engine::Vector2 local;
    if (!Engine::UI::ScreenPointToLocalPoint(rectTransform(), screenPoint, local)) return false;
    const Engine::Rect r = DrawingRect();
    if (r.width <= 0 || r.height <= 0) return false;
    const float u = std::fabs(2 * (local.x - r.x) / r.width - 1), v = std::fabs(2 * (local.y - r.y) / r.height - 1);
    if (u > 1 || v > 1) return false;
    const Engine::Rect sr = picture->rect();
    const int px = std::min(static_cast<int>(sr.x + u * sr.width), static_cast<int>(sr.xMax()) - 1);
    const int py = std::min(static_cast<int>(sr.y + v * sr.height), static_cast<int>(sr.yMax()) - 1);
    return static_cast<float>(picture->texture()->GetPixel(px, py).a) / 255.0f >= alphaHitTestMinimumThreshold;
}

}  // namespace Content::Kit
