/*
 * Recentres a rect's pivot and works out the matching position shift as a component-wise product.
 */
#include "framework/clicks/RectTransformUtils.h"

namespace Zelq {

void RectTransformUtils::CenterPivot(Engine::RectTransform* rt) {
    if (!rt) return;
    const Engine::Vector2 half{0.5f, 0.5f};
    const Engine::Vector3 scale = rt->localScale();
    // Taken before SetPivot, which would make the first factor zero. Pivot (0, 0.5), size (200,
    // 100) and scale (2, 1) give a shift of (0.5 * 200 * 2, 0) = (200, 0).
    const Engine::Vector2 items[] = {half - rt->pivot(), rt->sizeDelta(), {scale.x, scale.y}};
    rt->SetPivot(half);
    rt->SetAnchoredPosition(rt->anchoredPosition() + MultiplyV2(items));
}

Engine::Vector2 RectTransformUtils::MultiplyV2(std::span<const Engine::Vector2> items) {
    Engine::Vector2 out{1, 1};
    for (auto v : items) out = Engine::Vector2::Scale(out, v);
    return out;
}

}  // namespace Zelq
