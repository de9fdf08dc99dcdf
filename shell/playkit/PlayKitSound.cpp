/*
 * Sends each request to the player installed for its kind, or to the audio core when that slot is
 * empty. Both slots sit in one class-wide pair, so a change reaches every caller.
 */
#include "shell/playkit/PlayKitSound.h"

#include "audio/core/AudioControllerBase.h"
#include "engine/core/Reset.h"

namespace PlayKitSound {

namespace {
struct Players {
    ClipPlayer clip;
    NamePlayer name;
};
Players& P() {
    static Engine::ClassWide<Players> p;
    return *p;
}
}  // namespace

void SetPlayers(ClipPlayer clipPlayer, NamePlayer namePlayer) {
    P().clip = std::move(clipPlayer);
    P().name = std::move(namePlayer);
}

void PlayClip(const std::shared_ptr<Engine::AudioClip>& clip, int group, float volume, bool loop) {
    // Each slot is tested separately: with only a name player installed, clips still go to the
    // audio core.
    if (P().clip) return P().clip(clip, group, volume, loop);
    Zelq::Audio::AudioControllerBase::Play(clip).Group(group).SetVolume(volume).SetLoop(loop).Play();
}

void PlayName(const std::string& name, int group, float volume, bool loop) {
    if (P().name) return P().name(name, group, volume, loop);
    Zelq::Audio::AudioControllerBase::Play(name).Group(group).SetVolume(volume).SetLoop(loop).Play();
}

}  // namespace PlayKitSound
