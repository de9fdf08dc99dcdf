// The jigsaw menu: the carousel's tilt and its one-step rule, the glide to the selected picture,
// the remembered picture, and choosing a picture and a size, on a small menu built here (eight
// pictures 400 units wide, one every 300 units, in a view 1280 wide).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/gui/CanvasConstructor.h"
#include "games/GamesTest.h"
#include "games/puzzle/PuzzlePlayManager.h"
#include "games/puzzle/menu/PicturesScroll.h"
#include "games/puzzle/menu/PuzzleMenuController.h"
#include "games/puzzle/menu/PuzzleMenuItem.h"
#include "games/puzzle/menu/PuzzleSelectSizeBtn.h"
#include "games/puzzle/menu/PuzzleSelectSizeMenu.h"
#include "shell/playkit/animation/AnimationKit.h"

using PuzzleGame::PuzzleMenuItem;
using Size = PuzzleMenuController::PuzzleSize;

namespace {

constexpr int COUNT = 8;
// Neighbours overlap by 100, so the distance from one picture to the next is 400 - 100 = 300.
constexpr float VIEW = 1280, ITEM = 400, SPACING = -100;

std::shared_ptr<Engine::Sprite> Swatch(uint8_t shade) {
    // The shade is the only thing that differs between swatches. Every call makes its own sprite
    // and texture, so tests can tell pictures apart by pointer.
    return Engine::Sprite::Create(Engine::Texture2D::Create(Engine::Image(40, 30, {shade, 100, 200, 255})));
}

Engine::GameObject* BuildItem(Engine::Transform* parent, int i) {
    auto* go = Engine::GameObject::CreateUI("Picture " + std::to_string(i), parent);
    go->rectTransform()->SetSizeDelta({ITEM, 300});
    auto* image = go->AddComponent<Engine::UI::Image>();
    image->SetSprite(Swatch(static_cast<uint8_t>(20 * i)));
    auto* button = go->AddComponent<Engine::UI::Button>();
    // The item carries its own picture and voice, and its button calls the item itself. A tap
    // therefore needs no index to find out which picture was meant.
    auto* item = go->AddComponent<PuzzleMenuItem>();
    item->m_Image = image;
    item->m_Voice = "picture " + std::to_string(i);
    button->onClick.AddListener(Engine::Action::Bind(item, &PuzzleMenuItem::Button_OnClick));
    return go;
}

std::shared_ptr<Engine::AnimatorController> PulseController() {
    // The event sits on the very last moment of the half-second clip, so OnSelected arrives when
    // the pulse has finished and not when the button is pressed.
    auto clip = Engine::AnimationClip::Create("Pulse", 0.5f);
    clip->AddEvent({.time = 0.5f, .functionName = "EventHandler", .stringParameter = "OnSelected"});
    auto c = std::make_shared<Engine::AnimatorController>("Size button");
    c->AddParameter({.name = "Pulse", .type = Engine::AnimatorParameterType::Trigger});
    c->AddState({.name = "Idle"});
    c->AddState({.name = "Pulse", .clip = clip, .behaviours = {std::make_shared<PuzzleSelectSizeBtn::PulseAnimation>()}});
    // The only way out of Idle is the trigger, and there is no transition back, so a button pulses
    // once after it is chosen.
    c->AddTransition({.from = "Idle", .to = "Pulse", .conditions = {{Engine::ConditionMode::If, "Pulse"}}});
    return c;
}

class Menu : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Clip("vn_qiv-34", 2.0f, true);
        Clip("vn_qiv-35", 2.0f, true);
        for (int i = 0; i < COUNT; ++i)
            Engine::Resources::RegisterTemplate("Tests/MenuPicture/" + std::to_string(i),
                                                [i](Engine::Transform* parent) { return BuildItem(parent, i); });
    }
    void Open() {
        OpenScene("PuzzleMenu", [this] { Build(); });
        // Two steps are needed: positions are settled only at the end of the first one, and
        // anything that depends on the layout can be trusted from the second. Tests that measure
        // time start 0.25 s into the scene.
        Step();  // spawning, the layout at the end of the frame
        Step();
    }
    void Build() {
        Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
        auto* canvasObject =
            Zelq::CanvasConstructor::CreateCanvas("Pictures", Engine::UI::RenderMode::ScreenSpaceOverlay, 0)->gameObject();
        auto* canvas = canvasObject->GetComponent<Engine::UI::Canvas>();
        auto* view = Engine::GameObject::CreateUI("View", canvasObject->transform());
        view->rectTransform()->SetSizeDelta({VIEW, 400});
        view->AddComponent<Engine::UI::Image>()->SetColor({1, 1, 1, 0});
        scroll = view->AddComponent<Engine::UI::ScrollRect>();
        scroll->vertical = false;
        // Without inertia the row does not drift on after a release, so any movement seen then
        // comes from the menu's own glide.
        scroll->inertia = false;
        auto* content = Engine::GameObject::CreateUI("Content", view->transform());
        auto* rect = content->rectTransform();
        // Anchored and pivoted at the left edge, the content grows to the right when the fitter
        // widens it, and scroll position 0 shows its beginning.
        rect->SetAnchorMin({0, 0.5f});
        rect->SetAnchorMax({0, 0.5f});
        rect->SetPivot({0, 0.5f});
        rect->SetSizeDelta({VIEW, 300});
        auto* row = content->AddComponent<Engine::UI::HorizontalLayoutGroup>();
        row->spacing = SPACING;
        row->childControlWidth = row->childControlHeight = false;
        row->childForceExpandWidth = row->childForceExpandHeight = false;
        row->childAlignment = Engine::UI::TextAnchor::MiddleLeft;
        // The left padding of 440 puts the first picture's centre at 440 + 200 = 640, the middle
        // of the view. With 740 on the right the content is 440 + 3200 - 700 + 740 = 3680 wide and
        // can scroll 2400, which is 8 x 300. Scrolling to n / 8 thus moves the row by exactly n
        // pictures.
        row->padding = {static_cast<int>((VIEW - ITEM) / 2), static_cast<int>((VIEW + ITEM) / 2 + SPACING), 0, 0};
        content->AddComponent<Engine::UI::ContentSizeFitter>()->horizontalFit =
            Engine::UI::ContentSizeFitter::FitMode::PreferredSize;
        scroll->SetContent(rect);
        scroll->SetViewport(view->rectTransform());
        auto* picturesScroll = view->AddComponent<PicturesScroll>();
        picturesScroll->m_ScrollRect = scroll;

        auto* sizeObject =
            Zelq::CanvasConstructor::CreateCanvas("Sizes", Engine::UI::RenderMode::ScreenSpaceOverlay, 1)->gameObject();
        auto* sizeCanvas = sizeObject->GetComponent<Engine::UI::Canvas>();
        // The sizes start hidden on the upper canvas. Choosing a picture switches the two canvases
        // over.
        sizeCanvas->SetEnabled(false);
        sizes = sizeObject->AddComponent<PuzzleSelectSizeMenu>();
        const auto controller = PulseController();
        for (int k = 0; k < 3; ++k) {
            auto* b = Engine::GameObject::CreateUI("Size " + std::to_string(k), sizeObject->transform());
            b->rectTransform()->SetAnchoredPosition({-400.0f + 400.0f * static_cast<float>(k), 0});
            b->rectTransform()->SetSizeDelta({300, 300});
            auto* image = b->AddComponent<Engine::UI::Image>();
            auto* button = b->AddComponent<Engine::UI::Button>();
            auto* animator = b->AddComponent<Engine::Animator>();
            // The three buttons share one controller, but each has its own animator, so setting
            // the trigger on one does not start the others.
            animator->SetController(controller);
            b->AddComponent<AnimationEventHandler>()->m_Animator = animator;
            auto* size = b->AddComponent<PuzzleSelectSizeBtn>();
            // The cast relies on the enum's order: 0 is 2 x 2, 1 is 3 x 3 and 2 is 4 x 4. The
            // index of a button in m_SelectedButtons follows the same order.
            size->PuzzleSize = static_cast<Size>(k);
            size->m_Animator = animator;
            size->m_Button = button;
            sizes->m_Images.emplace_back(image);
            sizes->m_SelectedButtons.emplace_back(size);
        }

        auto* menuObject = Engine::GameObject::Create("Menu");
        menu = menuObject->AddComponent<PuzzleMenuController>();
        for (int i = 0; i < COUNT; ++i) {
            auto* prefab = Engine::Resources::Instantiate("Tests/MenuPicture/" + std::to_string(i));
            // These objects serve as patterns only; the carousel shows the pictures in m_Pictures,
            // which the menu spawns itself.
            prefab->SetActive(false);
            menu->m_PuzzleMenuItemsPrefabs.emplace_back(prefab->GetComponent<PuzzleMenuItem>());
        }
        menu->m_ScrollRect = scroll;
        menu->m_PicturesHolder = rect;
        menu->m_PuzzleSelectSizeMenu = sizes;
        menu->m_ImagesCanvas = canvas;
        menu->m_SizeCanvas = sizeCanvas;
        // Connects the view's scroll events to the menu. The vector is the scroll position and the
        // flag tells whether a finger is still holding the view.
        picturesScroll->m_PlayScrollEvent.AddListener(
            Engine::Delegate<Engine::Vector2, bool>::Bind(menu, &PuzzleMenuController::DebugScrollRect));
    }
    float Tilt(int i) const { return menu->m_Pictures[static_cast<size_t>(i)]->transform()->localEulerAngles().y; }
    // The screen point of picture i's centre (the canvas draws at one pixel a unit).
    Engine::Vector2 PictureCentre(int i) const {
        Engine::Vector3 c[4];
        menu->m_Pictures[static_cast<size_t>(i)]->gameObject()->rectTransform()->GetWorldCorners(c);
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre whatever the pivot
        // is.
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }

    Engine::UI::ScrollRect* scroll = nullptr;
    PuzzleSelectSizeMenu* sizes = nullptr;
    PuzzleMenuController* menu = nullptr;
};

}  // namespace

TEST_F(Menu, OpensAtTheFirstPictureUprightAndTheOthersTiltedAndHandsItOver) {
    Open();
    ASSERT_EQ(menu->m_Pictures.size(), static_cast<size_t>(COUNT));
    // One step is one picture's share of the scroll range, 1 / 8 and not 1 / 7, because the range
    // runs one picture beyond the last.
    EXPECT_FLOAT_EQ(menu->m_Step, 1.0f / COUNT);
    EXPECT_EQ(menu->m_SelectedPicture, 0);
    EXPECT_FLOAT_EQ(Tilt(0), 0);
    for (int i = 1; i < COUNT; ++i) EXPECT_FLOAT_EQ(Tilt(i), PuzzleMenuController::MAX_TILT);
    EXPECT_EQ(PuzzlePlayManager::Voice(), "picture 0");
    EXPECT_EQ(PuzzlePlayManager::ImageForPuzzles(), menu->m_PuzzleMenuItemsPrefabs[0]->Sprite()->texture());
    // The first picture is drawn in front, and picture n stands in front at n / count.
    EXPECT_EQ(menu->m_Pictures[0]->transform()->GetSiblingIndex(), COUNT - 1);
    EXPECT_NEAR(PictureCentre(0).x, 640, 1);
    // Checks the geometry at another place: 3 / 8 of 2400 is 900, the distance from picture 0 to
    // picture 3. The menu then has 1.5 s to bring the row back to the selected first picture.
    scroll->SetHorizontalNormalizedPosition(3.0f / COUNT);
    EXPECT_NEAR(PictureCentre(3).x, 640, 1);
    Step(12);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4f) << "with nothing stored it stays at the first picture";
    EXPECT_TRUE(Zelq::AudioController::IsSoundPlaying("vn_qiv-34", Zelq::StreamGroup::VOICE));
}

// a = step n, b = step / 4: upright within a quarter step of the picture, 25 degrees at half a step.
TEST_F(Menu, ThePictureInFrontTiltsWithTheScrollUpToTwentyFiveDegrees) {
    Open();
    const float step = 1.0f / COUNT;
    menu->m_SelectedPicture = 3;
    const float a = 3 * step;
    struct Case {
        float x, angle;
    };
    // Beyond the quarter step the angle grows evenly, 25 degrees for the next quarter. At 0.35 it
    // is (0.35 - 0.25) / 0.25 * 25 = 10, at 0.49 it is 24, and at 0.6 the formula would give 35
    // but is held at 25. Scrolling past the picture gives a negative angle, stopping short of it a
    // positive one.
    const Case cases[] = {{a, 0},
                          {a + step / 4, 0},
                          {a - step / 4, 0},
                          {a + step * 0.35f, -10},
                          {a - step * 0.35f, 10},
                          {a + step * 0.49f, -24},
                          {a + step * 0.6f, -25}};
    for (const Case& c : cases) {
        // Set again for every case, because a call more than half a step away, such as the one at
        // 0.6, also moves the selection on.
        menu->m_SelectedPicture = 3;
        menu->ChangePicturesScale(c.x);
        EXPECT_NEAR(Tilt(3), c.angle, 1e-3f) << "at " << (c.x - a) / step << " steps";
    }
}

TEST_F(Menu, TheSelectionMovesByAtMostOnePicturePerScrollEvent) {
    Open();
    const float step = 1.0f / COUNT;
    // 0.49 and 0.51 stand on either side of half a step, the point where the selection changes
    // hands.
    menu->ChangePicturesScale(step * 0.49f);
    EXPECT_EQ(menu->m_SelectedPicture, 0) << "within half a step it stays";
    menu->ChangePicturesScale(step * 0.51f);
    EXPECT_EQ(menu->m_SelectedPicture, 1);
    EXPECT_EQ(menu->m_Pictures[1]->transform()->GetSiblingIndex(), COUNT - 1) << "the new one is drawn in front";
    for (int expected : {2, 3, 4}) {
        menu->ChangePicturesScale(step * 6.9f);  // a swipe far ahead catches up one event at a time
        EXPECT_EQ(menu->m_SelectedPicture, expected);
    }
    // The rule holds backwards too: a jump from 6.9 steps to 0 takes the selection from 4 to 3 and
    // no further.
    menu->ChangePicturesScale(0);
    EXPECT_EQ(menu->m_SelectedPicture, 3);
    // At either end the position asks for a picture that does not exist. The index must stay
    // inside the list, since it is used to reach into m_Pictures.
    menu->m_SelectedPicture = COUNT - 1;
    menu->ChangePicturesScale(1.5f);
    EXPECT_EQ(menu->m_SelectedPicture, COUNT - 1) << "not past the last";
    menu->m_SelectedPicture = 0;
    menu->ChangePicturesScale(-1);
    EXPECT_EQ(menu->m_SelectedPicture, 0) << "not before the first";
}

TEST_F(Menu, ReleasedBetweenTwoPicturesTheCarouselGlidesToTheSelectedOneInOneSecond) {
    Open();
    // The drag below advances by 0.3 of a step, so the selection can keep up with its one picture
    // per event. The limit of 2.45 leaves room for rounding in the sum, so that the event at 2.4
    // is not lost.
    const float step = 1.0f / COUNT;
    // The finger drags the view to 2.4 steps, an event at a time, and lets go.
    for (float x = 0.3f; x <= 2.45f; x += 0.3f) menu->DebugScrollRect({x * step, 0}, true);
    EXPECT_EQ(menu->m_SelectedPicture, 2);
    // The events above only reported positions to the menu. The view itself has to be put at 2.4
    // steps before the release, so that the glide has a real distance to cover.
    scroll->SetHorizontalNormalizedPosition(2.4f * step);
    menu->DebugScrollRect({2.4f * step, 0}, false);
    EXPECT_TRUE(menu->m_ResetScrollPositionByIndexTween.IsActive());
    // Half a second in, the row must still be on its way. Five more steps make 1.125 s, just over
    // the glide's one second.
    Step(4);
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 2.05f * step);
    Step(5);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 2 * step, 1e-4f);
    EXPECT_EQ(menu->m_SelectedPicture, 2);
    EXPECT_NEAR(Tilt(2), 0, 1e-3f);
}

TEST_F(Menu, AStoredPictureIsGlidedToAfterTheFirstFrameAndATouchStopsTheGlide) {
    // The choice must be stored before Open, because the menu looks it up as it starts.
    Engine::PlayerPrefs::SetInt(PuzzleMenuController::KEY, 5);
    Open();
    ASSERT_TRUE(menu->m_ResetScrollPositionByIndexTween.IsActive());
    Step(9);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 5.0f / COUNT, 1e-4f) << "in one second";
    EXPECT_EQ(menu->m_SelectedPicture, 5);

    // Again, and a touch midway stops the glide where it is.
    Engine::SceneManager::LoadSceneImmediate("MainMenu");
    // The old scene is left first, so the second Open starts the menu afresh and finds the stored
    // 5 again.
    Step();
    Open();
    // Half a second is about the middle of the glide. The bounds only ask that it has left 0 and
    // has not reached 0.625, so the test does not depend on the easing.
    Step(4);
    const float midway = scroll->horizontalNormalizedPosition();
    EXPECT_GT(midway, 0.05f);
    EXPECT_LT(midway, 5.0f / COUNT);
    Engine::Input::QueuePointerDown(0, {20, 700});  // anywhere
    Step();
    EXPECT_FALSE(menu->m_ResetScrollPositionByIndexTween.IsActive());
    Step(4);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), midway, 0.02f) << "stopped where it was";
    Engine::Input::QueuePointerUp(0, {20, 700});
    // The target is read from the menu and is not assumed to be 5, because the glide was cut short
    // and the selection is whichever picture the scroll had reached.
    Step(12);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), static_cast<float>(menu->m_SelectedPicture) / COUNT, 1e-4f)
        << "a release glides again";
}

TEST_F(Menu, PastTheLastPictureTheCarouselGoesBackToTheSelectedOne) {
    Open();
    menu->m_SelectedPicture = 6;
    // The last picture stands at 7 / 8, so 7.5 / 8 lies in the extra stretch behind it. One step
    // is only an eighth of a second, so the return is a jump and not the one-second glide, and the
    // selection stays at 6 without moving on to 7.
    scroll->SetHorizontalNormalizedPosition(7.5f / COUNT);
    Step();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 6.0f / COUNT, 1e-4f);
    EXPECT_EQ(menu->m_SelectedPicture, 6);
}

TEST_F(Menu, TappingAPictureThenASizeOpensTheJigsawWithThatPictureAndOnlyOneSize) {
    Open();
    // Selection and scroll are set together. Picture 1 is then both the selected one and the one
    // in the middle, and the tap lands on it.
    menu->m_SelectedPicture = 1;
    scroll->SetHorizontalNormalizedPosition(1.0f / COUNT);
    Step();
    // The child taps the picture in front.
    const Engine::Vector2 at = PictureCentre(1);
    EXPECT_NEAR(at.x, 640, 1);
    Engine::Input::QueuePointerDown(0, at);
    // Press and release come in separate steps at the same point, so the button sees a click and
    // the view sees no drag.
    Step();
    Engine::Input::QueuePointerUp(0, at);
    Step();
    EXPECT_EQ(PuzzlePlayManager::Voice(), "picture 1");
    EXPECT_EQ(PuzzlePlayManager::ImageForPuzzles(), menu->m_Pictures[1]->Sprite()->texture());
    EXPECT_FALSE(menu->m_ImagesCanvas->enabled());
    EXPECT_TRUE(menu->m_SizeCanvas->enabled());
    for (auto& image : sizes->m_Images) EXPECT_EQ(image->sprite(), menu->m_Pictures[1]->Sprite());
    EXPECT_TRUE(Zelq::AudioController::IsSoundPlaying("vn_qiv-35", Zelq::StreamGroup::VOICE));
    EXPECT_FALSE(Zelq::AudioController::IsSoundPlaying("vn_qiv-34", Zelq::StreamGroup::VOICE));

    // 3 x 3, then a second tap on 4 x 4 does nothing.
    sizes->m_SelectedButtons[1]->m_Button->onClick.Invoke();
    // All three buttons are locked as soon as one is chosen, not only the one pressed, so a second
    // size cannot replace the first while the pulse plays.
    for (auto& b : sizes->m_SelectedButtons) EXPECT_FALSE(b->m_Button->interactable());
    Tap({});  // nothing under it now
    // A quarter of a second is the middle of the half-second pulse, when the button is larger than
    // at rest.
    Step(2);
    EXPECT_GT(sizes->m_SelectedButtons[1]->transform()->localScale().x, 1.0f) << "the button pulses";
    EXPECT_TRUE(StepUntil([] { return ActiveScene() == "Puzzle"; }, 40, ShellTest::FRAME));
    EXPECT_EQ(PuzzlePlayManager::Size(), (Engine::Vector2Int{3, 3}));
    // The index of the chosen picture is stored for the next visit. The default of -1 tells a
    // missing entry from picture 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(PuzzleMenuController::KEY, -1), 1);
}

TEST_F(Menu, SizesAreReadFromTheirNames) {
    EXPECT_EQ(PuzzleMenuController::ParseSize(Size::_2x2), (Engine::Vector2Int{2, 2}));
    EXPECT_EQ(PuzzleMenuController::ParseSize(Size::_3x3), (Engine::Vector2Int{3, 3}));
    EXPECT_EQ(PuzzleMenuController::ParseSize(Size::_4x4), (Engine::Vector2Int{4, 4}));
    // 7 is no member of the enum. The parser must still return a grid that can be cut, and it
    // falls back to the smallest one.
    EXPECT_EQ(PuzzleMenuController::ParseSize(static_cast<Size>(7)), (Engine::Vector2Int{2, 2})) << "an unknown size";
}
