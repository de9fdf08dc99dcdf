/*
 * Keeps preferences in a map in memory and moves the whole map to and from one JSON file. The
 * setters and deletes change memory only; nothing reaches the disk until Save. Load replaces the
 * map with the file's contents, so unsaved changes are lost. The state is a ClassWide, so
 * ResetAllState empties the map and zeroes the save count but leaves the file alone.
 */
#include "engine/core/PlayerPrefs.h"

#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/system/DurableFile.h"
#include "engine/formats/JsonNumbers.h"

namespace Engine::PlayerPrefs {
namespace {
using Value = std::variant<int, float, std::string>;
struct State {
    std::map<std::string, Value, std::less<>> values;
    int saves = 0;
};
State& S() {
    static ClassWide<State> s;
    return *s;
}
std::filesystem::path FilePath() { return Application::persistentDataPath() / FILE_NAME; }

template <class T>
T Get(std::string_view key, T def) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return def;
    // Types are not converted: after SetInt("a", 3), GetFloat("a", 0.5f) returns 0.5.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;
}
}  // namespace

// Setting replaces the old value and its type, so a key sits in just one of the groups Save
// writes.
void SetInt(std::string_view key, int value) { S().values[std::string(key)] = value; }
void SetFloat(std::string_view key, float value) { S().values[std::string(key)] = value; }
void SetString(std::string_view key, std::string_view value) { S().values[std::string(key)] = std::string(value); }
int GetInt(std::string_view key, int def) { return Get<int>(key, def); }
float GetFloat(std::string_view key, float def) { return Get<float>(key, def); }
std::string GetString(std::string_view key, std::string_view def) { return Get<std::string>(key, std::string(def)); }
bool HasKey(std::string_view key) { return S().values.find(key) != S().values.end(); }
void DeleteKey(std::string_view key) {
    auto it = S().values.find(key);
    if (it != S().values.end()) S().values.erase(it);
}
void DeleteAll() { S().values.clear(); }
int SaveCount() { return S().saves; }

bool Save() {
    // One object for each type, so Load knows the type from the group and need not infer it from
    // how a number is written.
    nlohmann::json ints = nlohmann::json::object(), floats = nlohmann::json::object(), strings = nlohmann::json::object();
    for (auto& [k, v] : S().values) {
        if (auto* i = std::get_if<int>(&v)) ints[k] = *i;
        else if (auto* f = std::get_if<float>(&v)) floats[k] = *f;
        else strings[k] = std::get<std::string>(v);
    }
    nlohmann::json doc = {{"version", 1}, {"int", ints}, {"float", floats}, {"string", strings}};
    std::filesystem::path path = FilePath();
    if (path.parent_path().empty()) return false;
    // The replace handler writes invalid UTF-8 as replacement characters, where the default one
    // would throw out of Save. An empty result string means the write succeeded.
    if (auto why = System::WriteFileDurably(path, doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace));
        !why.empty()) {
        Log::Error("PlayerPrefs: " + why);
        return false;
    }
    ++S().saves;
    return true;
}

void Load() {
    S().values.clear();
    std::filesystem::path path = FilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // no store yet
    std::stringstream ss;
    ss << in.rdbuf();
    // Closed before parsing because the catch block renames this file, which Windows can refuse
    // while it is open.
    in.close();
    try {
        auto doc = nlohmann::json::parse(ss.str());
        if (!doc.is_object()) throw std::runtime_error("not an object");
        const nlohmann::json ints = doc.value("int", nlohmann::json::object());
        const nlohmann::json floats = doc.value("float", nlohmann::json::object());
        const nlohmann::json strings = doc.value("string", nlohmann::json::object());
        // An entry of the wrong kind is skipped and the rest still load; only an exception rejects
        // the whole file.
        for (auto& [k, v] : ints.items())
            if (auto n = v.is_number_integer() ? Json::ToInteger<int>(v) : std::nullopt) S().values[k] = *n;
        for (auto& [k, v] : floats.items())
            if (v.is_number()) S().values[k] = v.get<float>();
        // Strings are read last, so if an edited file repeats a key across groups, the string
        // wins.
        for (auto& [k, v] : strings.items())
            if (v.is_string()) S().values[k] = v.get<std::string>();
    } catch (const std::exception& e) {
        // Keep the damaged file aside for a person to look at, and start empty.
        S().values.clear();
        std::filesystem::path aside = path;
        aside += ".damaged";
        std::error_code ec;
        std::filesystem::rename(path, aside, ec);
        Log::Warning("PlayerPrefs: the preference file " + path.string() +
                     " is damaged and was set aside; starting with empty preferences (" + e.what() + ")");
    }
}

}  // namespace Engine::PlayerPrefs
