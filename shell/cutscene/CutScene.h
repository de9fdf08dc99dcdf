#pragma once
// The intro cut scene: a short animation with its own music, shown at most once a day, that leads
// to a target scene. Within a day of the last showing it skips straight to the target, waiting
// first for the transition that brought it here to end (a second switch would be refused).
#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "framework/scenes/Scenes.h"

namespace Engine {
class Animator;
class Camera;
class GameObject;
class SpriteRenderer;
namespace Timeline {
class PlayableDirector;
}
}  // namespace Engine

class CutScene : public Engine::Component {
public:
    static constexpr const char* CUTSCENE_DATE_KEY = "CutSceneKey";
    static constexpr const char* MUSIC = "intro_mus";

    Zelq::Scenes m_TargetScene = Zelq::Scenes::MainMenu;
    Engine::Ref<Engine::SpriteRenderer> m_TargetSprite;  // the camera zooms until its width fills the screen
    Engine::Ref<Engine::Camera> m_MainCamera;
    float m_TimeDoOrthoSize = 6.43f;  // seconds
    Engine::Ease m_EaseOrthoSize = Engine::Ease::InOutQuad;
    Engine::Ref<Engine::Timeline::PlayableDirector> m_PlayableDirector;
    Engine::Ref<Engine::GameObject> m_FakeFadeScreen;  // a black cover until the cut scene starts
    std::chrono::seconds m_ShowCutSceneCooldown{24 * 60 * 60};

    // Switches to the target with the default fade; the timeline calls it when the intro is over.
    void NextScene();
    // Whether the intro plays now (false: within the cool-down of the stored showing).
    [[nodiscard]] bool ShouldPlay() const;

    void Start() override;
};

// Switches multi-touch off for the whole application, so one finger at a time reaches it.
class GameManager : public Engine::Component {
public:
    // The start-up hook, run before the first scene loads.
    static void Initialization();
};

// The fruit-picking game's cut scene carries its animator here; no behaviour of its own.
class CutSceneController : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> m_CutSceneAnimator;
};
