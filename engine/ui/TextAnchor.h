#pragma once
#include "engine/core/Math.h"

namespace Engine::UI {

// Where content sits in its rectangle; upper rows first, as the numbering 0..8 reads.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 left .. 1 right, and 0 bottom .. 1 top.
inline Vector2 AnchorFraction(TextAnchor a) {
    int n = static_cast<int>(a);
    return {static_cast<float>(n % 3) * 0.5f, 1.0f - static_cast<float>(n / 3) * 0.5f};
}

}  // namespace Engine::UI
