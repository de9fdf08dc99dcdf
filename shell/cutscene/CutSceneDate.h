#pragma once
// The stored date of the last intro showing: local time written as "MM/dd/yyyy HH:mm:ss" (month,
// day, four-digit year, 24-hour clock). Differences are taken on the local calendar, seconds
// apart, as the wall clock reads them.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace CutSceneDate {

struct LocalDateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

inline constexpr LocalDateTime MIN_VALUE{};  // year 1, what an absent value reads as

[[nodiscard]] LocalDateTime ToLocal(std::chrono::system_clock::time_point t);
[[nodiscard]] std::string Format(const LocalDateTime& d);
// Nothing when the text is not a valid date and time in the stored form.
[[nodiscard]] std::optional<LocalDateTime> Parse(std::string_view text);
// Seconds from `from` to `to` on the local calendar (negative when `to` is earlier).
[[nodiscard]] long long SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);

}  // namespace CutSceneDate
