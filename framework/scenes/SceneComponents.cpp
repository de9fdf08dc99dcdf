/*
 * Scene components that start a switch or display its progress. The button and the back key pass a
 * scene name to the loader, while the three indicators subscribe to its progress event. Each
 * component connects in OnEnable and disconnects in OnDisable where it listens to something, so a
 * disabled one does not react.
 */
#include "framework/scenes/SceneComponents.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/pause/KeyListener.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/scenes/SceneLoader.h"

namespace Zelq::SceneManagement {

void GoToSceneButton::Click(Engine::UI::PointerEventData&) {
    if (resetGameMode)
        if (auto& reset = LoaderHooks::Get().resetAnalyticsGameMode) reset();
    // A non-empty safeTarget wins over the target value, which is turned into a name only as the
    // fallback.
    std::string scene = !safeTarget.empty() ? safeTarget : std::string(SceneName(target));
    SceneLoaderBase::SwitchToScene(scene, -1.0f);
}

void SwitchBackToScene::OnEnable() {
    KeyListener::AddKey(Engine::KeyCode::Escape,
                        KeyListener::KeyAction::Bind(this, &SwitchBackToScene::OnKey, "SwitchBackToScene.OnKey"));
}

void SwitchBackToScene::OnDisable() {
    // Removal builds the delegate anew from the same object and method, so both must stay the same
    // as in OnEnable.
    KeyListener::OnKeyPressed() -= KeyListener::KeyAction::Bind(this, &SwitchBackToScene::OnKey);
}

void SwitchBackToScene::OnKey(Engine::KeyCode key) {
    if (key != Engine::KeyCode::Escape) return;
    if (sceneName.empty()) SceneLoader::SwitchToScene(target_scene, -1.0f);
    else SceneLoaderBase::SwitchToScene(sceneName, -1.0f);
}

// ---- Indicators ----------------------------------------------------------------------------------

void LoadingIndicator::Awake() {
    if (!indicator) indicator = gameObject()->GetComponent<Engine::UI::Image>();
}
void LoadingIndicator::OnEnable() {
    // Clears the value left by an earlier switch until the first progress arrives.
    if (indicator) indicator->SetFillAmount(0.0f);
    m_Sub = SceneLoaderBase::OnLoadProgressChange().Subscribe([this](float p) {
        if (indicator) indicator->SetFillAmount(p);
    });
}
// The subscribed lambda holds a bare this, so the subscription must end before the component goes
// away.
void LoadingIndicator::OnDisable() { m_Sub.Reset(); }

// One decimal is always written: 0.5 gives "50.0%" and 1 gives "100.0%".
std::string LoadingPercent::Format(float p) { return fmt::format("{:.1f}%", static_cast<double>(p) * 100.0); }

void LoadingPercent::Awake() {
    if (!percent_field) percent_field = gameObject()->GetComponent<Engine::UI::Text>();
}
void LoadingPercent::OnEnable() {
    if (percent_field) percent_field->SetText("");
    m_Sub = SceneLoaderBase::OnLoadProgressChange().Subscribe([this](float p) {
        if (percent_field) percent_field->SetText(Format(p));
    });
}
void LoadingPercent::OnDisable() { m_Sub.Reset(); }

void LoadingProgressRect::Awake() {
    if (!rect) rect = gameObject()->rectTransform();
}
void LoadingProgressRect::OnEnable() {
    if (rect) rect->SetAnchorMax({0, 1});
    m_Sub = SceneLoaderBase::OnLoadProgressChange().Subscribe([this](float p) {
        // The right anchor follows the progress: 0.25 puts it at a quarter of the parent's width.
        if (rect) rect->SetAnchorMax({p, 1});
    });
}
void LoadingProgressRect::OnDisable() { m_Sub.Reset(); }

}  // namespace Zelq::SceneManagement
