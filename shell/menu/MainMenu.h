#pragma once
// The fun-games menu: a scrolling row of buttons, one per game, ordered by the remote rates; on
// the child's very first visit the row slides in from the left.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/scenes/SceneComponents.h"

namespace Engine {
class Sprite;
class RectTransform;
namespace UI {
class Image;
}
}  // namespace Engine

namespace MainMenu {

class FunGameButtonContent {
public:
    FunGameButtonContent() = default;
    FunGameButtonContent(std::string scene, std::shared_ptr<Engine::Sprite> logo, int rate)
        : m_Scene(std::move(scene)), m_Logo(std::move(logo)), m_Rate(rate) {}
    [[nodiscard]] const std::string& Scene() const { return m_Scene; }
    [[nodiscard]] const std::shared_ptr<Engine::Sprite>& Logo() const { return m_Logo; }
    [[nodiscard]] int Rate() const { return m_Rate; }
    void SetRate(int rate) { m_Rate = rate; }

private:
    std::string m_Scene;
    std::shared_ptr<Engine::Sprite> m_Logo;
    int m_Rate = 0;
};

class FunGameButton : public Zelq::SceneManagement::GoToSceneButton {
public:
    Engine::Ref<Engine::UI::Image> m_Logo;
    void SetScene(const FunGameButtonContent& content);
    // Bound to the button's click: the switch happens only here.
    void OnClick();

protected:
    void Click(Engine::UI::PointerEventData&) override {}
};

class MainMenu : public Engine::Component {
public:
    static constexpr const char* FIRST_TIME_IN_FUN_GAMES_MENU = "FIRST_TIME_IN_FUN_GAMES_MENU";

    std::vector<FunGameButtonContent> m_FunGameButtonContents;
    std::vector<Engine::Ref<FunGameButton>> m_FunGameButtoms;
    Engine::Ref<Engine::RectTransform> m_Content;

    void Awake() override;
    void Start() override { ShowAllButtons(); }
    void Sort();
    void ShowAllButtons();
};

}  // namespace MainMenu
