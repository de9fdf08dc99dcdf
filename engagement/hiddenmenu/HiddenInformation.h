#pragma once
// The hidden developer menu. Six quick taps on an object that carries HiddenInformation replace
// the scene by an empty "HiddenMenu" scene with an access gate; the right code (a project
// setting) opens the menu, built over five frames from the registered extensions. "Close" loads
// the scene that was open before.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/ui/events/PointerEvents.h"
#include "framework/gui/CanvasConstructor.h"
#include "framework/hiddenmenu/HiddenMenuExtension.h"

namespace Zelq {

class HiddenInformation : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    static constexpr int CLICKS_TO_OPEN = 5;      // the sixth tap opens the gate
    static constexpr float CLICKS_WINDOW = 8.0f;  // seconds of game time from the first tap
    static constexpr const char* SCENE_NAME = "HiddenMenu";

    bool active = true;
    int clicksInRow = 0;

    void OnPointerClick(Engine::UI::PointerEventData& e) override;
    void Click();
    void ClearCountClicks();

    static void ShowAccessWindow();
    static void ShowWindow(const std::string& backToSceneName);
    [[nodiscard]] static bool isOpened();
    // Raised while the menu builds its control lines, with their vertical group; each listener
    // counts one line.
    static Engine::Event<Engine::RectTransform*>& onCreateGUI();
    // The framework's "Debug Zelq" toggle, the first of the utility controls.
    static void RegisterDebugToggle();

private:
    Engine::RoutineHandle m_Reset;
};

namespace Utility {
// A four-digit code entry with Enter and Cancel. A wrong code does nothing.
class AccessGateWindow : public CanvasConstructor {
public:
    AccessGateWindow(std::string password, std::function<void(const std::string&)> OnSuccess, std::string sceneOnCancel,
                     bool destroyWindowOnSuccses);
    void CheckValidPassword();
    void CancelGate();
    void LoadFirstScene() { CancelGate(); }
    void DestroyWindow();

    Engine::UI::InputField* passwordInput = nullptr;
    std::string targetValue;
    std::function<void(const std::string&)> OnSuccess;
    bool destroyWindowOnSuccses = true;
    std::string returnToSceneOnCancel;

private:
    Engine::RectTransform* m_Canvas = nullptr;
};
}  // namespace Utility

class HiddenWindow : public CanvasConstructor {
public:
    static constexpr float rightScrollOffset = 25;
    static constexpr float singleControllLineHeight = 70;

    HiddenWindow(std::string backToSceneName, Engine::RectTransform* parent);

    // One step of the build; true while more remain. The menu runs one a frame.
    bool BuildStep();
    void CloseWindow();
    // On: the test overlay joins the service host (once); off: it goes.
    static void ToggleTestHelper(bool enabled);

    // Calls every extension of `kind`; a failing one is logged and the others still run.
    int AttachExtensions(Utility::HiddenMenuExtension kind, const std::function<void(const Utility::HiddenMenuEntry&)>& call);
    float CreateProjectInfoText(float contentHeight);
    float CreateControllLines(float contentHeight);
    float CreateControllBlocks(float contentHeight);

    std::string backToSceneName;
    float safeAreaTopOffset = 0;
    Engine::RectTransform* mainContentTran = nullptr;
    Engine::RectTransform* loadProgressRect = nullptr;
    Engine::GameObject* loadingOverlay = nullptr;
    std::vector<Utility::HiddenMenuEntry> extensions;
    std::string infoText;  // the information text as built
    int rows = 0;          // control rows, the first one included
    int step = 0;
    float contentHeight = 0;

private:
    void CreateMainContainer();
};

}  // namespace Zelq
