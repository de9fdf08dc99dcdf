#pragma once
// Numbers read from files and the network become integers only when they fit. Converting a float
// such as 1e300, or a NaN, to an integer is undefined behaviour, and nlohmann's get<int>() does
// exactly that (it also wraps integers beyond the type's range); these helpers refuse instead.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace Engine::Json {

// `value` as T, cut toward zero as a cast would; empty for NaN, infinities and values out of T's range.
template <std::integral T>
[[nodiscard]] std::optional<T> FloatToInteger(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    const double cut = std::trunc(value);
    // The bounds as doubles: min is a power of two and exact; max + 1 (2 to the value bits) is one too.
    const double low = static_cast<double>(std::numeric_limits<T>::min());
    const double highExclusive = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (cut < low || cut >= highExclusive) return std::nullopt;
    return static_cast<T>(cut);
}

// A JSON number as T: integers that fit, and floats that fit once cut toward zero (as get<T>()
// would read them); empty for anything else, a number out of range among them.
template <std::integral T>
[[nodiscard]] std::optional<T> ToInteger(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                i > static_cast<int64_t>(std::numeric_limits<T>::max()))
                return std::nullopt;
        } else {
            if (i < 0 || static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        }
        return static_cast<T>(i);
    }
    if (v.is_number_float()) return FloatToInteger<T>(v.get<double>());
    return std::nullopt;
}

}  // namespace Engine::Json
