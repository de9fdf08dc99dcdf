/*
 * Finds clips by name through one table keyed by lowercase names, which holds registered clips and
 * those already loaded. A lookup tries the table, then the voice folder of the first available
 * language, then the language-independent folder, and stores what it finds.
 */
#include "audio/core/SoundLibrary.h"

#include <map>

#include "audio/core/Names.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Reset.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/localization/Languages.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq::Audio {
namespace {

std::map<std::string, std::shared_ptr<Engine::AudioClip>>& Table() {
    static std::map<std::string, std::shared_ptr<Engine::AudioClip>> table;
    // A static initializer runs once, so the reset callback is registered a single time however
    // often Table() is called.
    static bool registered = (Engine::RegisterReset([] { table.clear(); }), true);
    (void)registered;
    return table;
}

// The language whose voices are looked up first.
std::string_view VoiceLanguage() {
    const auto& langs = ZelqSettings::settings().available_languages;
    return Languages::Name(langs.empty() ? Languages::Language::English : langs.front());
}

// Tries the given spelling, then lowercase: "Click" may take two loads, "click" takes one.
std::shared_ptr<Engine::AudioClip> LoadAnyCase(const std::string& folder, std::string_view name) {
    if (auto clip = Engine::AudioClip::Load(folder + std::string(name))) return clip;
    const std::string lower = ToLowerName(name);
    if (lower != name) return Engine::AudioClip::Load(folder + lower);
    return nullptr;
}

}  // namespace

std::shared_ptr<Engine::AudioClip> SoundLibrary::GetSound(std::string_view name) {
    if (name.empty()) return nullptr;
    const std::string key = ToLowerName(name);
    auto& table = Table();
    if (auto it = table.find(key); it != table.end()) return it->second;
    auto clip = LoadAnyCase("Sounds/MultiLanguage/" + std::string(VoiceLanguage()) + "/", name);
    if (!clip) clip = LoadAnyCase("Sounds/NonLanguage/", name);
    // A miss is not stored, so each later request searches and warns again, and can succeed after
    // a Register.
    if (!clip) {
        Utility::ZelqDebugExtensions::Warning(Utility::ZelqDebug::Localization, "Sound " + std::string(name) + " not found");
        return nullptr;
    }
    table[key] = clip;
    return clip;
}

void SoundLibrary::Register(std::string_view name, std::shared_ptr<Engine::AudioClip> clip) {
    const std::string key = ToLowerName(name);
    if (clip) Table()[key] = std::move(clip);
    else Table().erase(key);
}

// Drops registered clips along with loaded ones; only the latter can come back from the resources.
void SoundLibrary::Clear() { Table().clear(); }

}  // namespace Zelq::Audio
