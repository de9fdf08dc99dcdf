#include "engine/audio/AudioListener.h"

#include "engine/audio/Mixer.h"

namespace Engine {

float AudioListener::volume() { return Audio::MasterVolume(); }
void AudioListener::SetVolume(float volume) { Audio::SetMasterVolume(volume); }
bool AudioListener::pause() { return Audio::IsListenerPaused(); }
void AudioListener::SetPause(bool paused) { Audio::SetListenerPaused(paused); }

}  // namespace Engine
