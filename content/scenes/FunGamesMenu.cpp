#include <cmath>

#include "audio/game/ButtonClickSound.h"
#include "content/Palette.h"
#include "content/scenes/SceneKit.h"
#include "content/scenes/Scenes.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "framework/scenes/SceneComponents.h"
#include "shell/menu/MainMenu.h"
#include "shell/menu/RemoteConfigFunGamesMenu.h"

namespace Content::Scenes {
namespace {
// A game's logo: a bright disc with a white shape, different for each game.
std::shared_ptr<Engine::Sprite> Logo(int index) {
    static const Engine::Color colours[] = {Palette::Red,    Palette::Orange, Palette::Yellow, Palette::Lime,
                                            Palette::Green,  Palette::Teal,   Palette::Sky,    Palette::Blue,
                                            Palette::Indigo, Palette::Violet, Palette::Pink,   Palette::Magenta};
    constexpr int N = 160;
    Engine::Image img(N, N);
    Engine::Color32 disc = Engine::Color32::From(colours[index % 12]);
    int sides = 3 + index % 5;  // triangle, square, pentagon ...
    float turn = static_cast<float>(index) * 0.7f;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / N - 0.5f, dy = (static_cast<float>(y) + 0.5f) / N - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            if (r > 0.48f) continue;
            // A regular polygon of `sides` sides, radius 0.25.
            float a = std::atan2(dy, dx) + turn;
            float sector = 2.0f * Engine::Mathf::PI / static_cast<float>(sides);
            float local = std::fmod(a + 100.0f * sector, sector) - sector / 2;
            bool shape = r * std::cos(local) < 0.25f * std::cos(sector / 2);
            img.At(x, y) = shape ? Engine::Color32{255, 255, 255, 255} : disc;
        }
    return Engine::Sprite::Create(Engine::Texture2D::Create(std::move(img)));
}
}  // namespace

// The fun-games menu: one big round button per game in a scrolling row, ordered by the remote
// rates; a way home, also by the back key.
void RegisterFunGamesMenu() {
    Engine::SceneManager::Register("FunGamesMenu", [] {
        SceneKit::MakeCamera(Palette::Mint);
        auto* canvas = SceneKit::MakeCanvas("Canvas");
        SceneKit::AddSceneButton(canvas, SceneKit::Icon::Home, "MainMenu", {-780, 400}, {200, 180}, Palette::Blue);
        Engine::GameObject::Create("Back key")->AddComponent<Zelq::SceneManagement::SwitchBackToScene>()->sceneName = "MainMenu";

        // The viewport clips the row; the row is what the first visit slides in.
        auto* view = SceneKit::AddPanel(canvas, "Viewport", {0, -60}, {1920, 520}, Palette::Mint.WithAlpha(0));
        view->AddComponent<Engine::UI::RectMask2D>();
        auto* scroll = view->AddComponent<Engine::UI::ScrollRect>();
        scroll->vertical = false;

        std::vector<std::string> games{"PlayKitDemo"};
        for (auto& [scene, rate] : RemoteConfigFunGamesMenu::m_DeffaultScenesRate()) {
            (void)rate;
            games.emplace_back(Zelq::SceneName(scene));
        }
        constexpr float SIZE = 360, GAP = 60;
        float width = static_cast<float>(games.size()) * (SIZE + GAP) + GAP;
        auto* row = Engine::GameObject::CreateUI("Row", view->rectTransform());
        auto* rowRect = row->rectTransform();
        rowRect->SetAnchorMin({0, 0.5f});
        rowRect->SetAnchorMax({0, 0.5f});
        rowRect->SetPivot({0, 0.5f});
        rowRect->SetSizeDelta({width, SIZE});
        rowRect->SetAnchoredPosition({0, 0});
        scroll->SetContent(rowRect);
        scroll->SetViewport(view->rectTransform());

        auto* menuObject = Engine::GameObject::Create("Menu");
        auto* menu = menuObject->AddComponent<MainMenu::MainMenu>();
        menu->m_Content = rowRect;
        for (size_t i = 0; i < games.size(); ++i) {
            // The demo of the play kit comes first; the games then follow their remote order.
            menu->m_FunGameButtonContents.emplace_back(games[i], Logo(static_cast<int>(i)), i == 0 ? -1000 : 0);
            auto* tile = Engine::GameObject::CreateUI("Game " + std::to_string(i), rowRect);
            auto* tileRect = tile->rectTransform();
            tileRect->SetAnchorMin({0, 0.5f});
            tileRect->SetAnchorMax({0, 0.5f});
            tileRect->SetSizeDelta({SIZE, SIZE});
            tileRect->SetAnchoredPosition({GAP + SIZE / 2 + static_cast<float>(i) * (SIZE + GAP), 0});
            auto* logo = tile->AddComponent<Engine::UI::Image>();
            logo->alphaHitTestMinimumThreshold = 0.5f;
            auto* button = tile->AddComponent<Engine::UI::Button>();
            auto* fun = tile->AddComponent<MainMenu::FunGameButton>();
            fun->m_Logo = logo;
            tile->AddComponent<Zelq::ButtonClickSound>();
            button->onClick.AddListener(Engine::Action::Bind(fun, &MainMenu::FunGameButton::OnClick));
            menu->m_FunGameButtoms.emplace_back(fun);
        }
    });
}

}  // namespace Content::Scenes
