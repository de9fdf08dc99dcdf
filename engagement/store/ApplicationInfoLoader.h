#pragma once
// One refresh of the store record: an HTTP GET of the Android store's application page (scraped
// by text markers) or of the iOS store's lookup service (JSON), with a browser's User-Agent,
// through the engine's web requests. The stores' site addresses are settings (the resource
// "AppStoreSites"); text scraped from a page is URL-encoded before it shapes a request path.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engagement/store/ApplicationInfo.h"
#include "engine/core/Application.h"
#include "engine/system/Locale.h"

namespace Engine::Net {
class WebRequest;
}

namespace Zelq::AppStore {

inline constexpr const char* STORE_USER_AGENT =
    "Mozilla/5.0 (Windows; U; WindowsNT 5.1; en-US; rv1.8.1.6) Gecko/20070725 Firefox/2.0.0.6";
// Where a page that could not be read is kept for a person to look at, in the temporary cache folder.
inline constexpr const char* LAST_PAGE_DUMP = "LastPageAdContent.data";

// The stores' sites, without a trailing "/": "https://host". Read from the resource
// "AppStoreSites" ({"android": ..., "ios": ...}) on first use; tests set their own.
struct StoreSites {
    std::string android;
    std::string ios;
};
[[nodiscard]] const StoreSites& GetStoreSites();
void SetStoreSites(StoreSites sites);

// The store's language code: Android's or iOS's.
[[nodiscard]] std::string GetLanguageISO2(Engine::SystemLanguage lang, Engine::RuntimePlatform platform);
// A page request: GET with the browser's User-Agent, not sent yet.
[[nodiscard]] std::shared_ptr<Engine::Net::WebRequest> MakeStoreRequest(const std::string& url);

class ApplicationInfoLoader : public std::enable_shared_from_this<ApplicationInfoLoader> {
public:
    using OnLoaded = std::function<void(std::shared_ptr<ApplicationInfo>)>;

    // The shape of the iOS lookup service's answer.
    struct AppiOSLookup {
        std::vector<ApplicationInfo> results;
    };

    ApplicationInfoLoader(Engine::RuntimePlatform platform, std::shared_ptr<ApplicationInfo> info);

    // Called in order of registration when the page has been read: the record, or null.
    std::vector<OnLoaded> onLoaded;
    std::shared_ptr<Engine::Net::WebRequest> operation;  // the running request
    Engine::RuntimePlatform platform;
    std::shared_ptr<ApplicationInfo> info;  // the record being filled

    [[nodiscard]] static std::string GetAndroidAppInfoURL(std::string_view appId, Engine::SystemLanguage lang);
    [[nodiscard]] static std::string GetiOSAppInfoURL(std::string_view appId, Engine::SystemLanguage lang);
    // Empty when the id is not all digits.
    [[nodiscard]] static std::string GetiOSAppInfoURLByiTunesId(std::string_view iTunesId, Engine::SystemLanguage lang);

    // Starts the GET; OnAppPageLoaded runs when it completes.
    std::shared_ptr<Engine::Net::WebRequest> LoadAppInfo(const std::string& url);

    // The Android store's application page, scraped by its markers; null when it has no icon.
    std::shared_ptr<ApplicationInfo> ParseAndroidPage(std::span<const std::uint8_t> data);
    // The iOS lookup answer's first result; null when there is none. Throws on broken JSON.
    std::shared_ptr<ApplicationInfo> ParseiOSPage(std::span<const std::uint8_t> data);

private:
    void OnAppPageLoaded(Engine::Net::WebRequest& request);
};

}  // namespace Zelq::AppStore
