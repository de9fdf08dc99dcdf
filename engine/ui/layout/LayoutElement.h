#pragma once
// Overrides the sizes an element reports to its layout group, or takes it out of layout.
#include "engine/core/Component.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine::UI {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignore = false;       // true: the parent group leaves this element where it is
    float minWidthValue = -1;  // canvas units; negative: no opinion
    float minHeightValue = -1;
    float preferredWidthValue = -1;
    float preferredHeightValue = -1;
    float flexibleWidthValue = -1;  // share of the spare space; negative: no opinion
    float flexibleHeightValue = -1;
    int priority = 1;

    [[nodiscard]] bool ignoreLayout() const override { return ignore; }
    [[nodiscard]] float minWidth() const override { return minWidthValue; }
    [[nodiscard]] float minHeight() const override { return minHeightValue; }
    [[nodiscard]] float preferredWidth() const override { return preferredWidthValue; }
    [[nodiscard]] float preferredHeight() const override { return preferredHeightValue; }
    [[nodiscard]] float flexibleWidth() const override { return flexibleWidthValue; }
    [[nodiscard]] float flexibleHeight() const override { return flexibleHeightValue; }
    [[nodiscard]] int layoutPriority() const override { return priority; }
};

}  // namespace Engine::UI
