#pragma once
// The static holder of the project settings, the start-up gate and the framework's constants.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Application.h"
#include "framework/settings/ZelqSettingsData.h"

namespace Zelq {

class ZelqSettings {
public:
    // The loaded record; the first access loads it (Init).
    static const ZelqSettingsData& settings();
    // Loads "ProjectSettings" (or takes the defaults) and copies static_awake_initialization into
    // AwakeStatic::enabled.
    static void Init();
    static bool AllowedAssetBundles();
    // Replaces the record (tests and tools); also sets the gate.
    static void Set(const ZelqSettingsData& data);
    static bool IsLoaded();
};

class AwakeStatic {
public:
    // true until the settings are loaded, then their static_awake_initialization.
    static bool enabled;

    // Thrown by Done when the gate is closed: it ends the start-up hook early.
    class SkipAwakeStatic : public std::exception {
    public:
        [[nodiscard]] const char* what() const noexcept override { return "by Zelq Settings."; }
        [[nodiscard]] std::string StackTrace() const { return {}; }
        [[nodiscard]] std::string Source() const { return {}; }
        void SetSource(std::string_view) {}
        [[nodiscard]] std::string HelpLink() const { return {}; }
        void SetHelpLink(std::string_view) {}
    };

    // The gate every gated start-up hook calls first, with its own class.
    static void Done(const std::type_info& target);
};

namespace SceneManagement {
class SplashMovie {
public:
    // Before the first scene: plays settings.splash_video_path full screen when it is set.
    static void Play();
};
}  // namespace SceneManagement

class ConstSettings {
public:
    static constexpr const char* version = "7.11.0";
    static constexpr const char* cacheIconsFolder = "ZelqPromo";
    static constexpr const char* appleStoreUrl = "https://apps.apple.com/app/id";

    static uint32_t GetVersionNumber();
    static uint32_t GetVersionNumber(std::string_view version_str);
    static std::string GetApplicationAlias();
    static std::string GetApplicationAlias(Engine::RuntimePlatform platform);
    static std::string GetMarketURL(std::string_view app_alias);
    static std::string GetUTMLink(std::string_view app_alias, std::string_view utm_source, std::string_view utm_medium,
                                  std::string_view utm_campaign, std::string_view bundleName = {});
    static std::string GetApplicationMarketURL();
    static std::optional<std::string> GetStorageIconPath(std::string_view alias);
};

}  // namespace Zelq
