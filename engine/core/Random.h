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

// The generator's whole state, to replay the same draws later (a maze made again, say).
struct SavedState {
    uint32_t x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const SavedState&) const = default;
};
[[nodiscard]] SavedState GetState();
// Puts a saved state back; the draw count goes on.
void SetState(const SavedState& state);
}  // namespace Engine::Random
