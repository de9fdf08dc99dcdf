#pragma once
// The project settings record, loaded once from the built-in resource "ProjectSettings"
// (content/Resources/ProjectSettings.json). The constructor's defaults apply to every field the
// file leaves out, and to all of them when there is no file.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/localization/Languages.h"
#include "framework/paths/PathInfo.h"
#include "framework/scenes/TransitionMethod.h"
#include "framework/settings/AudioGroupSettings.h"
#include "framework/settings/TextFormat.h"

namespace Zelq {

class ZelqSettingsData {
public:
    ZelqSettingsData();
    virtual ~ZelqSettingsData() = default;

    std::string android_policy_url;
    std::string ios_policy_url;
    std::string android_terms_url;
    std::string ios_terms_url;
    std::string click_btn_sound = "Button - Click";
    bool audio_controller_debug = false;
    Languages::Language audio_standard_lang = Languages::Language::Russian;
    std::vector<Audio::AudioGroupSettings> audio_groups;
    bool scene_loader_debug = false;
    float transition_duration = 0.5f;  // seconds
    std::string first_scene_name = "MainMenu";
    std::string video_player_scene_name = "VideoPlayer";
    std::string splash_video_path;
    SceneManagement::TransitionMethod transition_method = SceneManagement::TransitionMethod::Tween;
    std::vector<Languages::Language> available_languages{Languages::Language::English, Languages::Language::Russian};
    std::vector<Languages::Language> localized_local_storage;
    TextFormat locale_text_format = TextFormat::none;
    PathInfo localized_text_path{"LanguageText/Text", ""};
    bool asset_bundle_storage_enabled = false;
    std::string global_bundle_storage_path;
    uint32_t custom_global_assets_version = 0xFFFFFFFFu;
    int asset_bundle_request_timeout = 30;  // seconds
    std::vector<PathInfo> asssetbundle_pathes;
    bool interstitial_ad_startup_delay = true;
    bool experimental_logic = false;
    bool portrait_orientation_only = false;
    bool static_awake_initialization = true;
    std::string hidden_menu_code;      // the developer menu's access code; empty keeps the menu shut
    int resized_capture_hotkey = 293;  // F12
    bool locking_capture_aspects = false;

    // 1 without a version folder, the application's version number for 0, otherwise the value.
    [[nodiscard]] uint32_t global_assets_version() const;
    // Empty without a version folder, otherwise global_assets_version() in decimal.
    [[nodiscard]] std::string global_assets_version_folder() const;

    // Fills the fields the JSON object names; wrong types are logged and keep the default.
    void ReadFrom(const nlohmann::json& json);
};

namespace Linker {
class ProjectSettingsContainer : public ZelqSettingsData {};
}  // namespace Linker

}  // namespace Zelq
