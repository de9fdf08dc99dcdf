/*
 * Resizes its own rect to a width-to-height ratio, deriving one side from the other or centring
 * itself on the parent. Both layout passes run the same code on the current rect, and a ratio of 0
 * or less leaves it alone.
 */
#include "engine/ui/layout/AspectRatioFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Engine::UI {

void AspectRatioFitter::Fit() {
    auto* rt = gameObject()->rectTransform();
    if (!rt || aspectRatio <= 0) return;
    const Rect own = rt->rect();
    using Axis = RectTransform::Axis;
    switch (aspectMode) {
        case AspectMode::None: return;
        case AspectMode::WidthControlsHeight: rt->SetSizeWithCurrentAnchors(Axis::Vertical, own.width / aspectRatio); return;
        case AspectMode::HeightControlsWidth: rt->SetSizeWithCurrentAnchors(Axis::Horizontal, own.height * aspectRatio); return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            auto* parent = rt->parent() ? rt->parent()->AsRectTransform() : nullptr;
            if (!parent) return;
            const Rect p = parent->rect();
            // True when the parent's width sets the size. With a 200 by 100 parent and ratio 1,
            // fitting follows the height and gives 100 by 100; enveloping follows the width and
            // gives 200 by 200.
            const bool widthBound = (p.width / p.height > aspectRatio) == (aspectMode == AspectMode::EnvelopeParent);
            const float w = widthBound ? p.width : p.height * aspectRatio;
            const float h = widthBound ? p.width / aspectRatio : p.height;
            rt->SetAnchorMin({0.5f, 0.5f});
            rt->SetAnchorMax({0.5f, 0.5f});
            rt->SetSizeDelta({w, h});
            rt->SetAnchoredPosition({0, 0});
            return;
        }
    }
}

}  // namespace Engine::UI
