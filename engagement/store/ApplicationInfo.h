#pragma once
// The application's own store listing: name, icon and screenshot addresses, description, store
// ids, version and bundle id. The record in memory comes from the cache "AppStoreInfo.json" in the
// temporary cache folder, else from the built-in resource of the platform, and is refreshed from
// the store's public pages at most every two days unless forced (ApplicationInfoLoader). Main
// thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "framework/ads/AdsManager.h"

namespace Engine::Net {
class WebRequest;
}

namespace Zelq::AppStore {

class ApplicationInfoLoader;

struct ApplicationInfo {
    static constexpr const char* fileName = "AppStoreInfo";
    static constexpr const char* androidAccountIdPrefix = "store/apps/dev";
    static constexpr const char* updateTimeStampPref = "AppStoreInfoUpdateTime";
    static constexpr int UPDATE_INTERVAL_DAYS = 2;

    // The JSON keys are the field names, in this order.
    std::string artworkUrl100;                    // icon address
    std::vector<std::string> ipadScreenshotUrls;  // screenshot addresses
    std::string trackName;                        // application name
    std::string description;                      // short description
    std::string trackId;                          // the store's numeric id (iOS)
    std::string artistId;                         // developer account; on Android "store/apps/dev" + the link's rest
    std::string version;                          // as the store shows it
    std::string bundleId;                         // package or bundle identifier
    bool updateDisabled = false;                  // carried in the JSON only

    [[nodiscard]] const std::string& iconURL() const { return artworkUrl100; }
    [[nodiscard]] const std::string& name() const { return trackName; }
    [[nodiscard]] const std::string& accountId() const { return artistId; }
    // The first screenshot; empty when there is none.
    [[nodiscard]] std::string imageURL() const { return ipadScreenshotUrls.empty() ? std::string() : ipadScreenshotUrls[0]; }
    // Replaces the screenshots by this one.
    void SetImageURL(std::string url) { ipadScreenshotUrls = {std::move(url)}; }

    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    // Missing keys keep their defaults; text fields also take numbers (as the store writes ids).
    // Throws std::invalid_argument when `json` is not an object.
    [[nodiscard]] static ApplicationInfo FromJson(const nlohmann::json& json);
    // Parses the text; throws on broken JSON or a value that is no object.
    [[nodiscard]] static ApplicationInfo Parse(std::string_view text);

    // ---- The record of the running application ----------------------------------------------
    // In memory, else the cache file, else the built-in resource; null when none has one.
    static std::shared_ptr<ApplicationInfo> GetCurrent();
    // The text resource "AndroidAppStoreInfo" or "iOSAppStoreInfo" (none on other platforms).
    static std::shared_ptr<ApplicationInfo> GetCurrentFromResources(Engine::RuntimePlatform platform);
    // Refreshes the record from the store: `result` gets the fresh record, or null when the
    // download failed. Within two days of the last refresh (unless `force`) `result` gets the
    // current record at once and nothing is requested. A refresh already running is joined.
    // Returns the running request, or null.
    static std::shared_ptr<Engine::Net::WebRequest> UpdateCurrent(std::function<void(std::shared_ptr<ApplicationInfo>)> result,
                                                                  bool force = false);
    // A finished refresh: a record becomes the current one and is cached with the time.
    static void OnCurrentInfoUpdated(std::shared_ptr<ApplicationInfo> info);
    // The running refresh, or null.
    static std::shared_ptr<ApplicationInfoLoader> loader();

    // What the framework's store link reads: the bundle id, and the track id only when it is all
    // digits (it becomes part of a store address).
    static std::optional<StoreRecord> GetStoreRecord();
};

}  // namespace Zelq::AppStore
