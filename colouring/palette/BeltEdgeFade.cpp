/*
 * Sets each colour's opacity and touch handling from its distance to the nearest screen edge,
 * measured anew each frame.
 */
#include "colouring/palette/BeltEdgeFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/CanvasGroup.h"

void BeltEdgeFade::LateUpdate() {
    const float w = static_cast<float>(Engine::Screen::width()), h = static_cast<float>(Engine::Screen::height());
    for (const auto& ref : Colours) {
        auto* group = ref.Get();
        auto* rt = group ? group->gameObject()->rectTransform() : nullptr;
        if (!rt) continue;
        Engine::Vector3 c[4];
        rt->GetWorldCorners(c);
        const float unit = std::abs(rt->root()->lossyScale().x);  // pixels per interface unit: the canvas's scale
        float gap = 1e9f;
        // A corner beyond the screen makes the gap negative, which ends as alpha 0.
        for (const auto& p : c) gap = std::min({gap, p.x, p.y, w - p.x, h - p.y});
        // With the default margin and fade, a gap of 28 units gives (28 - 8) / 40 = 0.5; 48 or
        // more is whole, 8 or less is gone.
        const float a = std::clamp((gap / std::max(unit, 1e-6f) - (Margin - Fade)) / Fade, 0.0f, 1.0f);
        group->SetAlpha(a);
        group->interactable = group->blocksRaycasts = a > 0.01f;
    }
}
