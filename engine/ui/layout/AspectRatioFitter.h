#pragma once
// Keeps its own rect at an aspect ratio: one side follows the other, or the rect fits inside or
// covers its parent.
#include "engine/core/Component.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine::UI {

class AspectRatioFitter : public Component, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;  // width / height, above 0

    void SetLayoutHorizontal() override { Fit(); }
    void SetLayoutVertical() override { Fit(); }
    // Applies the mode now.
    void Fit();
};

}  // namespace Engine::UI
