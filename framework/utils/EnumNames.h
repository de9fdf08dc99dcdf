#pragma once
#include "engine/core/Ascii.h"
// Enum names without reflection: an enumeration opts in by declaring, in its own namespace, a
// constexpr function `EnumNames(E)` that returns its name table (found by argument-dependent lookup):
//
//     enum class Scenes { None, MainMenu, Colouring };
//     constexpr auto EnumNames(Scenes) {
//         return Zelq::EnumTable<Scenes, 3>{{{"None", Scenes::None}, {"MainMenu", Scenes::MainMenu},
//                                            {"Colouring", Scenes::Colouring}}};
//     }
//
// The table lists every defined member once, in declaration order.
#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Zelq {

template <typename E, size_t N>
using EnumTable = std::array<std::pair<std::string_view, E>, N>;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumNames(e).size();
};

namespace detail {
inline std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}
}  // namespace detail

// The member's name; the number as text for a value that names no member.
template <NamedEnum E>
[[nodiscard]] std::string EnumToString(E value) {
    for (const auto& [name, member] : EnumNames(value))
        if (member == value) return std::string(name);
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// Namespace Utils holds the framework's toolbox; the enum operations live here with their tables.
namespace Utils {

// `value` as a member of E, ignoring case and surrounding blanks; a whole number that fits E's
// underlying type is taken as that value, as the platform's enum parsing does. Any failure gives
// `defaultValue`, without a log.
template <NamedEnum E>
[[nodiscard]] E ToEnum(std::string_view value, E defaultValue) {
    const std::string_view text = detail::Trim(value);
    if (text.empty()) return defaultValue;
    for (const auto& [name, member] : EnumNames(defaultValue))
        if (Engine::Ascii::EqualsIgnoreCase(name, text)) return member;
    using U = std::underlying_type_t<E>;
    std::string_view digits = text;
    if (digits.size() > 1 && digits[0] == '+' && std::isdigit(static_cast<unsigned char>(digits[1]))) digits.remove_prefix(1);
    long long number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc{} || end != digits.data() + digits.size()) return defaultValue;
    if (number < static_cast<long long>(std::numeric_limits<U>::min()) ||
        (number > 0 && static_cast<unsigned long long>(number) > static_cast<unsigned long long>(std::numeric_limits<U>::max())))
        return defaultValue;
    return static_cast<E>(static_cast<U>(number));
}

// The same with E's zero value as the default.
template <NamedEnum E>
[[nodiscard]] E ToEnum(std::string_view value) {
    return ToEnum(value, E{});
}

}  // namespace Utils
}  // namespace Zelq
