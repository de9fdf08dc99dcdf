/*
 * Holds the sounds of the ready language and the shared ones, and announces language changes.
 * Files enter the tables as paths only; a lookup goes through Resolve, which decodes the file,
 * remembers it weakly in its entry and lets RecentClips hold it for a while. A subclass fills the
 * tables and then calls SetReadyLanguage, which starts the text table, saves the choice and raises
 * the event.
 */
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
    // One event serves the whole class, so subscriptions outlast the replacement of a storage.
    static Engine::ClassWide<Languages::LanguageEvent> event([](auto& event) { event.Clear(); });
    return *event;
}

Languages::Language LocalizationStorage::GetLoadedLang() const {
    return loaded_lang == Language::None ? Languages::DetectLanguage(false) : loaded_lang;
}

void RecentClips::Use(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (auto it = std::find(m_Clips.begin(), m_Clips.end(), clip); it != m_Clips.end()) {
        // Moves the node to the front; its bytes were counted when it was added.
        m_Clips.splice(m_Clips.begin(), m_Clips, it);
        return;
    }
    m_Clips.push_front(clip);
    m_Bytes += clip->data().size_bytes();
    // Drops the least recently used clips. With 10 MiB held, another clip of 10 MiB makes 20, over
    // the budget of 16, so the older one goes and 10 remain. The newest clip always stays, even if
    // it alone exceeds the budget.
    while (m_Bytes > BUDGET && m_Clips.size() > 1) {
        m_Bytes -= m_Clips.back()->data().size_bytes();
        m_Clips.pop_back();
    }
}

void RecentClips::Clear() {
    m_Clips.clear();
    m_Bytes = 0;
}

LocalizationStorage::Clip LocalizationStorage::Resolve(const ClipEntry& entry) const {
    // Clips given in memory are returned directly and never count toward the recent ones; a failed
    // file answers null without touching the disk again.
    if (entry.clip || entry.failed) return entry.clip;
    Clip clip = entry.decoded.lock();
    if (!clip) {
        clip = Engine::AudioClip::LoadFile(entry.file);  // a bad file logs its error here
        entry.failed = !clip;
        entry.decoded = clip;
    }
    // Also runs when the weak pointer still held the clip, so repeated use renews its place.
    if (clip) m_Recent.Use(clip);
    return clip;
}

bool LocalizationStorage::TryGetSoundLang(std::string_view name, Clip& result) const {
    auto it = language_sounds.find(Engine::Ascii::ToLower(name));
    result = it == language_sounds.end() ? nullptr : Resolve(it->second);
    return result != nullptr;
}

bool LocalizationStorage::TryGetSoundNonLang(std::string_view name, Clip& result) const {
    result = nullptr;
    // True with a null result: callers must check the clip as well as the answer.
    if (nonlanguage_sounds.empty()) return true;
    auto it = nonlanguage_sounds.find(Engine::Ascii::ToLower(name));
    if (it == nonlanguage_sounds.end()) return false;
    result = Resolve(it->second);
    return result != nullptr;
}

void LocalizationStorage::AddSound(Clip clip, bool multilanguage) {
    AddSound(std::move(clip), multilanguage ? language_sounds : nonlanguage_sounds);
}

namespace {
void Add(LocalizationStorage::ClipTable& table, const std::string& name, ClipEntry entry) {
    auto key = Engine::Ascii::ToLower(name);
    // emplace leaves an existing entry untouched, so "Door" after "door" is refused.
    if (!table.emplace(key, std::move(entry)).second) {
        ZelqDebugExtensions::Exception(
            ZelqDebug::Localization, "Can't add sound [" + name + "]",
            Engine::ArgumentException("An item with the same key has already been added. Key: " + key));
    }
}
}  // namespace

void LocalizationStorage::AddSound(Clip clip, ClipTable& table) {
    if (!clip) return;
    // A copy, because the clip is moved away in the next call and may be released there if the
    // name is refused.
    const std::string name = clip->name();
    Add(table, name, ClipEntry{.clip = std::move(clip)});
}

void LocalizationStorage::AddSoundFile(const std::filesystem::path& file, ClipTable& table) {
    // Only the stem counts: "ui/Tap.ogg" and "fx/Tap.wav" both become "tap" and collide.
    Add(table, file.stem().string(), ClipEntry{.file = file});
}

void LocalizationStorage::AddSoundFiles(std::string_view folder, ClipTable& table) {
    for (const auto& file : LocalizationResources::ListAll(folder)) AddSoundFile(file, table);
}

void LocalizationStorage::SetReadyLanguage(Language lang, bool save) {
    // Set before anything is announced, so a listener that asks for the language already gets the
    // new one.
    loaded_lang = lang;
    if (lang == Language::None) return;
    LocalizationManager::InitLanguageText(lang);
    if (save) Languages::SaveSetting(lang);
    auto& event = OnLanguageLoaded();
    if (event) event.Invoke(lang);
}

// ---- LocalizationResources ---------------------------------------------------------------------

std::vector<std::filesystem::path> LocalizationResources::ListAll(std::string_view folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    const fs::path dir = Engine::Resources::Root() / fs::path(std::string(folder));
    if (!fs::is_directory(dir, ec)) return files;
    // The error_code forms do not throw; an error while walking ends the loop with the files found
    // so far.
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        auto ext = Engine::Ascii::ToLower(it->path().extension().string());
        if (ext == ".ogg" || ext == ".wav") files.push_back(it->path());
    }
    // Directory order is unspecified. Sorting makes it predictable which of two files with the
    // same stem is added first and so wins.
    std::sort(files.begin(), files.end());
    return files;
}

LocalizationResources::LocalizationResources() { AddSoundFiles(nonlanguage_path, nonlanguage_sounds); }

void LocalizationResources::InitLanguage() { InitLanguage(Languages::DetectLanguage(true)); }

void LocalizationResources::InitLanguage(Language required_lang) {
    if (required_lang == loaded_lang) return;
    const std::string name(Languages::Name(required_lang));
    if (!Languages::IsAvailable(required_lang)) {
        ZelqDebugExtensions::Error(ZelqDebug::Localization,
                                   "Language are not available for project " +
                                       (name.empty() ? std::to_string(static_cast<int32_t>(required_lang)) : name));
        // The old language stays and is announced again, without being saved; if none was ready,
        // nothing is raised.
        SetReadyLanguage(loaded_lang, false);
        return;
    }
    // Removes the entries only; a clip that a caller or the recent list still holds lives on.
    language_sounds.clear();
    ZelqDebugExtensions::Log(ZelqDebug::Localization, "Initialization resources for " + name);
    AddSoundFiles(std::string(multilanguage_path) + name + "/", language_sounds);
    SetReadyLanguage(required_lang, true);
}

}  // namespace Zelq::Localization
