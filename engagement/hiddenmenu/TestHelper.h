#pragma once
// The on-screen test overlay the hidden menu switches on: a button that can be dragged anywhere
// and hides or shows the rest, the frame rate, the scene's time, the count of interstitials
// shown, the play time, a time-scale slider (0 to 3 in steps of 0.5) and the errors caught in
// the log, which open in a full-screen list and can be copied to the clipboard. It lives on the
// service host, so it stays across scenes until the menu switches it off.
//
// Rectangles are in screen pixels from the top left, as a developer reads them off the screen.
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Engine::UI {
class Button;
class Slider;
class Text;
}  // namespace Engine::UI

namespace Zelq {

class TestHelper : public Engine::Component {
public:
    // The overlay alive now, or nullptr (the hidden menu's toggle shows it).
    [[nodiscard]] static TestHelper* Current();

    int errorsCount = 0;
    int additionalLine = 0;  // whole lines the long messages wrap into
    int interShownCount = 0;
    int maxLogLineCount = 55;
    int lastFPS = 0;
    bool open = true;
    bool openErrorsLog = false;
    bool drag = false;
    bool firstChange = true;
    Engine::Rect mainBtnRect{};
    Engine::Rect systemInfoRect{};
    std::string totalSystemInfo;
    std::string errorsList;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // An entry of the log: errors, assertions and exceptions are kept with the first three lines
    // of their stack; messages and warnings are not. Any thread may call it.
    void HandleLog(const std::string& condition, const std::string& stackTrace, Engine::LogType type);
    // The slider: `value` 0 to 6 is twice the time scale.
    void OnSliderChanged(float value);
    void ToggleOpen();
    void OpenErrorsLog();
    void CloseErrorsLog();
    void CopyErrors();
    // The information text for the frame rate, as shown once a second.
    [[nodiscard]] std::string BuildSystemInfo() const;

private:
    void OnAdVisibility(bool visible);
    void BuildOverlay();
    void Layout();
    void TakeCaughtEntries();
    void UpdateDrag();

    struct Caught {
        std::string condition, stackTrace;
    };
    std::mutex m_CaughtLock;  // log entries can come from worker threads
    std::vector<Caught> m_Caught;
    int m_LogListener = 0;
    double m_NextUpdateTime = 0;
    double m_SceneLoadedAt = 0;
    std::string m_ShownInfo;  // totalSystemInfo as shown: without the markup
    Engine::Vector2 m_DragOffset{};
    Engine::Delegate<bool> m_AdVisibility;
    Engine::Ref<Engine::GameObject> m_Overlay;
    Engine::Ref<Engine::UI::Button> m_MainButton, m_ErrorsButton, m_CopyButton;
    Engine::Ref<Engine::UI::Text> m_MainLabel, m_InfoLabel, m_ScaleLabel, m_ErrorsLabel, m_LogText;
    Engine::Ref<Engine::UI::Slider> m_Slider;
    Engine::Ref<Engine::GameObject> m_ErrorsLog;
    Engine::Subscription m_SceneLoaded;
};

}  // namespace Zelq

namespace Zelq::Utility {
// Lets every audio group follow the game's time scale (its sounds slow down or speed up with it)
// or not. Any failure is ignored: a developer tool never stops the program.
struct AudioCoreBridge {
    static void ChangeHandleTimeScaleForAudio(bool handle);
};
}  // namespace Zelq::Utility
