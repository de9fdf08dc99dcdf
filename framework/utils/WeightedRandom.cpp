#include "framework/utils/WeightedRandom.h"

#include <cmath>

#include "engine/core/Random.h"

namespace Zelq {
namespace {
bool IsEmptyShare(std::span<const float> lookups, int i) {
    const float before = i == 0 ? 0.0f : lookups[static_cast<size_t>(i - 1)];
    return !(lookups[static_cast<size_t>(i)] > before);
}
}  // namespace

std::vector<float> WeightedRandom::CalcLookups(std::span<const float> weights) {
    std::vector<float> lookups(weights.size());
    double total = 0;
    for (float w : weights)
        if (std::isfinite(w) && w > 0) total += w;
    const auto n = static_cast<double>(weights.size());
    double sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (total > 0) {
            const float w = weights[i];
            if (std::isfinite(w) && w > 0) sum += w;
            lookups[i] = static_cast<float>(sum / total);
        } else {
            lookups[i] = static_cast<float>(static_cast<double>(i + 1) / n);
        }
    }
    return lookups;
}

int WeightedRandom::BinarySearch(float needle, std::span<const float> lookups) {
    const int length = static_cast<int>(lookups.size());
    if (length < 2) return 0;
    int lo = 0, hi = length - 1, mid = 0;
    while (lo < hi) {
        mid = (lo + hi) / 2;
        const float entry = lookups[static_cast<size_t>(mid)];
        if (entry < needle) {
            lo = mid + 1;
        } else if (entry > needle) {
            hi = mid - 1;
        } else {
            return mid;
        }
    }
    if (lo == hi) return lookups[static_cast<size_t>(lo)] >= needle ? lo : lo + 1;
    return mid;
}

int WeightedRandom::PrecalculatedRandomW(std::span<const float> lookups) {
    const int length = static_cast<int>(lookups.size());
    if (length == 0) return -1;
    int index = BinarySearch(Engine::Random::value(), lookups);
    // The last running share can round just below 1, which sends a top draw one past the end.
    if (index >= length) index = length - 1;
    // A draw exactly on a boundary (0 included) can land on an entry with no share of its own;
    // move to the nearest entry that has one, forward first.
    if (IsEmptyShare(lookups, index)) {
        int next = index;
        while (next < length && IsEmptyShare(lookups, next)) ++next;
        if (next < length) return next;
        int previous = index;
        while (previous >= 0 && IsEmptyShare(lookups, previous)) --previous;
        if (previous >= 0) return previous;
    }
    return index;
}

int WeightedRandom::RandomW(std::span<const float> weights) { return PrecalculatedRandomW(CalcLookups(weights)); }

}  // namespace Zelq
