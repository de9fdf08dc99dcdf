/*
 * Converts between clock time, calendar fields and stored text, and measures spans by turning both
 * dates into seconds counted from 1970. No time zone enters the subtraction, so a day on which the
 * clocks change still counts as 86400 seconds.
 */
#include "shell/cutscene/CutSceneDate.h"

#include <cstdio>
#include <ctime>

#include <fmt/format.h>

namespace CutSceneDate {

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306 and doe 135080,
    // and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be within 1 to 12, since it indexes the table; Parse tests it first.
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}
long long Seconds(const LocalDateTime& d) {
    return DaysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day)) * 86400LL + d.hour * 3600LL +
           d.minute * 60LL + d.second;
}
}  // namespace

LocalDateTime ToLocal(std::chrono::system_clock::time_point t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string Format(const LocalDateTime& d) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", d.month, d.day, d.year, d.hour, d.minute, d.second);
}

std::optional<LocalDateTime> Parse(std::string_view text) {
    // sscanf needs a terminated string, which a string_view does not promise.
    std::string s(text);
    LocalDateTime d;
    int used = 0;
    // %n is not part of the count of six. It stores how many characters were read, so text left
    // over after the seconds makes the lengths differ and is refused.
    if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &d.month, &d.day, &d.year, &d.hour, &d.minute, &d.second, &used) !=
            6 ||
        used != static_cast<int>(s.size()))
        return std::nullopt;
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month) || d.hour < 0 ||
        d.hour > 23 || d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 59)
        return std::nullopt;
    return d;
}

long long SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) { return Seconds(to) - Seconds(from); }

}  // namespace CutSceneDate
