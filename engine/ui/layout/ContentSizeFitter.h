#pragma once
// Sizes its own rect to the minimum or preferred size of its content.
#include "engine/core/Component.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine::UI {

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

private:
    void Fit(int axis);
};

}  // namespace Engine::UI
