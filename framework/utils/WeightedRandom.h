#pragma once
// An index drawn by weight: CalcLookups turns weights into running shares once, and each pick is
// one float draw and a bisection over them.
#include <span>
#include <vector>

namespace Zelq {

class WeightedRandom {
public:
    // Running sums of the weights divided by their total; the last entry is 1 within float
    // precision. Negative or non-finite weights count as 0; when the total is 0 every entry counts
    // the same, so a pick is never undefined.
    [[nodiscard]] static std::vector<float> CalcLookups(std::span<const float> weights);
    // The first position whose running share is not below `needle` (0 for fewer than 2 entries);
    // one past the last when the needle is above every entry.
    [[nodiscard]] static int BinarySearch(float needle, std::span<const float> lookups);
    // A position by weight (one draw); -1 for no entries. Always a position within `lookups`, and
    // never one whose share is empty while another has some.
    [[nodiscard]] static int PrecalculatedRandomW(std::span<const float> lookups);
    [[nodiscard]] static int RandomW(std::span<const float> weights);
};

}  // namespace Zelq
