#include "engine/services/CallRecord.h"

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

void AppendJsonLine(std::string_view fileName, const nlohmann::json& line) {
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    auto& r = R();
    std::scoped_lock lock(r.mutex);
    const auto path = Application::persistentDataPath() / std::string(fileName);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << text << '\n';
    if (!out && r.failed.emplace(fileName).second) Log::Warning("Stand-in records: cannot write " + path.string());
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
