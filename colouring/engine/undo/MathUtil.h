#pragma once
// Wrap-around arithmetic for rings and hues.
namespace Chromix::Utils::MathUtil {
// v + 1, or min when that reaches max (max exclusive).
[[nodiscard]] int IncrementIntLoop(int v, int min, int max);
// v - 1, or max - 1 when that falls below min.
[[nodiscard]] int DecrementIntLoop(int v, int min, int max);
// Wraps value into min..max; values inside come back unchanged (max itself included).
[[nodiscard]] float LoopValue(float value, float min, float max);
}  // namespace Chromix::Utils::MathUtil
