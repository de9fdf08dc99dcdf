/*
 * Builds addresses by joining strings, without checking that anything exists there. The short Path
 * overloads fill in platform, version and built-in folder and end in the full form, which asks
 * GetRoot whether the content is remote or local. PathResource follows the same pattern with
 * GetRootForResource, which shortens the root for local content. Project settings are read on each
 * call, so a changed storage path or local language list shows up in the next result.
 */
#include "framework/paths/PathInfo.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Ascii.h"
#include "engine/core/Resources.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq {
namespace {

std::string LowerName(Languages::Language lang) { return Engine::Ascii::ToLower(Languages::Name(lang)); }

// None is never local, even if listed, so paths without a language depend on the prefix alone.
bool InLocalStorage(Languages::Language lang) {
    if (lang == Languages::Language::None) return false;
    const auto& local = ZelqSettings::settings().localized_local_storage;
    return std::find(local.begin(), local.end(), lang) != local.end();
}

// An empty folder adds no separator either, which keeps doubled slashes out when platform or
// version is left blank.
void AppendFolder(std::string& out, std::string_view folder) {
    if (folder.empty()) return;
    out += folder;
    out += PathInfo::separator;
}

}  // namespace

std::string PathInfo::Path(Language lang) const {
    return Path(lang, GetPlatformFolderName(), ZelqSettings::settings().global_assets_version_folder(), true);
}

std::string PathInfo::Path(Language lang, std::string_view platform, std::string_view version, bool allow_editor_redirect) const {
    return Path(lang, BuiltInDataFolder(), platform, version, allow_editor_redirect, true);
}

std::string PathInfo::Path(Language lang, std::string_view local_root, std::string_view platform, std::string_view version,
                           bool /*allow_editor_redirect*/, bool allow_local_lang) const {
    // With prefix "cdn/", platform "AndroidBundles", version "12", postfix "list.json" and no
    // language, this gives "cdn/AndroidBundles/12/list.json". With an empty prefix and local_root
    // "data" it gives "data/AndroidBundles/list.json".
    std::string out;
    auto root = GetRoot(lang, allow_local_lang);
    if (root && !root->empty()) {
        out = *root;  // a root ends with its own separator when it wants one
        AppendFolder(out, platform);
        AppendFolder(out, version);
    } else {
        // Local content is never versioned: the application ships one copy.
        AppendFolder(out, local_root);
        AppendFolder(out, platform);
    }
    if (lang != Language::None) out += LowerName(lang);
    out += postfix;
    return out;
}

// No value means local storage; an empty prefix comes back as an empty string instead. Path treats
// both as local.
std::optional<std::string> PathInfo::GetRoot(Language lang, bool allow_local_lang) const {
    if (allow_local_lang && InLocalStorage(lang)) return std::nullopt;
    if (prefix == main_project_folder) return ZelqSettings::settings().global_bundle_storage_path;
    return prefix;
}

std::string PathInfo::PathResource(Language lang, bool allow_local_lang, bool force_local) const {
    std::string out = GetRootForResource(lang, allow_local_lang, force_local).value_or("");
    if (lang != Language::None) out += LowerName(lang);
    out += postfix;
    return out;
}

std::optional<std::string> PathInfo::GetRootForResource(Language lang, bool allow_local_lang, bool force_local) const {
    std::optional<std::string> base;
    if (prefix == main_project_folder) base = ZelqSettings::settings().global_bundle_storage_path;
    else if (!prefix.empty()) base = prefix;
    // An empty prefix leaves no base, and PathResource then starts from an empty string.
    if (!base) return base;
    if (!force_local && !(allow_local_lang && InLocalStorage(lang))) return base;

    // Built-in resources keep only the last folder of a remote root: ".../texts/" reads "texts/".
    auto last = base->rfind('/');
    // For "a/b/" last is 3, earlier is 1, and the result is "b/"; "b/" has no earlier slash and
    // stays whole. A slash at 0 must stop here, because last - 1 would wrap around and search the
    // whole string.
    if (last == std::string::npos || last == 0) return base;
    auto earlier = base->rfind('/', last - 1);
    if (earlier == std::string::npos) return base;
    return base->substr(earlier + 1);
}

bool PathInfo::IsHttps(Language lang, bool allow_local_lang) const {
    auto root = GetRoot(lang, allow_local_lang);
    return root && root->starts_with("https://");
}

bool PathInfo::IsLocal(Language lang, bool allow_local_lang) const { return !IsHttps(lang, allow_local_lang); }

std::string PathInfo::ToString() const { return Path(Language::None, "", "", "", false, true); }

size_t PathInfo::GetHashCode() const {
    size_t a = std::hash<std::string>{}(prefix);
    size_t b = std::hash<std::string>{}(postfix);
    // Uses the same two fields that operator== compares, so equal values hash alike. The shifts
    // make their order matter.
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

std::string PathInfo::GetPlatformFolderName() { return GetPlatformFolderName(Engine::Application::platform()); }

std::string PathInfo::GetPlatformFolderName(Engine::RuntimePlatform platform) {
    using P = Engine::RuntimePlatform;
    // Stays empty for a value outside the cases, which then yields just "Bundles".
    std::string folder;
    switch (platform) {
        case P::OSXPlayer: folder = osx_standalone_unified; break;
        case P::WindowsPlayer: folder = windows_standalone_unified; break;
        case P::IPhonePlayer: folder = ios_unified; break;
        case P::Android: folder = android_unified; break;
        case P::LinuxPlayer: folder = "LinuxPlayer"; break;
        case P::LinuxEditor: folder = "LinuxEditor"; break;
    }
    return folder + postfix_bundles;
}

std::string PathInfo::BuiltInDataFolder() { return (Engine::Resources::Root() / "StreamingAssets").generic_string(); }

}  // namespace Zelq
