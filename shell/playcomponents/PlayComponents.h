#pragma once
// Components that scenes combine without code of their own: a sorting-order setter for tools, a
// scene switch for animations, a map that starts scrolled down, and data carriers.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/scenes/SceneComponents.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

// Sets its renderer's sorting order from its settings; a tool runs it when the settings change.
class LayerChanger : public Engine::Component {
public:
    int SortingOrder = 0;
    Engine::Ref<Engine::SpriteRenderer> m_Renderer;
    void OnValidate();
};

// A scene switch that only scene wiring (an animation, an event) triggers; taps do nothing.
class GoToScene : public Zelq::SceneManagement::GoToSceneButton {
public:
    void SwitchToScene();

protected:
    void Click(Engine::UI::PointerEventData&) override {}
};

// Starts its map scrolled down: anchored y 1600 at first run.
class MapAutoScroller : public Engine::Component {
public:
    static constexpr float START_Y = 1600;
    void Start() override;
};

class MapScrollerController : public Engine::Component {};

// The corners of a box over a sprite, for scenes that cut it.
class SpriteCutter : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> m_SpriteRenderer;
    Engine::Ref<Engine::Transform> m_LUpPointBox;
    Engine::Ref<Engine::Transform> m_RDownPointBox;
};
