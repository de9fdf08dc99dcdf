/*
 * Hands volume and pause to the mixer, which holds their values, and keeps a class-wide count of
 * the enabled listener components, raised in OnEnable and lowered in OnDisable.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"

namespace Engine {
namespace {
int& Enabled() {
    static ClassWide<int> count;
    return *count;
}
}  // namespace

float AudioListener::volume() { return Audio::MasterVolume(); }
void AudioListener::SetVolume(float volume) { Audio::SetMasterVolume(volume); }
bool AudioListener::pause() { return Audio::IsListenerPaused(); }
void AudioListener::SetPause(bool paused) { Audio::SetListenerPaused(paused); }
int AudioListener::enabledCount() { return Enabled(); }

void AudioListener::OnEnable() {
    // Counts first, then compares: the second listener warns with "2" and still counts.
    if (++Enabled() > 1)
        Log::Warning("Audio: " + std::to_string(Enabled()) + " audio listeners are enabled; keep one (on " + name() + ")");
}

void AudioListener::OnDisable() {
    // The count stays at 0 if a disable comes without a counted enable.
    if (Enabled() > 0) --Enabled();
}

}  // namespace Engine
