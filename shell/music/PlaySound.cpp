/*
 * Plays sounds and voices as scene objects are switched on and off. PlaySound builds a request
 * from its settings and keeps the returned handle, which Stop needs later. PlaySoundOnEnable keeps
 * no handle: it picks a random name, checks that a voice exists and then works on the whole voice
 * group, at once or after a delay. Callbacks that run later hold their component weakly and check
 * it first.
 */
#include "shell/music/PlaySound.h"

#include "audio/core/AudioControllerBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/localization/LocalizationManager.h"
#include "shell/delayedcalls/CustomInvoke.h"

using Zelq::Audio::AudioControllerBase;
using Zelq::Audio::AudioGroupSettings;

// ---- PlaySound ----------------------------------------------------------------------------------

void PlaySound::Play() {
    auto request = AudioControllerBase::Play(m_SoundName);
    request.Group(m_StreamGroup).Volume(m_Volume).Loop(m_Loop);
    // The delay is handed to the request as an interval, and only when positive; with 0 the
    // request stays without intervals.
    if (m_Delay > 0.0f) request.Intervals({m_Delay});
    if (!m_Loop) {
        // Held weakly: a sound outliving its component raises nothing.
        Engine::Ref<PlaySound> self = this;
        request.OnComplete(Engine::Action([self] {
            if (auto* owner = self.Get()) owner->m_OnComplete.Invoke();
        }));
    }
    m_PlayingSound = request.Start();
}

void PlaySound::Stop() {
    if (m_PlayingSound.IsLive()) m_PlayingSound.Stop();
}

// ---- PlaySoundOnEnable --------------------------------------------------------------------------

namespace {
// Whether the current language has a voice of that name; before localization serves clips, the
// audio core's own lookup answers.
bool HasVoice(const std::string& name) {
    if (auto* storage = Zelq::LocalizationManager::storage()) {
        Zelq::Localization::LocalizationStorage::Clip clip;
        // A name that is found but has an empty clip counts as having no voice.
        return storage->TryGetSoundLang(name, clip) && clip;
    }
    return AudioControllerBase::GetSound(name) != nullptr;
}

// This releases the whole VOICE group, so voices started by other components end as well.
void ReleaseVoices() {
    if (auto* voices = AudioControllerBase::GetGroup(AudioGroupSettings::VOICE)) voices->Release();
}
}  // namespace

void PlaySoundOnEnable::OnEnable() {
    if (!DelayedStart) {
        PlaySound();
        return;
    }
    Engine::Ref<PlaySoundOnEnable> self = this;
    CustomInvoke::Invoke(
        [self] {
            // During the delay the object may be destroyed or switched off, so both are checked
            // before a voice is played.
            if (auto* owner = self.Get(); owner && owner->isActiveAndEnabled()) owner->PlaySound();
        },
        PlaySoundDelay);
}

void PlaySoundOnEnable::OnDisable() { ReleaseVoices(); }

void PlaySoundOnEnable::PlaySound() {
    if (Sounds.empty()) {
        Engine::Log::Message(SoundId);
        return;
    }
    // The index relies on Range leaving out its upper bound: with three names it is 0, 1 or 2. The
    // empty list has already returned above.
    const std::string& name = Sounds[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(Sounds.size())))];
    // This check comes before the release, so a name without a voice leaves the voice now playing
    // alone.
    if (!HasVoice(name)) return;
    ReleaseVoices();
    AudioControllerBase::PlayVoice(name, 1.0f, false);
}
