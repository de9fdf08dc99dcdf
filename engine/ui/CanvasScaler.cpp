/*
 * Turns the screen size into a scale factor and hands it to the canvas on the same object. The
 * constant mode ignores the screen; the other compares it with the reference resolution on each
 * axis and picks or blends the two ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"

namespace Engine::UI {

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes away from the division and the logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    float sx = screen.x / referenceResolution.x, sy = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending in log space keeps a 2x wider and 2x taller screen symmetric.
            float w = Mathf::Clamp01(matchWidthOrHeight);
            // With ratios 2 and 0.5 and w at 0.5, the logs 1 and -1 average to 0, giving factor 1;
            // a plain average would give 1.25.
            return std::pow(2.0f, Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), w));
        }
    }
}

void CanvasScaler::Apply() {
    if (auto* c = GetComponent<Canvas>())
        c->SetScaleFactor(ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}));
}

}  // namespace Engine::UI
