#pragma once
// The panel of the global pause: it opens while the game is paused and closes when it resumes.
// The back key (Escape) toggles the pause; a tap on the blocker resumes. While it is open the
// screen never dims, and closing restores the device's own sleep time-out.
#include "engine/core/Delegate.h"
#include "engine/core/Input.h"
#include "framework/dialogs/DialoguePanel.h"

namespace Zelq {

class PausePanel : public DialoguePanel {
public:
    static constexpr int SLEEP_NOT_READ = -10;

    bool show_on_esc = true;                   // Escape toggles the pause
    bool ignore_application_pause = true;      // the system pause does not open the panel
    int defaultSleepTimeout = SLEEP_NOT_READ;  // the screen's time-out before the panel changed it

    void IgnoreApplicationPause(bool param) { ignore_application_pause = param; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnBlockerClick() override;
    void ShowPannel(bool param, bool use_tween) override;
    void OnApplicationPause(bool paused) override;

private:
    void OnPauseChanged(bool paused);
    void OnKey(Engine::KeyCode key);
};

}  // namespace Zelq
