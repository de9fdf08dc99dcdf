#pragma once
// Where the audio core finds a clip by name: the current language's voices first, then the
// language-independent sounds, names ignoring case. Until the localization manager serves clips,
// the built-in resources are read directly ("Sounds/MultiLanguage/<Language>/<name>", then
// "Sounds/NonLanguage/<name>"), and clips registered here (generated ones, tests) come first.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AudioClip;
}

namespace Zelq::Audio {

class SoundLibrary {
public:
    // The clip, or null (logged) when no table has it.
    static std::shared_ptr<Engine::AudioClip> GetSound(std::string_view name);
    // Makes `clip` answer for `name` (any case); null removes the entry.
    static void Register(std::string_view name, std::shared_ptr<Engine::AudioClip> clip);
    static void Clear();
};

}  // namespace Zelq::Audio
