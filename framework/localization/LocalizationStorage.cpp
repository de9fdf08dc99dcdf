#include "framework/localization/LocalizationStorage.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Ascii.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeName.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/localization/LocalizationManager.h"

namespace Zelq::Localization {
namespace {
using Utility::ZelqDebug;
using Utility::ZelqDebugExtensions;
}  // namespace

Languages::LanguageEvent& LocalizationStorage::OnLanguageLoaded() {
    static Engine::ClassWide<Languages::LanguageEvent> event([](auto& event) { event.Clear(); });
    return *event;
}

Languages::Language LocalizationStorage::GetLoadedLang() const {
    return loaded_lang == Language::None ? Languages::DetectLanguage(false) : loaded_lang;
}

bool LocalizationStorage::TryGetSoundLang(std::string_view name, Clip& result) const {
    auto it = language_sounds.find(Engine::Ascii::ToLower(name));
    result = it == language_sounds.end() ? nullptr : it->second;
    return it != language_sounds.end();
}

bool LocalizationStorage::TryGetSoundNonLang(std::string_view name, Clip& result) const {
    result = nullptr;
    if (nonlanguage_sounds.empty()) return true;
    auto it = nonlanguage_sounds.find(Engine::Ascii::ToLower(name));
    if (it == nonlanguage_sounds.end()) return false;
    result = it->second;
    return true;
}

void LocalizationStorage::AddSound(Clip clip, bool multilanguage) {
    AddSound(std::move(clip), multilanguage ? language_sounds : nonlanguage_sounds);
}

void LocalizationStorage::AddSound(Clip clip, ClipTable& table) {
    if (!clip) return;
    auto key = Engine::Ascii::ToLower(clip->name());
    if (!table.emplace(key, clip).second) {
        ZelqDebugExtensions::Exception(
            ZelqDebug::Localization, "Can't add sound [" + clip->name() + "]",
            Engine::ArgumentException("An item with the same key has already been added. Key: " + key));
    }
}

void LocalizationStorage::SetReadyLanguage(Language lang, bool save) {
    loaded_lang = lang;
    if (lang == Language::None) return;
    LocalizationManager::InitLanguageText(lang);
    if (save) Languages::SaveSetting(lang);
    auto& event = OnLanguageLoaded();
    if (event) event.Invoke(lang);
}

// ---- LocalizationResources ---------------------------------------------------------------------

std::vector<LocalizationStorage::Clip> LocalizationResources::LoadAll(std::string_view folder) {
    namespace fs = std::filesystem;
    std::vector<Clip> clips;
    std::error_code ec;
    const fs::path dir = Engine::Resources::Root() / fs::path(std::string(folder));
    if (!fs::is_directory(dir, ec)) return clips;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto ext = Engine::Ascii::ToLower(it->path().extension().string());
        if (ext == ".ogg" || ext == ".wav") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& f : files)
        if (auto clip = Engine::AudioClip::LoadFile(f)) clips.push_back(std::move(clip));
    return clips;
}

LocalizationResources::LocalizationResources() {
    for (auto& clip : LoadAll(nonlanguage_path)) LocalizationStorage::AddSound(std::move(clip), nonlanguage_sounds);
}

void LocalizationResources::InitLanguage() { InitLanguage(Languages::DetectLanguage(true)); }

void LocalizationResources::InitLanguage(Language required_lang) {
    if (required_lang == loaded_lang) return;
    const std::string name(Languages::Name(required_lang));
    if (!Languages::IsAvailable(required_lang)) {
        ZelqDebugExtensions::Error(ZelqDebug::Localization,
                                   "Language are not available for project " +
                                       (name.empty() ? std::to_string(static_cast<int32_t>(required_lang)) : name));
        SetReadyLanguage(loaded_lang, false);
        return;
    }
    // Built first, swapped in whole: no half-filled table is ever visible.
    auto clips = LoadAll(std::string(multilanguage_path) + name + "/");
    language_sounds.clear();
    ZelqDebugExtensions::Log(ZelqDebug::Localization, "Initialization resources for " + name);
    for (auto& clip : clips) LocalizationStorage::AddSound(std::move(clip), language_sounds);
    SetReadyLanguage(required_lang, true);
}

}  // namespace Zelq::Localization
