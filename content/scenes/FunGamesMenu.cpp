// The fun-games menu: one big tile per game in a scrolling row over a meadow, each tile a picture
// of its game (content/art/logos/<Scene>.svg), ordered by the remote rates; a way home in the
// top-left corner, also by the back key.
#include "audio/game/ButtonClickSound.h"
#include "content/kit/Kit.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "framework/scenes/SceneComponents.h"
#include "shell/menu/MainMenu.h"
#include "shell/menu/RemoteConfigFunGamesMenu.h"
#include "shell/widgets/PressAnimation.h"

namespace Content::Scenes {
namespace {
constexpr float TILE = 360, GAP = 60;  // canvas units
constexpr float ROW_Y = -10;

void BuildFunGamesMenu() {
    SceneKit::MakeCamera(Palette::SkyTop);
    auto* canvas = Kit::MakeCanvas("Canvas");
    Kit::AddBackground(canvas, {.clouds = 4, .seed = 4, .props = {{"scenery/Bush", -640, 110}, {"scenery/Bush", 700, 100}}});

    auto* home = Kit::AddSceneButton(canvas, Kit::Icon::Home, "MainMenu", {Kit::SAFE_EDGE + 100, -(Kit::SAFE_EDGE + 100)}, 180,
                                     Palette::Blue);
    Kit::Pin(home->gameObject()->rectTransform(), {0, 1});
    Engine::GameObject::Create("Back key")->AddComponent<Zelq::SceneManagement::SwitchBackToScene>()->sceneName = "MainMenu";

    // The viewport runs across the whole window and clips the row; the row is what the first
    // visit slides in.
    auto* viewObject = Engine::GameObject::CreateUI("Viewport", canvas);
    auto* view = viewObject->rectTransform();
    view->SetAnchorMin({0, 0.5f});
    view->SetAnchorMax({1, 0.5f});
    view->SetSizeDelta({0, TILE + 2 * Kit::SHADOW_PAD + 40});
    view->SetAnchoredPosition({0, ROW_Y});
    viewObject->AddComponent<Engine::UI::Image>()->SetColor(Palette::White.WithAlpha(0));
    viewObject->AddComponent<Engine::UI::RectMask2D>();
    auto* scroll = viewObject->AddComponent<Engine::UI::ScrollRect>();
    scroll->vertical = false;

    std::vector<std::string> games{"PlayKitDemo"};
    for (auto& [scene, rate] : RemoteConfigFunGamesMenu::m_DeffaultScenesRate()) {
        (void)rate;
        games.emplace_back(Zelq::SceneName(scene));
    }
    const float width = static_cast<float>(games.size()) * (TILE + GAP) + GAP;
    auto* row = Engine::GameObject::CreateUI("Row", view);
    auto* rowRect = row->rectTransform();
    rowRect->SetAnchorMin({0, 0.5f});
    rowRect->SetAnchorMax({0, 0.5f});
    rowRect->SetPivot({0, 0.5f});
    rowRect->SetSizeDelta({width, TILE});
    rowRect->SetAnchoredPosition({0, 0});
    scroll->SetContent(rowRect);
    scroll->SetViewport(view);

    auto* menuObject = Engine::GameObject::Create("Menu");
    auto* menu = menuObject->AddComponent<MainMenu::MainMenu>();
    menu->m_Content = rowRect;
    for (size_t i = 0; i < games.size(); ++i) {
        // The demo of the play kit comes first; the games then follow their remote order.
        menu->m_FunGameButtonContents.emplace_back(games[i], Kit::Art("logos/" + games[i], {TILE, TILE}), i == 0 ? -1000 : 0);
        auto* tile = Engine::GameObject::CreateUI("Game " + std::to_string(i), rowRect);
        auto* tileRect = tile->rectTransform();
        tileRect->SetAnchorMin({0, 0.5f});
        tileRect->SetAnchorMax({0, 0.5f});
        tileRect->SetSizeDelta({TILE, TILE});
        tileRect->SetAnchoredPosition({GAP + TILE / 2 + static_cast<float>(i) * (TILE + GAP), 0});
        auto* logo = tile->AddComponent<Engine::UI::Image>();
        logo->alphaHitTestMinimumThreshold = 0.5f;  // the tile, not its shadow or corners
        auto* button = tile->AddComponent<Engine::UI::Button>();
        button->transition = Engine::UI::Selectable::Transition::None;
        auto* fun = tile->AddComponent<MainMenu::FunGameButton>();
        fun->m_Logo = logo;
        tile->AddComponent<PressAnimation>();
        tile->AddComponent<Zelq::ButtonClickSound>();
        button->onClick.AddListener(Engine::Action::Bind(fun, &MainMenu::FunGameButton::OnClick));
        menu->m_FunGameButtoms.emplace_back(fun);
    }
}
}  // namespace

void RegisterFunGamesMenu() { Engine::SceneManager::Register("FunGamesMenu", BuildFunGamesMenu); }

}  // namespace Content::Scenes
