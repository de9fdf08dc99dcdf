/*
 * Gives separate scene components their reactions to clicks, drags, animation events and being
 * enabled or disabled. The moving ones keep the running tween in a member that also serves as the
 * busy test, and kill it when they have to stop early. Several read their resting position or draw
 * order in Awake and go back to it later, so the scene has to place them at rest. The location
 * buttons are the ones that share something, a class-wide event through which a click on one
 * updates the others.
 */
#include "games/repair/InterfacePieces.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/utils/Utils.h"
#include "shell/extensions/Extensions.h"
#include "shell/playkit/animation/AnimationKit.h"
#include "shell/playkit/drag/DragNDrop2D.h"

namespace PutRightDetails {

// ---- LocationSwitchButton ----

Engine::Event<int>& LocationSwitchButton::m_OnChangeLocation() {
    // Separate from GroundTileGame::OnChangeLocation, which has a static event of its own;
    // invoking one does not raise the other.
    static Engine::ClassWide<Engine::Event<int>> event([](auto& e) { e.RemoveAllListeners(); });
    return *event;
}

// A disabled button misses the event, so its marker stays as it was until the next change heard
// after it is enabled.
void LocationSwitchButton::OnEnable() {
    m_OnChangeLocation().AddListener(
        Engine::Event<int>::Listener::Bind(this, &LocationSwitchButton::GroundTileGame_OnChangeLocation));
}

void LocationSwitchButton::OnDisable() {
    m_OnChangeLocation().RemoveListener(
        Engine::Event<int>::Listener::Bind(this, &LocationSwitchButton::GroundTileGame_OnChangeLocation));
}

void LocationSwitchButton::OnClick() { m_OnChangeLocation().Invoke(m_IndexLocation); }

void LocationSwitchButton::GroundTileGame_OnChangeLocation(int index) {
    if (auto* option = m_Option.Get()) option->SetActive(index == m_IndexLocation);
}

// ---- MovingPanel ----

void MovingPanel::Awake() {
    if (auto* panel = m_RectTransform.Get()) m_HidePosition = panel->anchoredPosition();
}

void MovingPanel::ChangeState() {
    if (m_MoveTween.IsActive()) return;
    m_IsShowed = !m_IsShowed;
    if (auto* button = m_ButtonRectTransform.Get()) button->SetLocalScale({m_IsShowed ? -1.0f : 1.0f, 1, 1});
    auto* panel = m_RectTransform.Get();
    if (!panel) return;
    m_MoveTween =
        Engine::Tween::AnchorMove(panel, {.to = m_IsShowed ? m_ShowPosition : m_HidePosition, .duration = SLIDE_SECONDS});
    m_MoveTween.OnComplete([this] { m_MoveTween = {}; });
}

void MovingPanel::Hide() {
    // ChangeState returns while a slide runs, so a call made during the slide out is dropped, not
    // queued.
    if (m_IsShowed) ChangeState();
}

void MovingPanel::OnDisable() {
    // The slide is killed before the panel is put back, as a live tween would go on moving it.
    TweenUtils::KillIfValid(m_MoveTween);
    m_MoveTween = {};
    if (auto* panel = m_RectTransform.Get()) panel->SetAnchoredPosition(m_HidePosition);
    if (auto* button = m_ButtonRectTransform.Get()) button->SetLocalScale({1, 1, 1});
    m_IsShowed = false;
}

// ---- UIPutRightDetailsSwitchLocation ----

void UIPutRightDetailsSwitchLocation::Awake() {
    if (auto* panel = m_PanelSwitchLocation.Get()) m_HidePositionY = panel->anchoredPosition();
}

void UIPutRightDetailsSwitchLocation::SwitchState() {
    // The toggle is ignored during an animation, whereas a direct Show or Hide replaces it,
    // because Animate kills the old sequence first.
    if (m_Animation.IsActive()) return;
    m_IsActive ? Hide() : Show();
}

void UIPutRightDetailsSwitchLocation::Animate(Engine::Vector2 position, Engine::Color colour) {
    TweenUtils::KillIfValid(m_Animation);
    m_Animation = Engine::Sequence::Create();
    m_Animation.SetTarget(gameObject());
    // Joined tweens run side by side: the fade is over after 0.5 seconds, halfway through the 1
    // second slide.
    if (auto* panel = m_PanelSwitchLocation.Get())
        m_Animation.Join(Engine::Tween::AnchorMove(panel, {.to = position, .duration = SLIDE_SECONDS}));
    if (auto* back = m_BackPanelSwitchLocation.Get()) {
        Engine::Ref<Engine::UI::Image> ref = back;
        m_Animation.Join(Engine::Tween::To<Engine::Color>([ref] { return ref ? ref->color() : Engine::Color{}; },
                                                          [ref](Engine::Color c) {
                                                              if (auto* image = ref.Get()) image->SetColor(c);
                                                          },
                                                          colour, FADE_SECONDS, back));
    }
    m_Animation.OnComplete([this] { m_Animation = {}; });
}

void UIPutRightDetailsSwitchLocation::Show() {
    Animate(m_ShowPositionY, m_ShowColor);
    m_IsActive = true;
}

void UIPutRightDetailsSwitchLocation::Hide() {
    Animate(m_HidePositionY, {0, 0, 0, 0});
    m_IsActive = false;
}

// ---- Sign ----

void Sign::OnEnable() {
    // Calling front() on an empty list is undefined, hence the early return. The shuffle reorders
    // the member list itself at each enable.
    if (m_SignSprites.empty()) return;
    Zelq::Utils::ShuffleThis(m_SignSprites);
    if (auto* renderer = m_SignSpriteRenderer.Get()) renderer->SetSprite(m_SignSprites.front());
}

// ---- Tumbleweed ----

void Tumbleweed::Awake() { m_StartPosition = transform()->position(); }

// A roll takes two animation events: "ReadyStart" runs Activation, which sets the animator flag
// and then waits for "Start" to call Roll. With false, Activation stops the movement and goes home
// without a second event.
void Tumbleweed::Activate(bool move) {
    if (auto* events = m_AnimationEventHandler.Get())
        events->AddEventOnceExecution("ReadyStart", [this, move] { Activation(move); });
}

void Tumbleweed::Activation(bool move) {
    TweenUtils::KillIfValid(m_MoveTween);
    m_MoveTween = {};
    if (auto* animator = m_Animator.Get()) animator->SetBool(MOVE_ANIMATOR_KEY, move);
    if (!move) {
        transform()->SetPosition(m_StartPosition);
        return;
    }
    if (auto* events = m_AnimationEventHandler.Get()) events->AddEventOnceExecution("Start", [this] { Roll(); });
}

// With a start at x 0 the tumbleweed covers 12 units in 4 seconds, jumps from 12 to -12, then
// needs 8 seconds for the 12 units home, half the speed.
void Tumbleweed::Roll() {
    TweenUtils::KillIfValid(m_MoveTween);
    const float y = transform()->position().y;
    m_MoveTween = Engine::Tween::Move(transform(), {.to = {FAR_X, y, 0}, .duration = OUT_SECONDS, .ease = Engine::Ease::Linear});
    m_MoveTween.OnComplete([this] {
        const float y2 = transform()->position().y;
        transform()->SetPosition({-FAR_X, y2, 0});
        // Storing the second leg in the same member keeps IsRolling true and lets OnDisable kill
        // it.
        m_MoveTween =
            Engine::Tween::Move(transform(), {.to = m_StartPosition, .duration = BACK_SECONDS, .ease = Engine::Ease::Linear});
        m_MoveTween.OnComplete([this] {
            m_MoveTween = {};
            if (auto* animator = m_Animator.Get()) animator->SetBool(MOVE_ANIMATOR_KEY, false);
        });
    });
}

void Tumbleweed::OnDisable() { Activation(false); }

// ---- OrderInLayerOnDragMediator ----

void OrderInLayerOnDragMediator::Awake() {
    if (auto* renderer = m_SpriteRenderer.Get()) m_DefaultOrder = renderer->sortingOrder;
    if (auto* drag = m_DragNDrop2D.Get()) {
        drag->OnBeginDrag.AddListener(
            PlayIC::DragNDrop2D::DragEvent::Listener::Bind(this, &OrderInLayerOnDragMediator::OnBeginDrag));
        drag->OnEndDrag.AddListener(PlayIC::DragNDrop2D::DragEvent::Listener::Bind(this, &OrderInLayerOnDragMediator::OnEndDrag));
    }
}

void OrderInLayerOnDragMediator::OnDestroy() {
    if (auto* drag = m_DragNDrop2D.Get()) {
        drag->OnBeginDrag.RemoveListener(
            PlayIC::DragNDrop2D::DragEvent::Listener::Bind(this, &OrderInLayerOnDragMediator::OnBeginDrag));
        drag->OnEndDrag.RemoveListener(
            PlayIC::DragNDrop2D::DragEvent::Listener::Bind(this, &OrderInLayerOnDragMediator::OnEndDrag));
    }
}

void OrderInLayerOnDragMediator::SetOrder(int order) {
    if (auto* renderer = m_SpriteRenderer.Get()) renderer->sortingOrder = order;
}

void OrderInLayerOnDragMediator::OnBeginDrag(PlayIC::DragNDrop2D* /*drag*/) { SetOrder(m_InDragOrder); }
void OrderInLayerOnDragMediator::OnEndDrag(PlayIC::DragNDrop2D* /*drag*/) { SetOrder(m_DefaultOrder); }
// Restores the order if the component is disabled in mid-drag, without relying on an end event.
void OrderInLayerOnDragMediator::OnDisable() { SetOrder(m_DefaultOrder); }

}  // namespace PutRightDetails
