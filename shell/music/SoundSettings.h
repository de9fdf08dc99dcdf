#pragma once
// The grown-ups' sound settings: volume sliders with mute buttons, the panel that holds them, and
// the music dip of a scene object.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Sprite;
namespace UI {
class Image;
class Slider;
}  // namespace UI
}  // namespace Engine

// A volume slider with a mute button for one kind of group. The last positive slider value is
// stored under the preference key and is what unmuting brings back.
class VolumeSettingsScript : public Engine::Component {
public:
    // Unmuting with no positive stored value gives this, the volume of a fresh install.
    static constexpr float DEFAULT_UNMUTE_VOLUME = 1.0f;

    void SetVolume(float volume);
    void PressMute();
    void SetSprite(bool on);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    VolumeSettingsScript(const char* prefKey, bool music) : m_PrefKey(prefKey), m_Music(music) {}
    Engine::Ref<Engine::UI::Slider> m_Slider;
    Engine::Ref<Engine::UI::Image> m_Button;
    std::shared_ptr<Engine::Sprite> m_OnSprite, m_OffSprite;

private:
    void Bind();
    [[nodiscard]] float GroupVolume() const;
    void ApplyVolume(float volume) const;
    const char* m_PrefKey;
    bool m_Music;
    Engine::Ref<Engine::UI::Slider> m_Bound;
};

// The music groups' slider and mute ("music").
class MusicSettingsScript : public VolumeSettingsScript {
public:
    static constexpr const char* PREF = "music";
    MusicSettingsScript() : VolumeSettingsScript(PREF, true) {}
    // Scene data, under the names the scenes use.
    Engine::Ref<Engine::UI::Slider>& MusicSlider = m_Slider;
    Engine::Ref<Engine::UI::Image>& MusicButton = m_Button;
    std::shared_ptr<Engine::Sprite>& OnSprite = m_OnSprite;
    std::shared_ptr<Engine::Sprite>& OffSprite = m_OffSprite;
};

// Every other group's slider and mute ("sound"); the slider shows the FX group's volume.
class SoundSettingsScript : public VolumeSettingsScript {
public:
    static constexpr const char* PREF = "sound";
    SoundSettingsScript() : VolumeSettingsScript(PREF, false) {}
    Engine::Ref<Engine::UI::Slider>& SoundSlider = m_Slider;
    Engine::Ref<Engine::UI::Image>& SoundButton = m_Button;
    std::shared_ptr<Engine::Sprite>& OnSprite = m_OnSprite;
    std::shared_ptr<Engine::Sprite>& OffSprite = m_OffSprite;
};

class SettingsPanelScript : public Engine::Component {
public:
    void Close();  // switches the panel's own object off
};

// Lowers the music while its object is on.
class MusicVolumeCorrector : public Engine::Component {
public:
    float m_MultiplyVolume = 0.5f;
    float m_StartVolume = 1.0f;  // the music group's volume when enabled

    void OnEnable() override;
    void OnDisable() override;
};
