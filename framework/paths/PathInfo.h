#pragma once
// Where a piece of downloadable or built-in content lives (language text tables, content bundles).
// One PathInfo yields the address for any language: a remote address under the content-server root
// of the project settings, the local path of a language that ships inside the application, or the
// built-in resource path of a text table.
//
// The address is, in order: the root ("main" stands for the settings' global_bundle_storage_path,
// which ends with "/"; nothing is inserted after a root), the platform folder and "/", the version
// folder and "/" (remote content only), the language's name in lower case, and the postfix. A local
// language (or an empty root) starts from the built-in data folder instead and has no version folder.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "framework/localization/Languages.h"

namespace Zelq {

class PathInfo {
public:
    using Language = Languages::Language;

    static constexpr const char* postfix_bundles = "Bundles";
    static constexpr const char* osx_standalone_unified = "StandaloneOSX";
    static constexpr const char* windows_standalone_unified = "StandaloneWindows";
    static constexpr const char* android_unified = "Android";
    static constexpr const char* ios_unified = "iOS";
    static constexpr const char* separator = "/";
    static constexpr const char* main_project_folder = "main";
    static constexpr uint32_t without_version_folder = 0xFFFFFFFFu;

    std::string prefix;   // "main", a root of its own, or empty
    std::string postfix;  // appended after the language name

    PathInfo() = default;
    PathInfo(std::string prefix_, std::string postfix_) : prefix(std::move(prefix_)), postfix(std::move(postfix_)) {}
    // Prefix empty when `unique`, else "main". A template, so that PathInfo("a", "") never reads ""
    // as a bool.
    template <std::same_as<bool> B>
    PathInfo(std::string postfix_, B unique) : prefix(unique ? "" : main_project_folder), postfix(std::move(postfix_)) {}

    // The address for `lang` on this platform with the settings' global version folder.
    [[nodiscard]] std::string Path(Language lang) const;
    [[nodiscard]] std::string Path(Language lang, std::string_view platform, std::string_view version,
                                   bool allow_editor_redirect) const;
    // The full form. There is no editor in this program, so allow_editor_redirect never redirects.
    [[nodiscard]] std::string Path(Language lang, std::string_view local_root, std::string_view platform,
                                   std::string_view version, bool allow_editor_redirect, bool allow_local_lang) const;

    // The root: none for a language in the settings' local storage (when allowed), else the
    // settings' content-server root for "main", else the prefix.
    [[nodiscard]] std::optional<std::string> GetRoot(Language lang, bool allow_local_lang) const;

    // The built-in resource path: GetRootForResource, the lower-case language name, the postfix.
    [[nodiscard]] std::string PathResource(Language lang, bool allow_local_lang, bool force_local) const;
    // The base root, or for local content its last folder ("a/b/" gives "b/").
    [[nodiscard]] std::optional<std::string> GetRootForResource(Language lang, bool allow_local_lang, bool force_local) const;

    [[nodiscard]] bool IsUnique() const { return prefix != main_project_folder; }
    void SetUnique(bool unique) { prefix = unique ? "" : main_project_folder; }
    [[nodiscard]] bool IsHttps(Language lang, bool allow_local_lang) const;
    [[nodiscard]] bool IsLocal(Language lang, bool allow_local_lang) const;

    // The root and the postfix, with no language, platform or version.
    [[nodiscard]] std::string ToString() const;

    bool operator==(const PathInfo&) const = default;
    [[nodiscard]] size_t GetHashCode() const;

    // "<platform folder>Bundles": "AndroidBundles", "iOSBundles", "StandaloneOSXBundles",
    // "StandaloneWindowsBundles", otherwise the platform's member name ("LinuxPlayerBundles").
    [[nodiscard]] static std::string GetPlatformFolderName();
    [[nodiscard]] static std::string GetPlatformFolderName(Engine::RuntimePlatform platform);

    // The platform's read-only folder of files shipped with the application: "StreamingAssets"
    // under the resources root.
    [[nodiscard]] static std::string BuiltInDataFolder();
};

}  // namespace Zelq

template <>
struct std::hash<Zelq::PathInfo> {
    size_t operator()(const Zelq::PathInfo& p) const noexcept { return p.GetHashCode(); }
};
