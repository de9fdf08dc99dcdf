#pragma once
// The boot screen: resets the interstitial timer, counts launches, calls the colouring studio's
// launch hooks, fills its progress bar over 2.5 s, plays the greeting voice "314" and, when the
// voice has ended, switches to the colouring home.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Engine::UI {
class Image;
}

class IntroScript : public Engine::Component {
public:
    static constexpr float PROGRESS_SECONDS = 2.5f;  // scaled seconds the bar takes to fill
    static constexpr const char* GREETING_VOICE = "314";
    static constexpr const char* _firstLaunchPref = "FIRST_LAUNCH";
    static constexpr const char* LAUNCH_COUNT_PREF = "LAUNCH_COUNT";
    static constexpr const char* ON_PLAY_SOUND_PREF = "_onPlaySound";

    // Scene data; the code never writes them.
    Engine::Ref<Engine::UI::Image> Black;                  // the cover shown while the scene comes up
    Engine::Ref<Engine::UI::Image> LoadingIndicator;       // optional; fill 0..1
    Engine::Ref<Engine::UI::Image> LoadingIndicatorHoriz;  // optional; filled with the same value

    void Awake() override;
    void Start() override;
    void Update() override;

    [[nodiscard]] bool showProgress() const { return m_ShowProgress; }

private:
    static Engine::Routine Boot(IntroScript* self);
    bool m_ShowProgress = false;
    float m_ProgressStartTime = 0.0f;
};

// Part of the boot scene with no behaviour of its own.
class IOSswitcher : public Engine::Component {};
