#pragma once
// The settings toggle of the master sound, the vibration, and the effects, music and voice groups.
// Its on state means off: sound muted, vibration disabled, group muted. It reads the current state
// each time it is enabled. The master sound and the vibration choices are saved; the group mutes
// last until the application ends.
#include "framework/clicks/ButtonClickHandler.h"

namespace Zelq::Audio {

class AudioToggle : public Zelq::ToggleButton {
public:
    enum class Toggles : int { MusicDeprecated = 0, Sounds = 1, Vibro = 2, FX = 3, Music = 4, Voice = 5 };

    Toggles ToggleType = Toggles::MusicDeprecated;  // scene data
    bool active = false;                            // false until the first state is shown

    // Hides toggles that control nothing here (the old music toggle; vibration off Android).
    void Awake() override;
    void OnEnable() override { SetValues(); }
    // Shows the current state without acting on it.
    void SetValues();
    // The state the toggle shows for `type` now.
    [[nodiscard]] static bool CurrentState(Toggles type);

protected:
    void OnValueChanged(bool param) override;
};

}  // namespace Zelq::Audio
