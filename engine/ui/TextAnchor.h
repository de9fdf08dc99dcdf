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
    const int n = static_cast<int>(a);
    const int column = n % 3, row = n / 3;  // upper, middle, lower rows of left, centre, right
    return {static_cast<float>(column) * 0.5f, 1.0f - static_cast<float>(row) * 0.5f};
}

}  // namespace Engine::UI
