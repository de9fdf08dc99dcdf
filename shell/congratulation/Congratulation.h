#pragma once
// The overlay every game ends with: a full-screen panel that survives scene loads, with an OK
// button that leads to a menu and, when the game offers it, a continue button that restarts the
// game. While it is up the music plays at half volume and the small banner is hidden.
//
// One persistent instance, made from the template "Congratulation" once Initialize (a start-up hook
// run after the first scene loads) has asked for it, the first time it is needed (Instance or a
// call below), and driven through class-wide calls. A game that ends calls ActivateContinueButton
// (optional), SetSceneOnOKButton, then Show.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "engine/routine/Routine.h"
#include "framework/scenes/Scenes.h"

namespace Engine::UI {
class Button;
class Canvas;
}  // namespace Engine::UI
namespace Zelq::SceneManagement {
class GoToSceneButton;
}

class Congratulation : public Engine::Component {
public:
    static constexpr const char* PREFAB_PATH = "Congratulation";
    static constexpr float MUSIC_FACTOR = 0.5f;  // the music group's volume while the overlay is up

    // ---- Template data ----
    Engine::Ref<Engine::UI::Canvas> m_Canvas;                        // on to show, off to hide
    Engine::Ref<Engine::UI::Button> m_ContinueButton;                // hidden unless a game activates it
    Engine::Ref<Zelq::SceneManagement::GoToSceneButton> m_OKButton;  // its target is set here

    // ---- Class-wide calls ----
    // Asks for the persistent overlay, made from its template once, when first needed; a missing
    // template is logged.
    static void Initialize();
    // The overlay, made now if Initialize asked for it and it is not made yet.
    [[nodiscard]] static Congratulation* Instance();
    // Shows the continue button; a tap on it runs `action` (until the next Hide).
    static void ActivateContinueButton(std::function<void()> action);
    // The OK button leads to `scene` (until the next change of the active scene).
    static void SetSceneOnOKButton(Zelq::Scenes scene);
    static void Show();
    static void Hide();
    [[nodiscard]] static bool IsShown();
    // Whether the small banner was visible when the overlay was shown; kept until the next Show.
    [[nodiscard]] static bool NeedShowBannerAfterHidePanel();

    // For the template's buttons: hides once the tap has reached every listener of the button, so
    // the game's continue action still runs when the hide is wired first.
    void Button_Hide();
    // The music group's volume in force when the overlay was shown (1 before any Show).
    [[nodiscard]] float musicVolume() const { return m_MusicVolume; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowNow();
    void HideNow();
    void OnSceneUnloaded(Engine::Scene scene);
    void OnActiveSceneChanged(Engine::Scene from, Engine::Scene to);
    static Engine::Routine HideAtEndOfFrame();

    float m_MusicVolume = 1.0f;
    bool m_Shown = false;
    std::vector<Engine::Subscription> m_ContinueListeners;  // the listeners added at run time
    Engine::Subscription m_Unloaded;
    Engine::Subscription m_ActiveChanged;
};
