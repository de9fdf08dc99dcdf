/*
 * Vetoes pointer hits outside the element's own rectangle; a mask that is inactive or disabled
 * lets them all through.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"

namespace Engine::UI {

bool Mask::IsRaycastLocationValid(Vector2 p) const {
    return !isActiveAndEnabled() || RectangleContainsScreenPoint(gameObject()->rectTransform(), p);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 p) const {
    return !isActiveAndEnabled() || RectangleContainsScreenPoint(gameObject()->rectTransform(), p);
}

}  // namespace Engine::UI
