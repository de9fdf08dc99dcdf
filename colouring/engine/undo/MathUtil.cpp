/*
 * Steps integer ring indices by one with wrap-around, and shifts floats by whole ranges until they
 * fit.
 */
#include "colouring/engine/undo/MathUtil.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Chromix::Utils::MathUtil {

int IncrementIntLoop(int v, int min, int max) { return v + 1 >= max ? min : v + 1; }
int DecrementIntLoop(int v, int min, int max) { return v - 1 < min ? max - 1 : v - 1; }

float LoopValue(float value, float min, float max) {
    const float range = max - min;
    if (range < 0.0f) Engine::Log::Error("max must be greater than min");
    if (range == 0.0f) return min;  // nothing to wrap into; avoids 0/0
    // In 0..360, 750 is 390 past max: trunc(1.08) + 1 = 2 ranges come off, leaving 30.
    if (value > max) return value - range * (std::trunc((value - max) / range) + 1.0f);
    if (value < min) return value - range * (std::trunc((value - min) / range) - 1.0f);
    return value;
}

}  // namespace Chromix::Utils::MathUtil
