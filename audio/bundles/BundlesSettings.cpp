/*
 * Fills the bundle settings from JSON on top of the defaults set by the constructor. Fields are
 * read one by one: a missing key keeps its default silently, and a wrong type keeps it with a
 * warning, so one bad field does not spoil the others. The bundle list differs, as an array in the
 * JSON replaces the default list whole.
 */
#include "audio/bundles/BundlesSettings.h"

#include <nlohmann/json.hpp>

#include "audio/bundles/ManagedBundle.h"
#include "engine/core/Log.h"
#include "engine/formats/JsonNumbers.h"

namespace Zelq::AssetBundles {
namespace {
using nlohmann::json;

void Warn(const std::string& field) { Engine::Log::Warning("AssetBundlesSettings: field '" + field + "' has a wrong type"); }

// Integers go through a range check, while bool and the other types use the JSON library's own
// conversion, which throws on a mismatch. `out` is assigned only after a conversion succeeds, so a
// list with one wrong item leaves the old list untouched.
template <class T>
void Read(const json& j, const char* key, T& out) {
    if (!j.contains(key)) return;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // A number that does not fit (1e300) keeps the default, as a wrong type does.
        if (auto n = Engine::Json::ToInteger<T>(j.at(key))) out = *n;
        else Warn(key);
        return;
    }
    try {
        out = j.at(key).get<T>();
    } catch (const json::exception&) {
        Warn(key);
    }
}

// Accepts the four numbers below or the four exact, case-sensitive names. The number is checked
// before the cast, so 3 is refused, and so is 2.0, which is not stored as an integer.
std::optional<ManifestLogic> ParseLogic(const json& v) {
    if (v.is_number_integer()) {
        auto n = Engine::Json::ToInteger<int>(v);
        if (n && (*n == 1 || *n == 2 || *n == 4 || *n == 6)) return static_cast<ManifestLogic>(*n);
        return std::nullopt;
    }
    if (!v.is_string()) return std::nullopt;
    auto s = v.get<std::string>();
    if (s == "Disabled") return ManifestLogic::Disabled;
    if (s == "CheckLanguages") return ManifestLogic::CheckLanguages;
    if (s == "CheckHashVersion") return ManifestLogic::CheckHashVersion;
    if (s == "CheckAll") return ManifestLogic::CheckAll;
    return std::nullopt;
}

// Returns a bundle even for an entry that is not an object. Skipping it would shift the later
// entries, and bundles are looked up by their position in the list.
std::shared_ptr<ManagedBundle> ReadBundle(const json& j) {
    auto b = std::make_shared<ManagedBundle>(PathInfo(PathInfo::main_project_folder, ""));
    if (!j.is_object()) {
        Warn("bundles");
        return b;
    }
    if (j.contains("path") && j["path"].is_object()) {
        Read(j["path"], "prefix", b->path.prefix);
        Read(j["path"], "postfix", b->path.postfix);
    }
    Read(j, "versionFolder", b->versionFolder);
    Read(j, "allowRestartAfterErrorAttemts", b->allowRestartAfterErrorAttemts);
    Read(j, "dependentScenesArray", b->dependentScenesArray);
    Read(j, "dependentAllScenes", b->dependentAllScenes);
    Read(j, "localized", b->localized);
    Read(j, "awakePrepare", b->awakePrepare);
    Read(j, "unloadOnOtherScenes", b->unloadOnOtherScenes);
    return b;
}
}  // namespace

// The order matters: the localized bundle must be at 0 and the other at 1, as the manager's index
// constants say.
BundlesSettingsData::BundlesSettingsData() {
    auto localizedBundle = std::make_shared<ManagedBundle>(PathInfo(".locale", false));
    localizedBundle->localized = true;
    bundles.push_back(localizedBundle);
    bundles.push_back(std::make_shared<ManagedBundle>(PathInfo("nonlanguage.locale", false)));
}

void BundlesSettingsData::ReadFrom(const json& j) {
    if (!j.is_object()) {
        Engine::Log::Warning("AssetBundlesSettings: not a JSON object, defaults used");
        return;
    }
    if (j.contains("manifest_state")) {
        if (auto logic = ParseLogic(j["manifest_state"])) manifest_state = *logic;
        else Warn("manifest_state");
    }
    Read(j, "update_manifest_delay", update_manifest_delay);
    Read(j, "debug_mode", debug_mode);
    Read(j, "wait_network_for_sounds", wait_network_for_sounds);
    Read(j, "global_bundle_storage_alernativePath", global_bundle_storage_alernativePath);
    if (j.contains("bundles")) {
        if (!j["bundles"].is_array()) {
            Warn("bundles");
        } else {
            // The defaults go as soon as an array is present, so an empty array leaves no bundles
            // at all and GetBundle(0) then returns null.
            bundles.clear();
            for (auto& item : j["bundles"]) bundles.push_back(ReadBundle(item));
        }
    }
}

}  // namespace Zelq::AssetBundles
