#pragma once
// The one random source of the program (xorshift128), seedable so tests can fix every draw.
#include <cstdint>

namespace Engine::Random {
void InitState(uint32_t seed);
[[nodiscard]] uint32_t NextUInt();
// min inclusive, max exclusive; returns min when max <= min.
[[nodiscard]] int Range(int min, int max);
// Both ends inclusive.
[[nodiscard]] float Range(float min, float max);
// 0..1 inclusive.
[[nodiscard]] float value();
// Number of draws since the last InitState; tests check exact draw counts with it.
[[nodiscard]] uint64_t DrawCount();
}  // namespace Engine::Random
