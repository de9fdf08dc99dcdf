/*
 * Appends JSON objects to text files in the persistent data folder, one per line, and parses them
 * back. Writer and reader hold the same mutex, so a read in this process cannot meet a
 * half-written line of an append. That mutex also guards the set of files already reported as
 * unwritable, which a reset empties so that they can be reported again.
 */
#include "engine/services/CallRecord.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"

namespace Engine::Services {
namespace {
struct Records {
    std::mutex mutex;
    std::set<std::string, std::less<>> failed;  // files already reported as unwritable
};
Records& R() {
    static ClassWide<Records> r([](auto& r) {
        std::scoped_lock lock(r.mutex);
        r.failed.clear();
    });
    return *r;
}
}  // namespace

void AppendJsonLine(std::string_view fileName, const nlohmann::json& line, bool fresh) {
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    auto& r = R();
    std::scoped_lock lock(r.mutex);
    const auto path = Application::persistentDataPath() / std::string(fileName);
    // C streams: an iostream built for every line would look its locale's facets up each time.
    const char* mode = fresh ? "wb" : "ab";
    std::FILE* out = std::fopen(path.c_str(), mode);
    // The open fails when the folder does not exist yet, so the folder is made and the open tried
    // once more. The error code is ignored because a second null from fopen already tells of the
    // failure.
    if (!out) {
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        out = std::fopen(path.c_str(), mode);
    }
    const bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Buffered bytes may reach the disk only in fclose, so its failure counts as a failed write
    // too.
    if (out && std::fclose(out) != 0) out = nullptr;
    if ((!written || !out) && r.failed.emplace(fileName).second) Log::Warning("Stand-in records: cannot write " + path.string());
}

std::vector<nlohmann::json> ReadJsonLines(std::string_view fileName) {
    std::vector<nlohmann::json> lines;
    std::scoped_lock lock(R().mutex);
    std::ifstream in(Application::persistentDataPath() / std::string(fileName), std::ios::binary);
    for (std::string text; std::getline(in, text);) {
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (!parsed.is_discarded()) lines.push_back(std::move(parsed));
    }
    return lines;
}

}  // namespace Engine::Services
