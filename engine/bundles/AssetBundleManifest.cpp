/*
 * Turns the manifest's JSON into a list of bundle names with hashes, and such a list back into
 * JSON. Parse refuses the whole text only when its outer shape is wrong; after that each item is
 * checked alone and a bad one is dropped. Lookups are linear and case-sensitive.
 */
#include "engine/bundles/AssetBundleManifest.h"

#include <nlohmann/json.hpp>

#include "engine/bundles/BundleCache.h"
#include "engine/core/Log.h"

namespace Engine {

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::Parse(std::string_view text) {
    // The false turns exceptions off, so bad JSON comes back as a discarded value.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("bundles") || !json["bundles"].is_array()) {
        Log::Error("AssetBundleManifest: not a manifest document");
        return nullptr;
    }
    auto manifest = std::make_shared<AssetBundleManifest>();
    for (auto& item : json["bundles"]) {
        // Types are checked first because get<std::string>() throws on anything but a string.
        if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("hash") ||
            !item["hash"].is_string()) {
            Log::Error("AssetBundleManifest: malformed entry refused");
            continue;
        }
        auto name = item["name"].get<std::string>();
        if (!Caching::IsSafeName(name)) {
            // Printable is needed only here: a name past this check has no control characters and
            // can be logged as it is.
            Log::Error("AssetBundleManifest: bundle name refused: " + Caching::Printable(name));
            continue;
        }
        auto hash = Hash128::Parse(item["hash"].get<std::string>());
        if (!hash) {
            Log::Error("AssetBundleManifest: bad hash of " + name + " refused");
            continue;
        }
        bool duplicate = false;
        // The first entry of a name wins, even when a later one has another hash.
        for (auto& e : manifest->m_Entries) duplicate = duplicate || e.name == name;
        if (duplicate) {
            Log::Error("AssetBundleManifest: duplicate bundle " + name + " refused");
            continue;
        }
        manifest->m_Entries.push_back({std::move(name), *hash});
    }
    return manifest;
}

std::vector<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    for (auto& e : m_Entries) names.push_back(e.name);
    return names;
}

Hash128 AssetBundleManifest::GetAssetBundleHash(std::string_view name) const {
    for (auto& e : m_Entries)
        if (e.name == name) return e.hash;
    return {};
}

std::string AssetBundleManifest::Write(const std::vector<Entry>& entries) {
    // Starting from an explicit array makes an empty list print as [], which Parse accepts; a null
    // would be refused. The ordered type keeps "name" before "hash".
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (auto& e : entries) list.push_back({{"name", e.name}, {"hash", e.hash.ToString()}});
    nlohmann::ordered_json doc;
    doc["bundles"] = std::move(list);
    return doc.dump(2);
}

}  // namespace Engine
