/*
 * Turns each logged event into one JSON line and appends it to the record, unless the shared
 * Script is set to fail.
 */
#include "engine/services/Analytics.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Reset.h"
#include "engine/services/CallRecord.h"

namespace Engine::Analytics {
namespace {
Script& ScriptState() {
    static ClassWide<Script> s;
    return *s;
}

// The type is written beside the value, so an int 3 and a double 3.0 stay distinct.
nlohmann::json ToJson(const Parameter& p) {
    nlohmann::json line{{"name", p.name}};
    if (const auto* i = std::get_if<int64_t>(&p.value)) line.update({{"type", "int"}, {"value", *i}});
    else if (const auto* d = std::get_if<double>(&p.value)) line.update({{"type", "double"}, {"value", *d}});
    else line.update({{"type", "string"}, {"value", std::get<std::string>(p.value)}});
    return line;
}
}  // namespace

Script& Settings() { return ScriptState(); }

void LogEvent(std::string_view name) { LogEvent(name, {}); }

void LogEvent(std::string_view name, std::span<const Parameter> parameters) {
    // Thrown before the line is built, so a failed event adds nothing to the record.
    if (Settings().fail) throw std::runtime_error("Analytics: the event could not be logged");
    nlohmann::json line{{"event", std::string(name)}, {"params", nlohmann::json::array()}};
    // The array keeps the parameters' order and any repeated names.
    for (const auto& p : parameters) line["params"].push_back(ToJson(p));
    Services::AppendJsonLine(RECORD_FILE, line);
}

}  // namespace Engine::Analytics
