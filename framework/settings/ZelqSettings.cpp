/*
 * Keeps the one settings record and works out values from it or from the application. The first
 * access starts with the defaults in the code, lays the fields of the ProjectSettings JSON over
 * them and then publishes the record; Set puts a copy of a given record in its place. Both also
 * set the awake gate from the record. The helpers for versions, store links and icon paths answer
 * unusable input with a fallback or an empty result.
 */
#include "framework/settings/ZelqSettings.h"

#include <charconv>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/formats/JsonNumbers.h"
#include "framework/ads/AdsManager.h"
#include "framework/debug/CatchedException.h"

namespace Zelq {

// ---- The record --------------------------------------------------------------------------------

ZelqSettingsData::ZelqSettingsData()
    : android_policy_url("https://zelq.example/android/privacy-policy"),
      ios_policy_url("https://zelq.example/ios/privacy-policy"),
      android_terms_url("https://zelq.example/android/terms-of-use"),
      ios_terms_url("https://zelq.example/ios/terms-of-use"),
      audio_groups{{false, false, 0.8f}, {false, false, 1.0f}, {true, true, 0.3f}} {}

// Two values are special: 0xFFFFFFFF gives 1, and 0 takes the number from the application's
// version, so version "1.2.3" gives 123. Anything else is used as it stands.
uint32_t ZelqSettingsData::global_assets_version() const {
    if (custom_global_assets_version == 0xFFFFFFFFu) return 1;
    if (custom_global_assets_version == 0) return ConstSettings::GetVersionNumber();
    return custom_global_assets_version;
}

std::string ZelqSettingsData::global_assets_version_folder() const {
    // Tested here as well because the number alone would turn this value into the folder "1"
    // instead of no folder.
    if (custom_global_assets_version == 0xFFFFFFFFu) return {};
    return std::to_string(global_assets_version());
}

namespace {
using nlohmann::json;

void Warn(const std::string& field) {
    Engine::Log::Warning("ProjectSettings: the field " + field + " has the wrong type; its default is used");
}

template <class T>
void Read(const json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    // bool is an integral type in C++, so it is kept out of the range check and left to the
    // library's conversion below.
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // A number that does not fit (1e300, -1 for a count) keeps the default, as a wrong type does.
        if (auto n = Engine::Json::ToInteger<T>(*it)) out = *n;
        else Warn(key);
        return;
    }
    try {
        out = it->template get<T>();
    } catch (const json::exception&) {
        Warn(key);
    }
}

// Languages are written by name ("Russian") or by number (30).
std::optional<Languages::Language> ToLanguage(const json& v) {
    if (v.is_string()) return Languages::Parse(v.get<std::string>(), true);
    if (v.is_number_integer())
        if (auto n = Engine::Json::ToInteger<int32_t>(v)) return Languages::FromNumber(*n);
    return std::nullopt;
}
void ReadLanguage(const json& j, const char* key, Languages::Language& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (auto l = ToLanguage(*it)) out = *l;
    else Warn(key);
}
// Differs from the group and path lists: an unreadable entry is warned about and left out while
// the rest still replace the default. Three entries with one bad give a list of two, and an empty
// array gives an empty list.
void ReadLanguages(const json& j, const char* key, std::vector<Languages::Language>& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_array()) return Warn(key);
    std::vector<Languages::Language> list;
    for (auto& v : *it) {
        if (auto l = ToLanguage(v)) list.push_back(*l);
        else Warn(key);
    }
    out = std::move(list);
}
// A path is {"prefix": "...", "postfix": "..."}; either may be missing (empty), anything else is no path.
std::optional<PathInfo> ToPath(const json& v) {
    if (!v.is_object()) return std::nullopt;
    PathInfo path;
    for (auto [key, out] : {std::pair{"prefix", &path.prefix}, std::pair{"postfix", &path.postfix}}) {
        auto it = v.find(key);
        if (it == v.end()) continue;
        // path is local, so a postfix of the wrong type also discards a prefix already read.
        if (!it->is_string()) return std::nullopt;
        *out = it->get<std::string>();
    }
    return path;
}
}  // namespace

// Lays the JSON over the values already present: on a fresh record an absent key means the
// default, on a used one it means the value read before.
void ZelqSettingsData::ReadFrom(const json& j) {
    if (!j.is_object()) {
        Engine::Log::Warning("ProjectSettings: the record is not a JSON object; the defaults are used");
        return;
    }
    Read(j, "android_policy_url", android_policy_url);
    Read(j, "ios_policy_url", ios_policy_url);
    Read(j, "android_terms_url", android_terms_url);
    Read(j, "ios_terms_url", ios_terms_url);
    Read(j, "click_btn_sound", click_btn_sound);
    Read(j, "audio_controller_debug", audio_controller_debug);
    ReadLanguage(j, "audio_standard_lang", audio_standard_lang);
    if (auto it = j.find("audio_groups"); it != j.end()) {
        // One malformed group keeps the default groups, as a malformed field keeps its default.
        std::vector<Audio::AudioGroupSettings> groups;
        bool ok = it->is_array();
        for (size_t i = 0; ok && i < it->size(); ++i) {
            const json& g = (*it)[i];
            try {
                ok = g.is_object();
                // Missing members get these fixed values, not those of the default group with the
                // same number: an empty object at index 0 gives volume 1.0, although that default
                // group has 0.8. A member of the wrong type throws and so rejects the whole array.
                if (ok)
                    groups.emplace_back(g.value("isMusicLike", false), g.value("isSoloGroup", false),
                                        g.value("volume_multiplier", 1.0f));
            } catch (const json::exception&) {
                ok = false;
            }
        }
        if (ok) audio_groups = std::move(groups);
        else Warn("audio_groups");
    }
    Read(j, "scene_loader_debug", scene_loader_debug);
    Read(j, "transition_duration", transition_duration);
    Read(j, "first_scene_name", first_scene_name);
    Read(j, "video_player_scene_name", video_player_scene_name);
    Read(j, "splash_video_path", splash_video_path);
    if (auto it = j.find("transition_method"); it != j.end()) {
        if (it->is_number_integer()) {
            auto n = Engine::Json::ToInteger<int>(*it);
            if (n) transition_method = static_cast<SceneManagement::TransitionMethod>(*n);
            else Warn("transition_method");
        } else if (*it == "Default") transition_method = SceneManagement::TransitionMethod::Default;
        else if (*it == "Tween") transition_method = SceneManagement::TransitionMethod::Tween;
        else if (*it == "None") transition_method = SceneManagement::TransitionMethod::None;
        else Warn("transition_method");
    }
    ReadLanguages(j, "available_languages", available_languages);
    ReadLanguages(j, "localized_local_storage", localized_local_storage);
    if (auto it = j.find("locale_text_format"); it != j.end()) {
        static const std::pair<const char*, TextFormat> names[] = {{"none", TextFormat::none},
                                                                   {"JsonSingleRoot", TextFormat::JsonSingleRoot},
                                                                   {"XmlSingleRoot", TextFormat::XmlSingleRoot},
                                                                   {"Obsolete", TextFormat::Obsolete},
                                                                   {"JsonSeveralRoot", TextFormat::JsonSeveralRoot},
                                                                   {"XmlSeveralRoot", TextFormat::XmlSeveralRoot}};
        bool ok = false;
        if (it->is_number_integer()) {
            auto v = Engine::Json::ToInteger<int>(*it);
            // The range is checked before the cast because 0 to 5 are the declared formats; 6 is
            // answered with a warning and the earlier value stays.
            ok = v && *v >= 0 && *v <= 5;
            if (ok) locale_text_format = static_cast<TextFormat>(*v);
        } else if (it->is_string()) {
            for (auto& [n, f] : names)
                if (*it == n) {
                    locale_text_format = f;
                    ok = true;
                }
        }
        if (!ok) Warn("locale_text_format");
    }
    if (auto it = j.find("localized_text_path"); it != j.end()) {
        if (auto path = ToPath(*it)) localized_text_path = *path;
        else Warn("localized_text_path");
    }
    Read(j, "asset_bundle_storage_enabled", asset_bundle_storage_enabled);
    Read(j, "global_bundle_storage_path", global_bundle_storage_path);
    Read(j, "custom_global_assets_version", custom_global_assets_version);
    Read(j, "asset_bundle_request_timeout", asset_bundle_request_timeout);
    if (auto it = j.find("asssetbundle_pathes"); it != j.end()) {
        // One malformed path keeps the default list, as a malformed field keeps its default.
        std::vector<PathInfo> paths;
        bool ok = it->is_array();
        for (size_t i = 0; ok && i < it->size(); ++i) {
            auto path = ToPath((*it)[i]);
            ok = path.has_value();
            if (ok) paths.push_back(*path);
        }
        // An empty array gets here with ok still set and clears the list.
        if (ok) asssetbundle_pathes = std::move(paths);
        else Warn("asssetbundle_pathes");
    }
    Read(j, "interstitial_ad_startup_delay", interstitial_ad_startup_delay);
    Read(j, "experimental_logic", experimental_logic);
    Read(j, "portrait_orientation_only", portrait_orientation_only);
    Read(j, "static_awake_initialization", static_awake_initialization);
    Read(j, "hidden_menu_code", hidden_menu_code);
    Read(j, "resized_capture_hotkey", resized_capture_hotkey);
    Read(j, "locking_capture_aspects", locking_capture_aspects);
}

// ---- The holder and the gate -------------------------------------------------------------------

bool AwakeStatic::enabled = true;

namespace {
struct Holder {
    std::unique_ptr<ZelqSettingsData> data;
};
Holder& H() {
    // A reset drops the record and opens the gate; the next settings() call loads the record again
    // and sets the gate from it.
    static Engine::ClassWide<Holder> h([](auto& h) {
        h.data.reset();
        AwakeStatic::enabled = true;
    });
    return *h;
}
}  // namespace

// The reference points into the held record, so it must not be kept across Init, Set or a reset,
// which destroy that record.
const ZelqSettingsData& ZelqSettings::settings() {
    if (!H().data) Init();
    return *H().data;
}

// The record is complete before it replaces the held one, so an exception while loading leaves the
// earlier record and the gate as they were. Without a ProjectSettings resource the defaults are
// published.
void ZelqSettings::Init() {
    auto data = std::make_unique<Linker::ProjectSettingsContainer>();
    if (auto j = Engine::Resources::LoadJson("ProjectSettings")) data->ReadFrom(*j);
    H().data = std::move(data);
    AwakeStatic::enabled = H().data->static_awake_initialization;
}

void ZelqSettings::Set(const ZelqSettingsData& data) {
    H().data = std::make_unique<ZelqSettingsData>(data);
    AwakeStatic::enabled = data.static_awake_initialization;
}

bool ZelqSettings::IsLoaded() { return H().data != nullptr; }

bool ZelqSettings::AllowedAssetBundles() { return settings().asset_bundle_storage_enabled; }

// With the gate closed the exception leaves the calling code here, so the statements after the
// call are skipped. The switch is read without loading the settings: until the first load it is
// open.
void AwakeStatic::Done(const std::type_info& /*target*/) {
    if (enabled) return;
    throw SkipAwakeStatic();
}

// ---- Splash movie --------------------------------------------------------------------------------

void SceneManagement::SplashMovie::Play() {
    const auto& s = ZelqSettings::settings();
    if (s.splash_video_path.empty()) return;
    // No movie player exists on this platform: the start goes on without the movie.
    Engine::Log::Warning("SplashMovie: movies cannot be played here; skipping " + s.splash_video_path);
}

// ---- Constants -----------------------------------------------------------------------------------

uint32_t ConstSettings::GetVersionNumber() { return GetVersionNumber(Engine::Application::version()); }

uint32_t ConstSettings::GetVersionNumber(std::string_view s) {
    if (s.empty()) return 1;
    std::string digits;
    // Joins the digits and drops everything else: "2.10.4" becomes "2104", and "v0.9.1" becomes
    // "091", which reads as 91.
    for (char c : s)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) return 1;
    uint32_t value = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A digit run above 4294967295 makes from_chars report an error, and the result is 1, as for a
    // text without digits.
    if (ec != std::errc{} || p != digits.data() + digits.size()) return 1;
    return value;
}

std::string ConstSettings::GetApplicationAlias() { return GetApplicationAlias(Engine::Application::platform()); }

std::string ConstSettings::GetApplicationAlias(Engine::RuntimePlatform platform) {
    if (platform != Engine::RuntimePlatform::IPhonePlayer) return Engine::Application::identifier();
    // The store's id counts when its record names this very application; with no such record the
    // alias is empty, which GetMarketURL answers with an error and no link.
    auto record = AdsManager::GetStoreRecord();
    if (record && record->bundleId == Engine::Application::identifier() && !record->trackId.empty()) return record->trackId;
    return {};
}

std::string ConstSettings::GetMarketURL(std::string_view alias) {
    if (alias.size() < 2) {
        Engine::Log::Error("ConstSettings: GetMarketURL( app_alias ) is empty");
        return {};
    }
    auto p = Engine::Application::platform();
    // The two desktop players get an empty result without an error; a platform not named in these
    // tests falls through to the Android market form.
    if (p == Engine::RuntimePlatform::OSXPlayer || p == Engine::RuntimePlatform::WindowsPlayer) return {};
    if (p == Engine::RuntimePlatform::IPhonePlayer) return std::string(appleStoreUrl) + std::string(alias);
    return "market://details?id=" + std::string(alias);
}

std::string ConstSettings::GetUTMLink(std::string_view alias, std::string_view source, std::string_view medium,
                                      std::string_view campaign, std::string_view /*bundleName*/) {
    std::string link = GetMarketURL(alias);
    if (link.empty() || source.empty() || Engine::Application::platform() != Engine::RuntimePlatform::Android) return link;
    // %3D and %26 are the encoded = and &, which keep the tags inside the single referrer
    // parameter. Source a with medium b gives referrer=utm_source%3Da%26utm_medium%3Db, decoded as
    // utm_source=a&utm_medium=b. The values are inserted as given, so they must already be fit for
    // a URL.
    link += "&referrer=utm_source%3D" + std::string(source);
    if (!medium.empty()) link += "%26utm_medium%3D" + std::string(medium);
    if (!campaign.empty()) link += "%26utm_campaign%3D" + std::string(campaign);
    return link;
}

std::string ConstSettings::GetApplicationMarketURL() {
    return GetUTMLink(GetApplicationAlias(), "OpenSelf", "zelq_referral", "");
}

std::optional<std::string> ConstSettings::GetStorageIconPath(std::string_view alias) {
    if (alias.empty()) return std::nullopt;
    std::string folder = Engine::Application::persistentDataPath().string() + "/" + cacheIconsFolder + "/";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        // Success is read from ec, since create_directories returns false also when the folder
        // already exists, for instance because another caller made it after the test above.
        if (ec) {
            Utils::LogException(std::runtime_error(ec.message()), "Create storage icon");
            return std::nullopt;
        }
    }
    // The name ends at the first slash, so "a.b/c" gives "a.b.png"; without a slash, find returns
    // npos and substr takes the whole alias. Whether the file exists is not checked.
    std::string_view name = alias.substr(0, alias.find('/'));
    return folder + std::string(name) + ".png";
}

}  // namespace Zelq
