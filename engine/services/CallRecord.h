#pragma once
// What the stand-ins of platform services were asked, kept as JSON lines (one object a line) in
// files of the persistent data folder, so a test or a person can read them back.
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::Services {

// Appends `line` to `fileName` in the persistent data folder; from any thread. Text that is not
// UTF-8 is written with replacement characters. A failure to write is logged once per file.
// `fresh` starts the file again with this line.
void AppendJsonLine(std::string_view fileName, const nlohmann::json& line, bool fresh = false);
// The file's lines, parsed; lines that are not JSON are skipped. Empty when there is no file.
[[nodiscard]] std::vector<nlohmann::json> ReadJsonLines(std::string_view fileName);

}  // namespace Engine::Services
