#pragma once
// The clip storage behind the localization manager: the ready language's voices and the sounds
// every language shares, both keyed by clip name in lower case. Exactly one storage is current
// (LocalizationManager::storage); subclasses fill the tables from built-in resources or bundles.
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "framework/localization/Languages.h"

namespace Zelq::Localization {

// A table's clip: one given in memory (bundles, tests), or a sound file read when first asked for.
// A file's clip lives while someone holds it, and while it is among the recently used ones.
struct ClipEntry {
    std::shared_ptr<Engine::AudioClip> clip;
    std::filesystem::path file;
    mutable std::weak_ptr<Engine::AudioClip> decoded;
    mutable bool failed = false;  // the file did not decode; it is not tried again
};

// The clips decoded last, kept up to a byte budget so a sound tapped again and again is decoded
// once, while the voices of scenes left long ago are let go.
class RecentClips {
public:
    static constexpr size_t BUDGET = 16u << 20;
    void Use(const std::shared_ptr<Engine::AudioClip>& clip);
    void Clear();
    [[nodiscard]] size_t bytes() const { return m_Bytes; }

private:
    std::list<std::shared_ptr<Engine::AudioClip>> m_Clips;  // the last used first
    size_t m_Bytes = 0;
};

class LocalizationStorage {
public:
    using Language = Languages::Language;
    using Clip = std::shared_ptr<Engine::AudioClip>;
    using ClipTable = std::unordered_map<std::string, ClipEntry>;

    LocalizationStorage() = default;
    virtual ~LocalizationStorage() = default;
    LocalizationStorage(const LocalizationStorage&) = delete;  // one storage owns the ready language
    LocalizationStorage& operator=(const LocalizationStorage&) = delete;

    // Chooses a language and makes it ready.
    virtual void InitLanguage() = 0;
    // Makes `required_lang` ready.
    virtual void InitLanguage(Language required_lang) = 0;
    // The ready language; while none is ready, the detected one (without availability check).
    [[nodiscard]] virtual Language GetLoadedLang() const;
    [[nodiscard]] virtual bool IsLanguageReady() const { return loaded_lang != Language::None; }
    // Looks the lower-cased name up in the ready language's table.
    virtual bool TryGetSoundLang(std::string_view name, Clip& result) const;
    // The same in the shared table; an empty shared table answers yes with no clip.
    virtual bool TryGetSoundNonLang(std::string_view name, Clip& result) const;

    // Adds to the language table (`multilanguage`) or the shared one.
    void AddSound(Clip clip, bool multilanguage);

    // Raised with the language each time one becomes ready; listeners that fail are dropped.
    static Languages::LanguageEvent& OnLanguageLoaded();

    [[nodiscard]] const ClipTable& languageSounds() const { return language_sounds; }
    [[nodiscard]] const ClipTable& nonlanguageSounds() const { return nonlanguage_sounds; }

protected:
    // Adds under the lower-cased name; a name already present keeps its first clip and the refusal
    // is logged ("Can't add sound [<name>]").
    void AddSound(Clip clip, ClipTable& table);
    // The same for a sound file, named after its stem and decoded when first looked up.
    void AddSoundFile(const std::filesystem::path& file, ClipTable& table);
    // Adds every file of a resource folder (LocalizationResources::ListAll).
    void AddSoundFiles(std::string_view folder, ClipTable& table);
    // Announces a ready language: starts its text table, stores the choice when `save`, raises
    // OnLanguageLoaded. None changes nothing but the field.
    void SetReadyLanguage(Language lang, bool save);

    ClipTable language_sounds;
    ClipTable nonlanguage_sounds;
    Language loaded_lang = Language::None;

private:
    [[nodiscard]] Clip Resolve(const ClipEntry& entry) const;
    mutable RecentClips m_Recent;  // lookups run on the main thread only
};

// Clips from the built-in resources: "Sounds/NonLanguage/" once, and
// "Sounds/MultiLanguage/<member name>/" for each language as it becomes ready.
class LocalizationResources : public LocalizationStorage {
public:
    static constexpr const char* nonlanguage_path = "Sounds/NonLanguage/";
    static constexpr const char* multilanguage_path = "Sounds/MultiLanguage/";

    LocalizationResources();
    void InitLanguage() override;
    void InitLanguage(Language required_lang) override;

    // Every WAV or Ogg Vorbis file under a resource folder and its subfolders, in path order.
    static std::vector<std::filesystem::path> ListAll(std::string_view folder);
};

}  // namespace Zelq::Localization
