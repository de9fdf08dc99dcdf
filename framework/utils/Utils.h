#pragma once
// The framework's toolbox (namespace Zelq::Utils). Index:
//   Random picks      GetRandomElement, GetRandomIndex, GetRandomEnum, RandomBool, ShuffleThis, Shuffle
//   Copies            CopyArray, CopyList, CopyAndAddToEnd, CopyAndRemoveAt
//   Text              ConvertToString, EnumerableToString, Add, UnencodeHtml, Md5Sum (ToEnum: EnumNames.h)
//   Preferences       GetUID, SetCurrentTimeToPref, HasTimePassed
//   Screen            GetAspectDelta
//   Failures          LogException (framework/debug/CatchedException.h)
// Every random draw goes through Engine::Random, and the draw counts are part of the contract:
// games seed the source and replay the same picks.
#include <chrono>
#include <concepts>
#include <cstddef>
#include <map>
#include <optional>
#include <ranges>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "framework/debug/CatchedException.h"
#include "framework/utils/EnumNames.h"

namespace Zelq::Utils {

inline constexpr std::string_view EMPTY_LIST_MESSAGE = "Get Random Element from empty list";

// ---- Random picks ------------------------------------------------------------------------------

// The element at a random position (one draw). An empty list throws ArgumentOutOfRangeException.
template <typename T>
[[nodiscard]] const T& GetRandomElement(std::span<const T> list) {
    if (list.empty()) throw Engine::ArgumentOutOfRangeException(std::string(EMPTY_LIST_MESSAGE));
    return list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}
template <typename T>
[[nodiscard]] const T& GetRandomElement(const std::vector<T>& list) {
    return GetRandomElement(std::span<const T>(list));
}

// From a random start, the first position (probing forward, wrapping) whose element satisfies
// `predicate`; the start itself when none does. One draw. Empty: ArgumentException.
template <typename T, typename Pred>
[[nodiscard]] int GetRandomIndex(std::span<const T> list, Pred&& predicate) {
    if (list.empty()) throw Engine::ArgumentException(std::string(EMPTY_LIST_MESSAGE));
    const int n = static_cast<int>(list.size());
    const int start = Engine::Random::Range(0, n);
    for (int i = 0; i < n; ++i) {
        const int pos = (start + i) % n;
        if (predicate(list[static_cast<size_t>(pos)])) return pos;
    }
    return start;
}
template <typename T, typename Pred>
[[nodiscard]] int GetRandomIndex(const std::vector<T>& list, Pred&& predicate) {
    return GetRandomIndex(std::span<const T>(list), std::forward<Pred>(predicate));
}

template <typename T, typename Pred>
[[nodiscard]] const T& GetRandomElement(std::span<const T> list, Pred&& predicate) {
    return list[static_cast<size_t>(GetRandomIndex(list, std::forward<Pred>(predicate)))];
}
template <typename T, typename Pred>
requires std::predicate<Pred&, const T&>
[[nodiscard]] const T& GetRandomElement(const std::vector<T>& list, Pred&& predicate) {
    return GetRandomElement(std::span<const T>(list), std::forward<Pred>(predicate));
}

// From a random child of `container`, the first non-empty result of `selector` (a pointer, Ref or
// optional), probing forward and wrapping; empty when there are no children or none gives one.
// One draw when the container has children, none otherwise.
template <typename Selector>
[[nodiscard]] auto GetRandomElement(const Engine::Transform* container, Selector&& selector)
    -> std::invoke_result_t<Selector&, Engine::Transform*> {
    using R = std::invoke_result_t<Selector&, Engine::Transform*>;
    const int n = container ? container->childCount() : 0;
    if (n == 0) return R{};
    const int start = Engine::Random::Range(0, n);
    for (int i = 0; i < n; ++i) {
        R value = selector(container->GetChild((start + i) % n));
        if (value) return value;
    }
    return R{};
}

// One of E's defined members, each equally likely (one draw).
template <NamedEnum E>
[[nodiscard]] E GetRandomEnum() {
    constexpr auto table = EnumNames(E{});
    static_assert(!table.empty(), "an enum table lists at least one member");
    return table[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(table.size())))].second;
}

// A float draw above 0.5 (one draw).
[[nodiscard]] bool RandomBool();

// In place: for k from n down to 1, swap the elements at k-1 and a draw in 0..k-1. Lists of n >= 2
// elements take exactly n draws (the last pass swaps the first element with itself); shorter ones
// take none.
template <typename T>
void ShuffleThis(std::span<T> list) {
    const int n = static_cast<int>(list.size());
    if (n < 2) return;
    for (int k = n; k >= 1; --k) {
        const int i = Engine::Random::Range(0, k);
        using std::swap;
        swap(list[static_cast<size_t>(k - 1)], list[static_cast<size_t>(i)]);
    }
}
template <typename T>
void ShuffleThis(std::vector<T>& list) {
    ShuffleThis(std::span<T>(list));
}

// With createCopy, shuffles a copy and leaves `list` alone; otherwise shuffles `list` itself.
// Either way the shuffled order is returned.
template <typename Container>
[[nodiscard]] Container Shuffle(Container& list, bool createCopy = true) {
    if (createCopy) {
        Container copy = list;
        ShuffleThis(std::span<typename Container::value_type>(copy));
        return copy;
    }
    ShuffleThis(std::span<typename Container::value_type>(list));
    return list;
}

// ---- Copies ------------------------------------------------------------------------------------

template <typename T>
[[nodiscard]] std::vector<T> CopyArray(std::span<const T> array) {
    return {array.begin(), array.end()};
}
template <std::ranges::input_range R>
[[nodiscard]] auto CopyList(const R& collection) {
    return std::vector<std::ranges::range_value_t<R>>(std::ranges::begin(collection), std::ranges::end(collection));
}
// The elements followed by `element` (just `element` for an empty array).
template <typename T>
[[nodiscard]] std::vector<T> CopyAndAddToEnd(std::span<const T> array, const T& element) {
    std::vector<T> out(array.begin(), array.end());
    out.push_back(element);
    return out;
}
// The elements without the one at `index`; a plain copy when `index` is outside the array.
template <typename T>
[[nodiscard]] std::vector<T> CopyAndRemoveAt(std::span<const T> array, int index) {
    std::vector<T> out(array.begin(), array.end());
    if (index >= 0 && static_cast<size_t>(index) < out.size()) out.erase(out.begin() + index);
    return out;
}

// ---- Text --------------------------------------------------------------------------------------

inline constexpr std::string_view NEW_LINE = "\n";

// An element's text: strings as they are, named enums by name, booleans as True/False, others
// through fmt.
template <typename T>
[[nodiscard]] std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (NamedEnum<T>) {
        return EnumToString(value);
    } else if constexpr (std::is_enum_v<T>) {
        return fmt::format("{}", static_cast<std::underlying_type_t<T>>(value));
    } else {
        return fmt::format("{}", value);
    }
}

// "Length = n", then one line per element: its position, ":\t", its text.
template <typename T>
[[nodiscard]] std::string ConvertToString(std::span<const T> list) {
    std::string out = fmt::format("Length = {}{}", list.size(), NEW_LINE);
    for (size_t i = 0; i < list.size(); ++i) out += fmt::format("{}:\t{}{}", i, ToText(list[i]), NEW_LINE);
    return out;
}
template <typename T>
[[nodiscard]] std::string ConvertToString(const std::vector<T>& list) {
    return ConvertToString(std::span<const T>(list));
}
// "Length = n", then one line per pair: the key's text, ":\t", the value's text.
template <typename Map>
requires requires(const Map& m) {
    m.begin()->first;
    m.begin()->second;
}
[[nodiscard]] std::string ConvertToString(const Map& dictionary) {
    std::string out = fmt::format("Length = {}{}", dictionary.size(), NEW_LINE);
    for (const auto& [key, value] : dictionary) out += fmt::format("{}:\t{}{}", ToText(key), ToText(value), NEW_LINE);
    return out;
}
// One line per element (position from 0, ":\t", text), no header.
template <std::ranges::input_range R>
[[nodiscard]] std::string EnumerableToString(const R& sequence) {
    std::string out;
    size_t i = 0;
    for (const auto& element : sequence) out += fmt::format("{}:\t{}{}", i++, ToText(element), NEW_LINE);
    return out;
}

// Adds the member's name to the set.
template <NamedEnum E>
void Add(std::set<std::string>& set, E value) {
    set.insert(EnumToString(value));
}

// Removes every entity that starts with "&#", up to and including the next ';' (the entities go,
// they are not turned into characters). An "&#" with no ';' after it is kept with the rest.
[[nodiscard]] std::string UnencodeHtml(std::string_view str);
// The MD5 digest of the UTF-8 bytes, as 32 lower-case hexadecimal digits.
[[nodiscard]] std::string Md5Sum(std::string_view strToEncrypt);

// ---- Preferences -------------------------------------------------------------------------------

inline constexpr const char* UID_PREF = "UID";

// The identifier stored under "UID"; when there is none (or it is empty), a new random GUID
// ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower case) is stored, saved on the next frame and
// returned. The GUID comes from the system's secure random source, never the seeded game source,
// so every device gets its own and game draws are untouched.
[[nodiscard]] std::string GetUID();

// Stores the current time (Engine::Time::Now) under `prefKey`, saved on the next frame.
void SetCurrentTimeToPref(std::string_view prefKey);
// Whether now is later than the stored time plus `delay`; `defVal` when nothing readable is stored.
[[nodiscard]] bool HasTimePassed(std::string_view prefKey, std::chrono::microseconds delay, bool defVal = true);
[[nodiscard]] bool HasTimePassed(std::string_view prefKey, int days, bool defVal = true);

// ---- Screen ------------------------------------------------------------------------------------

// `aspect` (width / height) clamped to the two bounds and mapped so the smaller gives 0 and the
// larger 1; 0 when the bounds are equal or the aspect is not a number.
[[nodiscard]] float GetAspectDelta(float aspect, float minAspect, float maxAspect);
// The same for the main view: the screen's aspect (the main camera fills the screen); 0 while the
// screen has no size.
[[nodiscard]] float GetAspectDelta(float minAspect = 4.0f / 3.0f, float maxAspect = 16.0f / 9.0f);

}  // namespace Zelq::Utils
