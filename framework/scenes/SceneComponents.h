#pragma once
// Scene components of the loader: a button that switches scene on a tap, the back key that switches
// scene, and the three loading indicators that follow the load progress.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "framework/clicks/PointerClickBase.h"
#include "framework/scenes/Scenes.h"

namespace Engine {
class RectTransform;
namespace UI {
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Zelq::SceneManagement {

class GoToSceneButton : public PointerClickBase {
public:
    std::string safeTarget;      // a scene name; when empty, `target` is used
    bool resetGameMode = false;  // analytics game mode back to 0 first
    Scenes target = Scenes::None;

protected:
    void Click(Engine::UI::PointerEventData& eventData) override;
};

class SwitchBackToScene : public Engine::Component {
public:
    std::string sceneName;
    Scenes target_scene = Scenes::None;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKey(Engine::KeyCode key);
};

// Fill amount of an image follows the progress.
class LoadingIndicator : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Image> indicator;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription m_Sub;
};

// A text shows the progress as a percentage with one decimal ("42.5%").
class LoadingPercent : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> percent_field;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static std::string Format(float p);

private:
    Engine::Subscription m_Sub;
};

// A bar's right edge follows the progress (maximum anchor (p, 1)).
class LoadingProgressRect : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> rect;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Subscription m_Sub;
};

}  // namespace Zelq::SceneManagement
