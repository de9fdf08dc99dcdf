#include "shell/music/SoundSettings.h"

#include "audio/core/AudioControllerBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/settings/AudioGroupSettings.h"

using Zelq::Audio::AudioControllerBase;
using Zelq::Audio::AudioGroupSettings;

// ---- VolumeSettingsScript -----------------------------------------------------------------------

void VolumeSettingsScript::Awake() { Bind(); }

void VolumeSettingsScript::Bind() {
    if (m_Bound) return;
    if (auto* slider = m_Slider.Get()) {
        slider->onValueChanged.AddListener(Engine::Delegate<float>::Bind(this, &VolumeSettingsScript::SetVolume));
        m_Bound = slider;
    }
}

void VolumeSettingsScript::OnDestroy() {
    if (auto* slider = m_Bound.Get())
        slider->onValueChanged.RemoveListener(Engine::Delegate<float>::Bind(this, &VolumeSettingsScript::SetVolume));
    m_Bound = nullptr;
}

// The slider starts at the group's own volume; a different value runs SetVolume through the slider.
void VolumeSettingsScript::OnEnable() {
    Bind();
    auto* slider = m_Slider.Get();
    if (!slider) return;
    slider->SetValue(GroupVolume());
    SetSprite(slider->value() > 0.0f);
}

float VolumeSettingsScript::GroupVolume() const {
    auto* group = AudioControllerBase::GetGroup(m_Music ? AudioGroupSettings::MUSIC : AudioGroupSettings::FX);
    return group ? group->Volume() : 0.0f;
}

void VolumeSettingsScript::ApplyVolume(float volume) const {
    if (m_Music) AudioControllerBase::SetMusicVolume(volume, true);
    else AudioControllerBase::SetSoundsVolume(volume, true);
}

void VolumeSettingsScript::SetVolume(float volume) {
    if (volume > 0.0f) Engine::PlayerPrefs::SetFloat(m_PrefKey, volume);
    ApplyVolume(volume);
    SetSprite(volume > 0.0f);
}

// Unmuting brings back the last positive slider value; with none stored (a fresh install, or a
// store from before the slider was ever moved) the group comes back at its fresh volume instead of
// staying silent behind an "on" button.
void VolumeSettingsScript::PressMute() {
    float volume = 0.0f;
    if (!(GroupVolume() > 0.0f)) {
        volume = Engine::PlayerPrefs::GetFloat(m_PrefKey, 0.0f);
        if (!(volume > 0.0f)) volume = DEFAULT_UNMUTE_VOLUME;
    }
    ApplyVolume(volume);
    auto* slider = m_Slider.Get();
    if (slider) slider->SetValue(GroupVolume());
    SetSprite(slider ? slider->value() > 0.0f : volume > 0.0f);
}

void VolumeSettingsScript::SetSprite(bool on) {
    if (auto* image = m_Button.Get()) image->SetSprite(on ? m_OnSprite : m_OffSprite);
}

// ---- SettingsPanelScript ------------------------------------------------------------------------

void SettingsPanelScript::Close() { gameObject()->SetActive(false); }

// ---- MusicVolumeCorrector -----------------------------------------------------------------------

void MusicVolumeCorrector::OnEnable() {
    auto* music = AudioControllerBase::GetGroup(AudioGroupSettings::MUSIC);
    m_StartVolume = music ? music->Volume() : 1.0f;
    AudioControllerBase::SetMusicVolume(m_StartVolume * m_MultiplyVolume, false);
}

void MusicVolumeCorrector::OnDisable() { AudioControllerBase::SetMusicVolume(m_StartVolume, false); }
