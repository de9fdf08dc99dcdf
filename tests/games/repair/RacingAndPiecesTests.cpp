// The racing level (the first tap starts it, later taps speed the child's vehicle, the first
// arrival ends it) and the scene's small pieces: location markers, the sliding panel, the sign,
// the tumbleweed and the drag order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "games/GamesTest.h"
#include "games/repair/InterfacePieces.h"
#include "games/repair/LevelMapRacing.h"
#include "games/repair/TransportRacing.h"
#include "shell/playkit/animation/AnimationKit.h"
#include "shell/playkit/drag/DragNDrop2D.h"

namespace {
using namespace PutRightDetails;

// Opens an empty scene, and each test then builds just the objects it needs.
class RoadRepairPieces : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        OpenScene("PutRightDetails", [] {});
    }
    // The object comes back switched on. Tests that add a panel component to it switch it off
    // first, so that the component wakes with its references set.
    static Engine::RectTransform* Rect(const char* name) {
        auto* go = Engine::GameObject::Create(name);
        return go->AddComponent<Engine::RectTransform>();
    }
};

TEST_F(RoadRepairPieces, TheRaceStartsOnTheFirstTapAndEndsWithTheFirstArrival) {
    auto* root = Engine::GameObject::Create("Racing");
    root->SetActive(false);
    auto* level = root->AddComponent<LevelMapRacing>();
    // Makes a path point under the racing root and returns it in the form the check point lists
    // hold.
    const auto point = [root](float x, float y) {
        auto* go = Engine::GameObject::Create("Point", root->transform());
        go->transform()->SetPosition({x, y, 0});
        return Engine::Ref<Engine::Transform>(go->transform());
    };
    // The child's vehicle is the racing kind, which taps can speed up, while the rival is a plain
    // transport.
    auto* mine = Engine::GameObject::Create("Mine", root->transform())->AddComponent<TransportRacing>();
    auto* rival = Engine::GameObject::Create("Rival", root->transform())->AddComponent<Transport>();
    level->m_Transport = mine;
    level->m_EnemyTransport = rival;
    // Both lanes run 6 units from x = 0, one at y = 2 and the other at y = 0, so neither side has
    // the shorter way.
    level->m_CheckPoints = {point(0, 2), point(6, 2)};
    level->m_EnemyCheckPoints = {point(0, 0), point(6, 0)};
    root->SetActive(true);
    int complete = 0, ready = 0;
    level->OnLevelComplete.AddListener([&] { ++complete; });
    level->OnLevelReady.AddListener([&] { ++ready; });
    level->StartLevel();
    EXPECT_EQ(level->PlayerTransport(), mine);
    // 1.25 s without a tap, enough for a vehicle that set off by itself to be noticed.
    Step(10);
    EXPECT_FALSE(mine->IsMove()) << "waiting for the first tap";
    // The first tap goes to the level, which starts both vehicles together.
    level->OnTransportClick();
    EXPECT_TRUE(level->InGame());
    EXPECT_TRUE(mine->IsMove());
    EXPECT_TRUE(rival->IsMove());
    Step();
    // The taps come with no step between them, and the speed is read before time runs on.
    for (int i = 0; i < 10; ++i) level->OnTransportClick();
    EXPECT_FLOAT_EQ(mine->MoveSpeed(), 2.0f);
    StepUntil([&] { return complete > 0; }, 100, 0.125f);
    EXPECT_EQ(complete, 1);
    EXPECT_FALSE(level->InGame());
    // Five more seconds let the slower vehicle arrive too; complete must still have been raised
    // once.
    Step(40);
    EXPECT_EQ(complete, 1) << "the second arrival ends nothing";
    EXPECT_EQ(ready, 0) << "no horn during the race";
}

// The test does not link the buttons to one another, so a click has to reach the other buttons by
// itself for their markers to go out.
TEST_F(RoadRepairPieces, OnlyTheLastClickedLocationShowsItsMarker) {
    std::vector<LocationSwitchButton*> buttons;
    for (int i = 0; i < 4; ++i) {
        auto* b = Engine::GameObject::Create("Button")->AddComponent<LocationSwitchButton>();
        b->m_IndexLocation = i;
        // Markers are made switched on, so the first click must also hide the other three and not
        // just show its own.
        b->m_Option = Engine::GameObject::Create("Marker");
        buttons.push_back(b);
    }
    buttons[2]->OnClick();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(buttons[static_cast<size_t>(i)]->m_Option->activeSelf(), i == 2);
    buttons[0]->OnClick();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(buttons[static_cast<size_t>(i)]->m_Option->activeSelf(), i == 0);
}

TEST_F(RoadRepairPieces, APanelIgnoresATogglePressedWhileItSlides) {
    auto* rect = Rect("Panel");
    // The hidden place is not given to the panel anywhere: it is where the rect stands at the
    // beginning, and Hide has to bring it back to 500.
    rect->SetAnchoredPosition({500, 0});
    auto* button = Rect("Toggle");
    rect->gameObject()->SetActive(false);
    auto* panel = rect->gameObject()->AddComponent<MovingPanel>();
    panel->m_RectTransform = rect;
    panel->m_ButtonRectTransform = button;
    panel->m_ShowPosition = {200, 0};
    rect->gameObject()->SetActive(true);
    Step();
    panel->ChangeState();
    // The state changes with the press and not at the end of the slide, and the button is mirrored
    // at the same moment.
    EXPECT_TRUE(panel->IsShowed());
    EXPECT_FLOAT_EQ(button->localScale().x, -1);
    // After 0.5 s the slide is still under way, which is when the second press must be ignored.
    Step(4);
    panel->ChangeState();
    EXPECT_TRUE(panel->IsShowed()) << "the second press during the slide does nothing";
    // Brings the total to 1.25 s, by which time the panel rests at its shown place.
    Step(6);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 200);
    panel->Hide();
    Step(10);
    EXPECT_FALSE(panel->IsShowed());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 500);
    EXPECT_FLOAT_EQ(button->localScale().x, 1);
}

// Disabling breaks off a slide halfway. The panel must then forget both the shown state and the
// slide, or the next toggle would hide it or be ignored.
TEST_F(RoadRepairPieces, APanelDisabledWhileShownComesBackHiddenAndShowsOnItsNextToggle) {
    auto* rect = Rect("Panel");
    rect->SetAnchoredPosition({500, 0});
    rect->gameObject()->SetActive(false);
    auto* panel = rect->gameObject()->AddComponent<MovingPanel>();
    // The toggle button is left unset in this test, so the panel also has to work without one.
    panel->m_RectTransform = rect;
    panel->m_ShowPosition = {200, 0};
    rect->gameObject()->SetActive(true);
    Step();
    panel->ChangeState();
    // 0.375 s, so the slide has begun but not ended when the panel is switched off.
    Step(3);
    rect->gameObject()->SetActive(false);
    rect->gameObject()->SetActive(true);
    EXPECT_FALSE(panel->IsShowed());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 500);
    panel->ChangeState();
    EXPECT_TRUE(panel->IsShowed());
    Step(10);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 200);
}

TEST_F(RoadRepairPieces, TheLocationPanelRisesAndFadesInAndIgnoresASwitchWhileItMoves) {
    auto* rect = Rect("Location panel");
    rect->SetAnchoredPosition({0, -400});
    auto* back = Engine::GameObject::Create("Back")->AddComponent<Engine::UI::Image>();
    // Starts fully transparent, so the alpha of 1 later on is the work of the fade.
    back->SetColor({0, 0, 0, 0});
    // The switching component sits on an object of its own, so the panel and the back are reached
    // through its two references.
    auto* go = Engine::GameObject::Create("Switch");
    go->SetActive(false);
    auto* panel = go->AddComponent<UIPutRightDetailsSwitchLocation>();
    panel->m_PanelSwitchLocation = rect;
    panel->m_BackPanelSwitchLocation = back;
    go->SetActive(true);
    Step();
    panel->SwitchState();
    EXPECT_TRUE(panel->IsActive());
    // In these 0.5 s the fade is done but the panel is still moving, so the switch below falls
    // into the movement.
    Step(4);
    EXPECT_FLOAT_EQ(back->color().a, 1) << "the back fades in within half a second";
    panel->SwitchState();
    EXPECT_TRUE(panel->IsActive()) << "ignored while it moves";
    Step(6);
    // The height of 70 is the component's own value, as no target is set here; the way back ends
    // at the -400 the rect started from.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 70);
    panel->SwitchState();
    EXPECT_FALSE(panel->IsActive());
    Step(10);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -400);
    EXPECT_FLOAT_EQ(back->color().a, 0);
}

TEST_F(RoadRepairPieces, ASignShowsOneOfItsPicturesEachTimeItIsShown) {
    auto* go = Engine::GameObject::Create("Sign");
    go->SetActive(false);
    auto* sign = go->AddComponent<Sign>();
    sign->m_SignSpriteRenderer = go->AddComponent<Engine::SpriteRenderer>();
    std::vector<std::shared_ptr<Engine::Sprite>> pictures;
    for (int i = 0; i < 3; ++i) pictures.push_back(Engine::Sprite::Create(Engine::Texture2D::Create(2, 2)));
    // The sign gets a copy, so `pictures` keeps the original set even if the sign changes the
    // order of its own list.
    sign->m_SignSprites = pictures;
    go->SetActive(true);
    // Compared with the list as it stands after the sign was shown, whichever picture is in front
    // by then; the next check makes sure it is one of those given.
    EXPECT_EQ(sign->m_SignSpriteRenderer->sprite(), sign->m_SignSprites.front());
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), sign->m_SignSprites.front()), pictures.end());
}

// Runs once for the way out and once for the way back, with a new object each time, because
// stopping has to work the same in both.
TEST_F(RoadRepairPieces, ATumbleweedStoppedDuringEitherLegStandsAtItsStart) {
    for (int leg : {0, 1}) {
        auto* go = Engine::GameObject::Create("Tumbleweed");
        // Set before the object is switched on, since this is the place it must return to when
        // stopped.
        go->transform()->SetPosition({-3, -2, 0});
        go->SetActive(false);
        auto controller = std::make_shared<Engine::AnimatorController>("Tumbleweed");
        // Uses the component's own key, so the parameter the tumbleweed sets is sure to exist in
        // the controller.
        controller->AddParameter({.name = Tumbleweed::MOVE_ANIMATOR_KEY, .type = Engine::AnimatorParameterType::Bool});
        controller->AddState({.name = "Idle"});
        auto* animator = go->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        auto* events = go->AddComponent<AnimationEventHandler>();
        events->m_Animator = animator;
        auto* weed = go->AddComponent<Tumbleweed>();
        weed->m_Animator = animator;
        weed->m_AnimationEventHandler = events;
        go->SetActive(true);
        Step();
        weed->Activate(true);
        // The two events are raised by hand in place of the animation: the first has the move
        // parameter set by the time it returns, and rolling is checked after the second.
        events->EventHandler("ReadyStart");
        EXPECT_TRUE(animator->GetBool(Tumbleweed::MOVE_ANIMATOR_KEY));
        events->EventHandler("Start");
        // 40 steps are 5 s, so the way out lasts 4 s and the way back has run for 1 s.
        Step(leg == 0 ? 8 : 40);  // 1 s into the way out, or 1 s into the way back
        EXPECT_TRUE(weed->IsRolling());
        // Shows that it really left its start; otherwise the position checks after the stop would
        // prove nothing.
        EXPECT_NE(go->transform()->position().x, -3);
        weed->Activation(false);
        EXPECT_FALSE(weed->IsRolling());
        // Waits longer than the rest of either leg, so a movement that was not ended would carry
        // it away from the start.
        Step(40);
        EXPECT_FLOAT_EQ(go->transform()->position().x, -3) << "leg " << leg;
        EXPECT_FLOAT_EQ(go->transform()->position().y, -2);
        EXPECT_FALSE(animator->GetBool(Tumbleweed::MOVE_ANIMATOR_KEY));
    }
}

// The drag events are raised directly, as the order depends on them and not on pointer input.
TEST_F(RoadRepairPieces, ADraggedPieceDrawsAtOrderTwoHundredUntilItsDragEnds) {
    auto* go = Engine::GameObject::Create("Piece");
    go->SetActive(false);
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    // Differs from the dragged order of 200, so both the lifting and the putting back can be seen.
    renderer->sortingOrder = 10;
    auto* drag = go->AddComponent<PlayIC::DragNDrop2D>();
    auto* lift = go->AddComponent<OrderInLayerOnDragMediator>();
    lift->m_SpriteRenderer = renderer;
    lift->m_DragNDrop2D = drag;
    go->SetActive(true);
    drag->OnBeginDrag.Invoke(drag);
    EXPECT_EQ(renderer->sortingOrder, 200);
    drag->OnEndDrag.Invoke(drag);
    EXPECT_EQ(renderer->sortingOrder, 10);
    drag->OnBeginDrag.Invoke(drag);
    // Switched off in the middle of a drag with no end event, so the component has to restore the
    // order on its own.
    go->SetActive(false);
    EXPECT_EQ(renderer->sortingOrder, 10) << "put back when disabled";
}

}  // namespace
