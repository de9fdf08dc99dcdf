/*
 * Keeps the running application's store record and converts records to and from JSON. GetCurrent
 * fills the shared state from the cache file or the built-in resource, while UpdateCurrent starts
 * one loader at a time and lets later callers join it. When the loader finishes,
 * OnCurrentInfoUpdated stores a good record in memory and, outside the editor, in the cache, then
 * clears the loader so that a new refresh can start.
 */
#include "engagement/store/ApplicationInfo.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engagement/store/ApplicationInfoLoader.h"
#include "engagement/text/TextCut.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/net/WebRequest.h"
#include "engine/system/DurableFile.h"
#include "framework/debug/CatchedException.h"
#include "framework/utils/Utils.h"

namespace Zelq::AppStore {
namespace {

struct State {
    std::shared_ptr<ApplicationInfo> current;
    std::shared_ptr<ApplicationInfoLoader> loader;
};
State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}

std::filesystem::path CachePath() {
    return Engine::Application::temporaryCachePath() / (std::string(ApplicationInfo::fileName) + ".json");
}

// A text field: text as it is, numbers as their text (the store writes its ids as numbers).
void ReadText(const nlohmann::json& json, const char* key, std::string& field) {
    // A missing key, a null or a value of another type leaves the field as it was. The number
    // 123456789 becomes the text "123456789".
    auto it = json.find(key);
    if (it == json.end() || it->is_null()) return;
    if (it->is_string()) field = it->get<std::string>();
    else if (it->is_number()) field = it->dump();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    // Durably, so a crash never leaves half a record in the cache.
    if (auto failure = Engine::System::WriteFileDurably(path, text); !failure.empty()) throw std::runtime_error(failure);
}

}  // namespace

// ---- JSON ----------------------------------------------------------------------------------------

nlohmann::ordered_json ApplicationInfo::ToJson() const {
    // The ordered type keeps the insertion order; plain nlohmann::json would sort the keys by
    // name.
    nlohmann::ordered_json json;
    json["artworkUrl100"] = artworkUrl100;
    json["ipadScreenshotUrls"] = ipadScreenshotUrls;
    json["trackName"] = trackName;
    json["description"] = description;
    json["trackId"] = trackId;
    json["artistId"] = artistId;
    json["version"] = version;
    json["bundleId"] = bundleId;
    json["updateDisabled"] = updateDisabled;
    return json;
}

ApplicationInfo ApplicationInfo::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::invalid_argument("the store record is not a JSON object");
    ApplicationInfo info;
    ReadText(json, "artworkUrl100", info.artworkUrl100);
    // Entries that are not text are skipped and the others keep their order.
    if (auto it = json.find("ipadScreenshotUrls"); it != json.end() && it->is_array())
        for (const auto& url : *it)
            if (url.is_string()) info.ipadScreenshotUrls.push_back(url.get<std::string>());
    ReadText(json, "trackName", info.trackName);
    ReadText(json, "description", info.description);
    ReadText(json, "trackId", info.trackId);
    ReadText(json, "artistId", info.artistId);
    ReadText(json, "version", info.version);
    ReadText(json, "bundleId", info.bundleId);
    if (auto it = json.find("updateDisabled"); it != json.end() && it->is_boolean()) info.updateDisabled = it->get<bool>();
    return info;
}

ApplicationInfo ApplicationInfo::Parse(std::string_view text) { return FromJson(nlohmann::json::parse(text)); }

// ---- The current record --------------------------------------------------------------------------

std::shared_ptr<ApplicationInfo> ApplicationInfo::GetCurrent() {
    // A null outcome is not remembered, so the next call looks at the cache and the resource
    // again.
    auto& s = S();
    if (s.current) return s.current;
    const auto path = CachePath();
    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be examined counts as no cache.
    if (std::filesystem::exists(path, ec)) {
        try {
            std::ifstream in(path, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            // An empty or unreadable file yields empty text, which Parse rejects with an
            // exception, so it falls through to the built-in resource like any broken cache.
            s.current = std::make_shared<ApplicationInfo>(Parse(text.str()));
            return s.current;
        } catch (const std::exception& e) {
            Utils::LogException(e, "Read AppStore Info from Cache");
        }
    }
    s.current = GetCurrentFromResources(Engine::Application::platform());
    return s.current;
}

// Besides returning the parsed record this makes it the current one, replacing what was in memory.
// On failure the current record stays untouched.
std::shared_ptr<ApplicationInfo> ApplicationInfo::GetCurrentFromResources(Engine::RuntimePlatform platform) {
    const char* resource = platform == Engine::RuntimePlatform::Android        ? "AndroidAppStoreInfo"
                           : platform == Engine::RuntimePlatform::IPhonePlayer ? "iOSAppStoreInfo"
                                                                               : nullptr;
    if (!resource) return nullptr;
    auto text = Engine::Resources::LoadText(resource);
    if (!text || text->empty()) return nullptr;
    try {
        S().current = std::make_shared<ApplicationInfo>(Parse(*text));
        return S().current;
    } catch (const std::exception& e) {
        Utils::LogException(e, "Read AppStore Info from Resources");
        return nullptr;
    }
}

std::shared_ptr<Engine::Net::WebRequest> ApplicationInfo::UpdateCurrent(
    std::function<void(std::shared_ptr<ApplicationInfo>)> result, bool force) {
    auto& s = S();
    // A running loader is tested before the elapsed time, so a caller arriving during a refresh
    // joins it and is not handed the old record.
    if (!force && !s.loader && !Utils::HasTimePassed(updateTimeStampPref, UPDATE_INTERVAL_DAYS, true)) {
        if (result) result(GetCurrent());
        return nullptr;
    }
    // Even a forced call joins the running request; force only bypasses the interval.
    if (s.loader) {
        if (result) s.loader->onLoaded.push_back(std::move(result));
        return s.loader->operation;
    }
    const auto platform = Engine::Application::platform();
    auto info = std::make_shared<ApplicationInfo>();
    // The Android page reader fills in this record and does not read a bundle id itself, so it has
    // to be set here. The iOS reader builds a new record from the store's answer.
    info->bundleId = Engine::Application::identifier();
    auto loader = std::make_shared<ApplicationInfoLoader>(platform, info);
    if (result) loader->onLoaded.push_back(std::move(result));
    // Queued after the first caller's result, so GetCurrent still gives the former record while
    // that result runs. Callers that join later are queued behind this step.
    loader->onLoaded.push_back(&ApplicationInfo::OnCurrentInfoUpdated);
    // This is the strong reference that keeps the loader alive, as its completion handler holds
    // only a weak one.
    s.loader = loader;
    const std::string& id = Engine::Application::identifier();
    // Every platform other than Android uses the iOS lookup.
    return loader->LoadAppInfo(platform == Engine::RuntimePlatform::Android
                                   ? ApplicationInfoLoader::GetAndroidAppInfoURL(id, Engine::SystemLanguage::English)
                                   : ApplicationInfoLoader::GetiOSAppInfoURL(id, Engine::SystemLanguage::English));
}

void ApplicationInfo::OnCurrentInfoUpdated(std::shared_ptr<ApplicationInfo> info) {
    auto& s = S();
    // A failed refresh keeps the record, the cache and the time as they were, so the next call
    // tries again and nothing good is overwritten.
    if (info) {
        s.current = info;
        if (!Engine::Application::isEditor()) {
            Utils::SetCurrentTimeToPref(updateTimeStampPref);
            try {
                // Compact output without ASCII escaping. The replace handler turns invalid UTF-8
                // in scraped text into the replacement character, where the default handler would
                // throw and no cache would be written.
                WriteFile(CachePath(), info->ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            } catch (const std::exception& e) {
                Utils::LogException(e, "Save Curren Application info to cache");
            }
        }
    }
    // Cleared after a failure too; otherwise later calls would join a finished loader and their
    // results would never run.
    s.loader = nullptr;
}

std::shared_ptr<ApplicationInfoLoader> ApplicationInfo::loader() { return S().loader; }

std::optional<StoreRecord> ApplicationInfo::GetStoreRecord() {
    auto info = GetCurrent();
    if (!info) return std::nullopt;
    StoreRecord record;
    record.bundleId = info->bundleId;
    // A track id that fails the test leaves the field at its default; the bundle id is still
    // handed out.
    if (Text::IsAllDigits(info->trackId)) record.trackId = info->trackId;
    return record;
}

}  // namespace Zelq::AppStore
