#pragma once
// Small pieces of the road repair scene, each working on its own; the scene wires their actions
// to buttons, animation events and level events:
//   LocationSwitchButton         a location button; the last one clicked shows its marker
//   MovingPanel                  a panel that slides out and back on its toggle (1 s)
//   UIPutRightDetailsSwitchLocation  the location panel: slides up and fades its back in
//   Sign                         a road sign showing a random one of its pictures
//   Tumbleweed                   rolls across the screen and back on its animation's cue
//   OrderInLayerOnDragMediator   lifts a dragged sprite above everything while it is dragged
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

class AnimationEventHandler;

namespace Engine {
class Animator;
class GameObject;
class RectTransform;
class Sprite;
class SpriteRenderer;
namespace UI {
class Image;
}
}  // namespace Engine

namespace PlayIC {
class DragNDrop2D;
}

namespace PutRightDetails {

class LocationSwitchButton : public Engine::Component {
public:
    int m_IndexLocation = 0;                   // a BaseLevelMap::LocationType value
    Engine::Ref<Engine::GameObject> m_Option;  // shown while this location is the chosen one
    static Engine::Event<int>& m_OnChangeLocation();

    void OnClick();
    void GroundTileGame_OnChangeLocation(int index);
    void OnEnable() override;
    void OnDisable() override;
};

class MovingPanel : public Engine::Component {
public:
    static constexpr float SLIDE_SECONDS = 1;
    Engine::Ref<Engine::RectTransform> m_RectTransform;
    Engine::Ref<Engine::RectTransform> m_ButtonRectTransform;
    Engine::Vector2 m_ShowPosition{};

    [[nodiscard]] bool IsShowed() const { return m_IsShowed; }
    [[nodiscard]] bool IsSliding() const { return m_MoveTween.IsActive(); }
    void ChangeState();  // ignored while a slide runs
    void Hide();
    void Awake() override;
    void OnDisable() override;

private:
    Engine::Vector2 m_HidePosition{};
    bool m_IsShowed = false;
    Engine::Tween m_MoveTween;
};

class UIPutRightDetailsSwitchLocation : public Engine::Component {
public:
    static constexpr float SLIDE_SECONDS = 1, FADE_SECONDS = 0.5f;
    Engine::Ref<Engine::UI::Image> m_BackPanelSwitchLocation;
    Engine::Ref<Engine::RectTransform> m_PanelSwitchLocation;
    Engine::Color m_ShowColor{1, 1, 1, 1};
    Engine::Vector2 m_ShowPositionY{0, 70};

    [[nodiscard]] bool IsActive() const { return m_IsActive; }
    void SwitchState();  // ignored while an animation runs
    void Show();
    void Hide();
    void Awake() override;

private:
    void Animate(Engine::Vector2 position, Engine::Color colour);
    Engine::Vector2 m_HidePositionY{};
    bool m_IsActive = false;
    Engine::Sequence m_Animation;
};

class Sign : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> m_SignSpriteRenderer;
    std::vector<std::shared_ptr<Engine::Sprite>> m_SignSprites;
    void OnEnable() override;
};

class Tumbleweed : public Engine::Component {
public:
    static constexpr const char* MOVE_ANIMATOR_KEY = "Move";
    static constexpr float FAR_X = 12;  // world units either side
    static constexpr float OUT_SECONDS = 4, BACK_SECONDS = 8;
    Engine::Ref<Engine::Animator> m_Animator;
    Engine::Ref<AnimationEventHandler> m_AnimationEventHandler;

    // Arms the roll for the next "ReadyStart" event.
    void Activate(bool move);
    void Activation(bool move);
    [[nodiscard]] bool IsRolling() const { return m_MoveTween.IsActive(); }
    void Awake() override;
    void OnDisable() override;

private:
    void Roll();
    Engine::Vector3 m_StartPosition{};
    Engine::Tween m_MoveTween;
};

class OrderInLayerOnDragMediator : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> m_SpriteRenderer;
    int m_InDragOrder = 200;
    Engine::Ref<PlayIC::DragNDrop2D> m_DragNDrop2D;

    void OnBeginDrag(PlayIC::DragNDrop2D* drag);
    void OnEndDrag(PlayIC::DragNDrop2D* drag);
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetOrder(int order);
    int m_DefaultOrder = 0;
};

}  // namespace PutRightDetails
