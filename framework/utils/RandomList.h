#pragma once
// A list that hands out its items in one shuffled order, cycling: after a shuffle it gives the
// items at positions 1, 2, ..., count-1, then 0, then 1 again. It shuffles anew only when forced
// or when its count has moved by more than one since the last shuffle, so adding or removing a
// single item keeps the order going.
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "framework/utils/Utils.h"

namespace Zelq::Utility {

// A growable list (all of std::vector) plus the cycling pick. Not meant to be deleted through a
// std::vector pointer.
template <typename T>
class RandomList : public std::vector<T> {
public:
    static constexpr int NOT_SHUFFLED = -3;

    int last_shuffled = NOT_SHUFFLED;  // the count at the last shuffle
    int index = 0;                     // the position handed out last

    explicit RandomList(int capacity = 0) { this->reserve(capacity > 0 ? static_cast<size_t>(capacity) : 0); }
    explicit RandomList(const std::vector<T>& source) : std::vector<T>(source) {}
    RandomList(std::initializer_list<T> items) : std::vector<T>(items) {}

    // The next item; T{} for an empty list. A shuffle takes `count` draws, a plain step none.
    T Get() {
        const int count = static_cast<int>(this->size());
        if (count == 0) return T{};
        if (std::abs(last_shuffled - count) > 1) {
            Utils::ShuffleThis(std::span<T>(this->data(), this->size()));
            last_shuffled = count;
            index = 1 % count;
        } else {
            // Kept non-negative even when a caller wrote a negative index.
            index = static_cast<int>(((static_cast<long long>(index) + 1) % count + count) % count);
        }
        return (*this)[static_cast<size_t>(index)];
    }

    // The next Get shuffles.
    void ForceShuffle() { last_shuffled = NOT_SHUFFLED; }
};

}  // namespace Zelq::Utility
