/*
 * Reads files below one resources root and builds GameObjects from registered templates. Resource
 * loaders pass through FindFile, which checks the path and tries extensions, and then ReadFile; a
 * file that is not found or cannot be opened gives nullopt. A template is a builder function
 * stored under a path. Instantiate runs it and records the path on the root object, which is what
 * lets the GameObject overload build another one later. SetRoot and RegisterTemplate must run
 * before the calls that depend on them.
 */
#include "engine/core/Resources.h"

#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {
// Registers no reset of its own, unlike state held in a ClassWide. ClearTemplates empties the
// templates and leaves the root as it is.
struct State {
    std::filesystem::path root;
    std::map<std::string, Resources::TemplateBuilder, std::less<>> templates;
};
State& S() {
    static State s;
    return s;
}

std::optional<std::string> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Resource paths are relative and stay inside the resources folder.
bool IsSafeResourcePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    size_t start = 0;
    // The bound includes path.size() so that a trailing slash ends on an empty last part: "a/"
    // gives "a", then "" at start 2.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // Compares whole parts, so a name such as "..b" is still accepted.
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}
}  // namespace

namespace Resources {

void SetRoot(std::filesystem::path root) { S().root = std::move(root); }
const std::filesystem::path& Root() { return S().root; }

std::optional<std::filesystem::path> FindFile(std::string_view path, std::span<const std::string_view> extensions) {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    std::filesystem::path base = S().root / std::filesystem::path(std::string(path));
    std::error_code ec;
    // The exact path wins over any extension. The error_code form makes a failed lookup count as
    // not found instead of throwing.
    if (std::filesystem::is_regular_file(base, ec)) return base;
    for (auto ext : extensions) {
        std::filesystem::path p = base;
        // Appends and does not replace: "map.v2" with ".json" is tried as "map.v2.json".
        p += std::string(ext);
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
    // Order decides when several files share a name: "a.txt" is taken before "a.json".
    static constexpr std::array<std::string_view, 5> exts{".txt", ".json", ".xml", ".csv", ".bytes"};
    auto file = FindFile(path, exts);
    if (!file) return std::nullopt;
    return ReadFile(*file);
}

std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path) {
    static constexpr std::array<std::string_view, 1> exts{".bytes"};
    auto file = FindFile(path, exts);
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<nlohmann::json> LoadJson(std::string_view path) {
    static constexpr std::array<std::string_view, 1> exts{".json"};
    auto file = FindFile(path, exts);
    if (!file) return std::nullopt;
    auto text = ReadFile(*file);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Resources: " + std::string(path) + " is not valid JSON: " + e.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::json> LoadJsonFromDataOrResource(std::string_view name) {
    const std::string file = std::string(name) + ".json";
    // A file in the persistent data folder overrides the resource of that name. If it does not
    // parse, the warning is logged and the resource is used.
    if (auto text = ReadFile(Application::persistentDataPath() / file)) {
        try {
            return nlohmann::json::parse(*text);
        } catch (const nlohmann::json::exception& e) {
            Log::Warning(std::string(name) + ": " + file + " is not valid JSON: " + e.what());
        }
    }
    return LoadJson(name);
}

void RegisterTemplate(std::string path, TemplateBuilder builder) { S().templates[std::move(path)] = std::move(builder); }
bool HasTemplate(std::string_view path) { return S().templates.find(path) != S().templates.end(); }

GameObject* Instantiate(std::string_view path, Transform* parent) {
    auto it = S().templates.find(path);
    if (it == S().templates.end()) return nullptr;
    GameObject* root = nullptr;
    {
        BuildScope scope;
        try {
            // The builder runs from its map entry. It may register other paths, since that leaves
            // map iterators valid, but must not clear the templates or replace its own entry while
            // running.
            root = it->second(parent);
        } catch (const std::exception& e) {
            Log::Exception("Resources: the template " + std::string(path) + " failed to build: " + e.what());
        }
        // Set inside the block, so the path is recorded before BuildScope ends.
        if (root) root->SetTemplatePath(std::string(path));
    }
    return root;
}

void ClearTemplates() { S().templates.clear(); }

}  // namespace Resources

// Runs the original's template again, so changes made to the original since it was built are not
// carried over.
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    if (original->templatePath().empty()) {
        Log::Error("Instantiate: " + original->name() + " was not made from a template and cannot be copied");
        return nullptr;
    }
    return Resources::Instantiate(original->templatePath(), parent);
}

}  // namespace Engine
