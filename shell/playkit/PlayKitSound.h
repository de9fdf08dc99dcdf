#pragma once
// The play kit's way to sound a clip or a named sound in a stream group (0 FX, 1 VOICE, 2 MUSIC,
// 3 MUSIC_INSTRUMENTS). By default it plays through the audio core; tests and tools may install
// their own player.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {
class AudioClip;
}

namespace PlayKitSound {

inline constexpr int FX = 0;

using ClipPlayer = std::function<void(const std::shared_ptr<Engine::AudioClip>& clip, int group, float volume, bool loop)>;
using NamePlayer = std::function<void(const std::string& name, int group, float volume, bool loop)>;

// nullptr restores the audio core.
void SetPlayers(ClipPlayer clipPlayer, NamePlayer namePlayer);
void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip, int group, float volume, bool loop);
void PlayName(const std::string& name, int group, float volume, bool loop);

}  // namespace PlayKitSound
