#pragma once
// Sets its canvas's scale factor from the screen size.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine::UI {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;               // ConstantPixelSize: screen pixels per canvas unit
    Vector2 referenceResolution{800, 600};  // ScaleWithScreenSize: the design resolution, pixels
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // 0 follows the width, 1 the height, between blends (log scale)

    // The scale factor for a screen of `screen` pixels.
    [[nodiscard]] float ComputeScaleFactor(Vector2 screen) const;
    // Applies the factor to the canvas on the same object.
    void Apply();
};

}  // namespace Engine::UI
