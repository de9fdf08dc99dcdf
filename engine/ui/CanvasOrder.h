#pragma once
// The interface in draw order: one group per root canvas and per nested canvas that overrides
// sorting, groups ordered by sorting order (ties: the canvas enabled first is below), graphics in
// hierarchy order. Hit-testing walks the same list backwards.
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace Engine::UI {

class Canvas;
class Graphic;

struct DrawnGraphic {
    Graphic* graphic = nullptr;
    std::optional<Rect> clip;  // screen-space rectangle from masks above it
};

struct SortGroup {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    bool raycast = false;  // a GraphicRaycaster covers this canvas
    std::vector<DrawnGraphic> graphics;
};

[[nodiscard]] std::vector<SortGroup> CollectSortGroups();

}  // namespace Engine::UI
