#pragma once
// Clip the children to this element's rectangle, for drawing and for pointer hits. Mask uses its
// graphic's rectangle and can hide that graphic; RectMask2D needs no graphic. A rotated mask clips
// to its screen-aligned bounds.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

class Mask : public Component, public ICanvasRaycastFilter {
public:
    bool showMaskGraphic = true;  // false: the graphic only defines the clip
    [[nodiscard]] bool IsRaycastLocationValid(Vector2 screenPoint) const override;
};

class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
    [[nodiscard]] bool IsRaycastLocationValid(Vector2 screenPoint) const override;
};

}  // namespace Engine::UI
