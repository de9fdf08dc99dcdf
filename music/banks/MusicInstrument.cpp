/*
 * Turns a JSON bank file into a shared bank and hands out the same object for later requests of
 * that path. Load looks in the cache and calls Read on a miss; Read fills the general fields, then
 * adds a note for each tone whose name parses and whose clip loads. Find searches the finished
 * note list.
 */
#include "music/banks/MusicInstrument.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Resources.h"

namespace MusicBubbleGame {
namespace {

using Cache = std::map<std::string, std::shared_ptr<const MusicInstrument>, std::less<>>;
Cache& Loaded() {
    static Engine::ClassWide<Cache> cache;
    return *cache;
}

// The position is the enum value: "Guitar" at index 3 becomes Instruments::Guitar. The order must
// stay that of the enum.
constexpr std::string_view NAMES[] = {"Piano", "Xilophone",  "Orchestra", "Guitar",  "Violin", "Accordion",  "Bells",
                                      "Flute", "Harpsihord", "Oboe",      "Trumpet", "Cat",    "MusicBubble"};

std::string Expand(std::string pattern, const std::string& tone) {
    // The 6 is the length of "{tone}". With C4, "Piano {tone}" becomes "Piano C4". The search
    // restarts from the front, so the tone itself must not contain the placeholder.
    for (size_t at; (at = pattern.find("{tone}")) != std::string::npos;) pattern.replace(at, 6, tone);
    return pattern;
}

std::shared_ptr<const MusicInstrument> Read(std::string_view path) {
    auto json = Engine::Resources::LoadJson(path);
    if (!json || !json->is_object()) {
        Engine::Log::Warning(fmt::format("Music: no sound bank {}", path));
        return nullptr;
    }
    auto bank = std::make_shared<MusicInstrument>();
    bank->m_Name = std::string(path);
    const std::string kind = json->value("instrument", std::string("Piano"));
    // An unknown name matches nothing and leaves the bank at its default, Piano.
    for (size_t i = 0; i < std::size(NAMES); ++i)
        if (NAMES[i] == kind) bank->m_Instrument = static_cast<MusicInstrument::Instruments>(i);
    bank->m_MaxVolume = std::clamp(json->value("maxVolume", 1.0f), 0.0f, 1.0f);
    const std::string clip = json->value("clip", std::string());
    const auto tones = json->value("tones", nlohmann::json::array());
    for (const auto& entry : tones) {
        // An entry of another type yields an empty name, which goes through the same parse check
        // as a misspelt tone.
        const std::string name = entry.is_string()   ? entry.get<std::string>()
                                 : entry.is_object() ? entry.value("tone", std::string())
                                                     : std::string();
        auto tone = MusicalInstruments::Tone::Parse(name);
        if (!tone) {
            Engine::Log::Warning(fmt::format("Music: sound bank {}: \"{}\" is not a tone like C4; left out", path, name));
            continue;
        }
        auto audio = Engine::AudioClip::Load(Expand(clip, name));
        if (!audio) {
            Engine::Log::Warning(fmt::format("Music: sound bank {}: no clip {} for {}; its keys keep their sound", path,
                                             Expand(clip, name), name));
            continue;
        }
        // Repeated tones are all kept, and Find then returns the earliest. The ending clip stays
        // null in loaded banks.
        bank->m_Notes.push_back({*tone, std::move(audio), nullptr});
    }
    return bank;
}

}  // namespace

const MusicBubbleNote* MusicInstrument::Find(const MusicalInstruments::Tone& tone) const {
    for (const auto& note : m_Notes)
        if (note.m_Tote == tone) return &note;
    return nullptr;
}

std::shared_ptr<const MusicInstrument> MusicInstrument::Load(std::string_view resourcePath) {
    auto& cache = Loaded();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    auto bank = Read(resourcePath);
    // A failed read is not cached, so the next Load of the path tries the file again.
    if (bank) cache.emplace(std::string(resourcePath), bank);
    return bank;
}

}  // namespace MusicBubbleGame
