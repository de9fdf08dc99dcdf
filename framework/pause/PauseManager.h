#pragma once
// The one global pause. Pausing sets the time scale to 0 (and holds it there while paused), pauses
// the audio listener and raises the pause event; resuming always restores the time scale 1. The
// game's own pause (SetPause) locks out the system's pause and resume until the game resumes
// itself; a system pause is also ignored while a full-screen ad is on screen. Main thread only.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "framework/events/SafeEvent.h"

namespace Zelq {

class PauseManager {
public:
    PauseManager() = delete;  // class-wide state only

    // Start-up hook after the first scene: behind the start-up gate, follows the system's pause.
    static void StaticAwake();

    static SafeEvent<Engine::Delegate<bool>>& OnPause();  // raised with the new state on every change
    static void SetPause(bool pause);
    static void TogglePause() { SetPause(!IsPaused()); }
    [[nodiscard]] static bool IsPaused();
    // False while the game holds its own pause.
    [[nodiscard]] static bool IsAppPauseAllowed();

    // The system's pause signal (what StaticAwake subscribes to the application events).
    static void OnApplicationPause(bool paused);

    // Puts the time scale back to 0 after every fixed step while paused: fixed steps run only when
    // something raised the time scale during the pause. Lives on the service host; disables itself
    // on the first fixed step after the resume.
    class UpdateTimeScale : public Engine::Component {
    public:
        void FixedUpdate() override;
    };
};

}  // namespace Zelq
