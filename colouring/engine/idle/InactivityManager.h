#pragma once
// Notices when the child stops touching the colouring studio and encourages it by voice: after
// `inactivityTimeForSounds` seconds without activity on a tracked screen one of that screen's voices
// plays, and again after each further wait while the child stays idle. On the colouring page a
// shorter wait raises OnInactivePainting (the screen camera fits the page again). Pending calls are
// keyed delayed calls (CustomInvoke), one per screen and one for painting; they die with the scene.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class InactivityManager : public Engine::Component {
public:
    enum class Screen : int { Main = 0, Album = 1, Coloring = 2 };

    // How the prompts sound: release every voice, then play one by name. By default the game's
    // audio facade (the voice group); tests put their own in.
    class Voices {
    public:
        virtual ~Voices() = default;
        virtual void ReleaseVoices() = 0;
        virtual void PlayVoice(const std::string& name) = 0;
    };
    static void SetVoices(std::shared_ptr<Voices> voices);  // null: the audio facade again

    [[nodiscard]] static InactivityManager* Instance();
    static Engine::Event<>& OnInactivePainting();

    float inactivityTimeForSounds = 20;   // seconds
    float inactivityTimeForPainting = 5;  // seconds

    void StartScreenInactivityTracking(Screen screen);
    // Any touch, press, zoom or tool choice on that screen.
    void ScreenActivityReset(Screen screen);
    void ScreenActivityTrackingCancel(Screen screen);
    void StopTrackingScreens();               // all three
    void StopTrackingScreens(Screen except);  // all but one
    void PlayInactiveSound(Screen screen);
    void CallInactivePainting(Screen screen);
    [[nodiscard]] bool IsTracked(Screen screen) const { return _screenTracking[Index(screen)]; }
    [[nodiscard]] static const std::vector<std::string>& ScreenSounds(Screen screen);
    [[nodiscard]] static const char* ScreenInvokeKey(Screen screen);
    static constexpr const char* PAINTING_INVOKE_KEY = "painting";

    void Awake() override;
    void OnDestroy() override;

private:
    static size_t Index(Screen s) { return static_cast<size_t>(s); }
    static void CancelIfPending(const std::string& key);
    void ScheduleVoice(Screen screen);
    void SchedulePainting(Screen screen);
    std::array<bool, 3> _screenTracking{false, false, false};
};
