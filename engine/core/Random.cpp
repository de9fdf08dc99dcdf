#include "engine/core/Random.h"

#include "engine/core/Reset.h"

namespace Engine::Random {
namespace {
struct State {
    uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
    uint64_t draws = 0;
};
State& S() {
    static ClassWide<State> s;
    return *s;
}
}  // namespace

void InitState(uint32_t seed) {
    auto& s = S();
    // Spread the seed over the four words the way a Mersenne-style initialiser does.
    s.x = seed;
    s.y = s.x * 1812433253u + 1;
    s.z = s.y * 1812433253u + 1;
    s.w = s.z * 1812433253u + 1;
    s.draws = 0;
}

uint32_t NextUInt() {
    auto& s = S();
    uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
    ++s.draws;
    return s.w;
}

int Range(int min, int max) {
    if (max <= min) return min;
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(NextUInt() % span));
}

float value() { return static_cast<float>(NextUInt() & 0x7FFFFF) / static_cast<float>(0x7FFFFF); }

float Range(float min, float max) { return min + (max - min) * value(); }

uint64_t DrawCount() { return S().draws; }

SavedState GetState() {
    const auto& s = S();
    return {s.x, s.y, s.z, s.w};
}

void SetState(const SavedState& state) {
    auto& s = S();
    // xorshift128 never leaves the all-zero state; refuse it rather than draw zeros for ever.
    if ((state.x | state.y | state.z | state.w) == 0) return;
    s.x = state.x, s.y = state.y, s.z = state.z, s.w = state.w;
}

}  // namespace Engine::Random
