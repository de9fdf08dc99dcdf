#include "content/scenes/PauseControls.h"

#include "content/kit/Kit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/clicks/PauseButtons.h"
#include "framework/dialogs/PausePanel.h"
#include "framework/pause/PauseManager.h"

namespace Content::Scenes {

void AddPauseControls(Engine::RectTransform* canvas, Engine::Vector2 position, float diameter) {
    auto* pause = Kit::AddIconButton(canvas, "Pause", position, diameter, Kit::Icon::Pause, Palette::Violet);
    pause->gameObject()->AddComponent<Zelq::PauseToggleButton>();

    auto* host = Engine::GameObject::CreateUI("Pause Panel", canvas);
    host->rectTransform()->Stretch();
    host->SetActive(false);
    auto* dim = Engine::GameObject::CreateUI("Blocker", host->rectTransform())->AddComponent<Engine::UI::Image>();
    dim->rectTransform()->Stretch();
    dim->SetColor(Palette::Black.WithAlpha(0.45f));
    auto* body = Engine::GameObject::CreateUI("Body", host->rectTransform());
    body->rectTransform()->SetSizeDelta({420, 420});
    auto* resume = Kit::AddIconButton(body->rectTransform(), "Resume", {0, 0}, 360, Kit::Icon::Play, Palette::Orange);
    resume->onClick.AddListener([] { Zelq::PauseManager::SetPause(false); });
    auto* panel = host->AddComponent<Zelq::PausePanel>();
    panel->pannel = body->rectTransform();
    panel->blocker = dim->gameObject();
    host->SetActive(true);
}

}  // namespace Content::Scenes
