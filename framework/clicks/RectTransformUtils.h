#pragma once
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Zelq {

class RectTransformUtils {
public:
    // Moves the pivot to the centre and shifts the anchored position to match, so a rect whose
    // anchors meet stays where it was on screen.
    static void CenterPivot(Engine::RectTransform* rt);
    // The component-wise product of all the vectors, from (1, 1); (1, 1) for none.
    [[nodiscard]] static Engine::Vector2 MultiplyV2(std::span<const Engine::Vector2> items);
};

}  // namespace Zelq
