#pragma once
// The colouring home (scene "MainMenu"): its main panel and albums panel, the view the child comes
// back to after a page, the back key, the settings panel, and the rating offer after the 4th and
// the 8th page opened.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Engine::UI {
class Button;
}
class AlbumController;
namespace Zelq {
class QuitMenu;
}

class NavigationController : public Engine::Component {
public:
    enum class PanelType : int32_t { VotingPanel = 1, SettingsPanel = 4 };

    [[nodiscard]] static NavigationController* Instance();

    // --- scene data --------------------------------------------------------------------------
    int CurrentPanel = 0;  // 0 the main panel, 1 the albums panel
    std::vector<Engine::Ref<Engine::GameObject>> Panels;
    Engine::Ref<Engine::GameObject> SettingsPanel, VotingPanel;
    Engine::Ref<::AlbumController> AlbumController;
    Engine::Ref<Engine::UI::Button> SettingsButton;
    Engine::Ref<Engine::Transform> ParentGateParent;  // where the parental gate is shown
    // How the back key on the main panel quits: through this quit question when it is set (the
    // component itself switched off, so it does not listen to the key on its own); else at once.
    Engine::Ref<Zelq::QuitMenu> QuitDialog;

    void SetCurrentPanel(int n);
    void SwitchPanel(PanelType panel, bool on);
    void OpenVotingPanel();
    void OpenVoitingPanelIfReady();
    void ShowInterstitial();
    void UpdatePanels();
    void SaveCurrentNavigationPanel(int panel) { _navPanel = panel; }
    [[nodiscard]] int GetNavigationPanel() const { return _navPanel; }
    void SettingsButtonClick();
    void OpenPopupWithParentControl(Engine::GameObject* panel);
    // Runs `success` once a grown-up passed the parental gate, `fail` when the gate is closed:
    // everything that leaves the program goes through here.
    void DoActionWithParentControl(std::function<void()> success, std::function<void()> fail = {});

    [[nodiscard]] static bool FirstTimeShowingAlbumPanel();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The overlay panels by kind, in the order the back key closes them.
    [[nodiscard]] std::vector<std::pair<PanelType, Engine::GameObject*>> PanelDictionary() const;
    int _navPanel = 0;
};
