#pragma once
// The stand-in of the analytics and remote-configuration SDK's event log: events with or without
// named parameters (integer, floating-point or text), and the standard screen-view event with its
// screen-class and screen-name parameters. Each event is appended as one JSON line to
// "analytics.jsonl" in the data folder, its parameters in order with their types:
//
//   {"event":"LevelComplete","params":[{"name":"stars","type":"int","value":3}]}
//
// Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace Engine::Analytics {

inline constexpr const char* RECORD_FILE = "analytics.jsonl";
inline constexpr const char* EVENT_SCREEN_VIEW = "screen_view";
inline constexpr const char* PARAMETER_SCREEN_CLASS = "screen_class";
inline constexpr const char* PARAMETER_SCREEN_NAME = "screen_name";

struct Parameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

void LogEvent(std::string_view name);
void LogEvent(std::string_view name, std::span<const Parameter> parameters);

struct Script {
    bool fail = false;  // LogEvent throws std::runtime_error and records nothing
};
// Back to the defaults on reset.
Script& Settings();

}  // namespace Engine::Analytics
