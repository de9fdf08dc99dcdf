/*
 * Connects one toggle to the master volume, the vibration setting or one audio group's mute,
 * chosen by ToggleType. Enabling it reads the current state into the toggle; a user's change then
 * travels the other way through OnValueChanged. The active flag separates the two directions.
 */
#include "audio/game/AudioToggle.h"

#include "audio/core/AudioControllerBase.h"
#include "audio/vibration/Vibration.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace Zelq::Audio {
namespace {

int GroupOf(AudioToggle::Toggles type) {
    switch (type) {
        case AudioToggle::Toggles::FX: return AudioGroupSettings::FX;
        case AudioToggle::Toggles::Music: return AudioGroupSettings::MUSIC;
        case AudioToggle::Toggles::Voice: return AudioGroupSettings::VOICE;
        // No group stands behind the other kinds; both callers ask only for FX, Music and Voice.
        default: return -1;
    }
}

}  // namespace

void AudioToggle::Awake() {
    if (ToggleType == Toggles::MusicDeprecated ||
        (ToggleType == Toggles::Vibro && Engine::Application::platform() != Engine::RuntimePlatform::Android)) {
        // The base Awake is skipped as well, so a hidden toggle is never set up.
        gameObject()->SetActive(false);
        return;
    }
    ToggleButton::Awake();
}

bool AudioToggle::CurrentState(Toggles type) {
    switch (type) {
        case Toggles::Sounds: return AudioControllerBase::GetVolume() == 0.0f;
        case Toggles::Vibro: return !Vibration::IsEnabled();
        case Toggles::FX:
        case Toggles::Music:
        case Toggles::Voice: {
            auto* g = AudioControllerBase::GetGroup(GroupOf(type));
            return g && g->IsMuted();
        }
        default: return false;
    }
}

void AudioToggle::SetValues() {
    // SetToggle may report the change to OnValueChanged. With active off, that report is dropped
    // instead of being written back as if the user had tapped.
    active = false;
    SetToggle(CurrentState(ToggleType));
    active = true;
}

void AudioToggle::OnValueChanged(bool param) {
    if (!active) return;
    switch (ToggleType) {
        case Toggles::Sounds: AudioControllerBase::Mute(param, true); break;
        // The toggle's on state means no vibration, so the value is inverted here, while the mute
        // calls take it as it is.
        case Toggles::Vibro: Vibration::SetEnabled(!param, true); break;
        case Toggles::FX:
        case Toggles::Music:
        case Toggles::Voice:
            if (auto* g = AudioControllerBase::GetGroup(GroupOf(ToggleType))) g->Mute(param, false);
            break;
        default: break;
    }
}

}  // namespace Zelq::Audio
