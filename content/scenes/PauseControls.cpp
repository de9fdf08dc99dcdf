/*
 * Puts a round pause button on a canvas, with a hidden-until-wired panel whose play button calls
 * PauseManager::SetPause(false). AddGameCorners adds the home button at the opposite corner, then
 * calls AddPauseControls. Later siblings are drawn over earlier ones, so callers should add these
 * controls after the rest of their canvas.
 */
#include "content/scenes/PauseControls.h"

#include "content/kit/Kit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/clicks/PauseButtons.h"
#include "framework/dialogs/PausePanel.h"
#include "framework/pause/PauseManager.h"

namespace Content::Scenes {

void AddPauseControls(Engine::RectTransform* canvas, Engine::Vector2 fromCorner, float diameter) {
    auto* pause = Kit::AddIconButton(canvas, "Pause", fromCorner, diameter, Kit::Icon::Pause, Palette::Violet);
    Kit::Pin(pause->gameObject()->rectTransform(), {1, 1});
    pause->gameObject()->AddComponent<Zelq::PauseToggleButton>();

    auto* host = Engine::GameObject::CreateUI("Pause Panel", canvas);
    host->rectTransform()->Stretch();
    // The host stays inactive until PausePanel has both its pointers; if it were active from the
    // start, the component could wake with pannel and blocker still unset.
    host->SetActive(false);
    auto* dim = Engine::GameObject::CreateUI("Blocker", host->rectTransform())->AddComponent<Engine::UI::Image>();
    dim->rectTransform()->Stretch();
    dim->SetColor(Palette::Outline.WithAlpha(0.55f));
    auto* body = Engine::GameObject::CreateUI("Body", host->rectTransform());
    body->rectTransform()->SetSizeDelta({520, 520});
    Kit::AddPanel(body->rectTransform(), "Card", {0, 0}, {520, 520}, Palette::Cream, Palette::Violet);
    auto* resume = Kit::AddIconButton(body->rectTransform(), "Resume", {0, 0}, 340, Kit::Icon::Play, Palette::Orange);
    resume->onClick.AddListener([] { Zelq::PauseManager::SetPause(false); });
    auto* panel = host->AddComponent<Zelq::PausePanel>();
    panel->pannel = body->rectTransform();
    panel->blocker = dim->gameObject();
    host->SetActive(true);
}

void AddGameCorners(Engine::RectTransform* canvas, Engine::Color homeColour) {
    // CORNER is the distance to a button's centre: the safe edge plus a radius of 90, which leaves
    // exactly SAFE_EDGE between rim and screen edge.
    constexpr float DIAMETER = 180, CORNER = Kit::SAFE_EDGE + DIAMETER / 2;
    auto* home = Kit::AddSceneButton(canvas, Kit::Icon::Home, "FunGamesMenu", {CORNER, -CORNER}, DIAMETER, homeColour);
    Kit::Pin(home->gameObject()->rectTransform(), {0, 1});
    AddPauseControls(canvas, {-CORNER, -CORNER}, DIAMETER);
}

}  // namespace Content::Scenes
