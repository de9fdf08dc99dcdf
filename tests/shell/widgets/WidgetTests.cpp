/*
 * Puts the small shell widgets on real engine objects and checks what they write into the text,
 * image, grid, transform or touch group beside them. Time moves when a test says so, through
 * StepFrames or a clock lambda, so the expected values are exact. Several tests build on an
 * inactive object, fill in the fields and then activate it, because those widgets do their work on
 * becoming active. Where no frame is stepped between an action and its check, the result has to be
 * there within the call itself.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "shell/widgets/AutoScroll.h"
#include "shell/widgets/BuildOnFirstShow.h"
#include "shell/widgets/CellResizer.h"
#include "shell/widgets/CountdownText.h"
#include "shell/widgets/Shrinker.h"
#include "shell/widgets/Switchers.h"
#include "shell/widgets/UniversalMovingPanel.h"
#include "support/EngineTest.h"

using namespace std::chrono;

namespace {
// Adds nothing to the base fixture; it gives these tests their own suite name while each still
// gets a fresh engine.
class Widgets : public ZelqTest::EngineTest {};
}  // namespace

TEST_F(Widgets, CountdownShowsWholeSecondsWithoutDaysOrSign) {
    struct Row {
        milliseconds span;
        const char* text;
    };
    // Fractions are cut, not rounded: 90 min less 0.4 s is 5399.6 s and reads 01:29:59. Whole days
    // drop out, so 49 h and 3 s leaves 01:00:03, and -75 s reads as 75 s.
    for (Row r : {Row{minutes(90) - milliseconds(400), "01:29:59"}, Row{seconds(5) + milliseconds(700), "00:00:05"},
                  Row{hours(49) + seconds(3), "01:00:03"}, Row{-seconds(75), "00:01:15"}, Row{milliseconds(0), "00:00:00"}})
        EXPECT_EQ(UI::CountdownText::Format(r.span), r.text) << r.span.count();
}

TEST_F(Widgets, CountdownCountsFromItsEnableOnTheCalendarClock) {
    auto now = system_clock::time_point(hours(1000));
    // The lambda holds now by reference, so adding to the local variable below moves the engine's
    // calendar clock.
    Engine::Time::SetSystemClock([&] { return now; });
    auto* go = Engine::GameObject::CreateUI("Timer");
    auto* text = go->AddComponent<Engine::UI::Text>();
    auto* countdown = go->AddComponent<UI::CountdownText>();
    countdown->timeSpanMinutes = 90;
    // The component went onto an active object before its span was set; switching off and on gives
    // it an enable with the 90 minutes in place.
    go->SetActive(false);
    go->SetActive(true);
    now += milliseconds(500);
    // 5400 s less 0.5 s leaves 5399.5 s, shown as 01:29:59.
    StepFrames(1);
    EXPECT_EQ(text->text(), "01:29:59");
    now += minutes(89) + seconds(54);  // 5.5 s before the end
    StepFrames(1);
    EXPECT_EQ(text->text(), "00:00:05");
    // The clock lambda refers to a local of this test, so it has to be taken out before the test
    // returns.
    Engine::Time::SetSystemClock(nullptr);
}

TEST_F(Widgets, SwitchersWrapTheirIndexAndAnEmptySlotHidesTheImage) {
    // Plain C++ remainder would give -1 for -1 % 3, so a negative index needs the extra wrap to 2.
    // A count of 0 gives -1, for there is no slot to choose and nothing to divide by.
    for (auto [id, count, slot] : {std::tuple{4, 3, 1}, std::tuple{0, 3, 0}, std::tuple{-1, 3, 2}, std::tuple{5, 0, -1}})
        EXPECT_EQ(UI::WrapIndex(id, count), slot) << id << " of " << count;
    auto* go = Engine::GameObject::CreateUI("Picture");
    auto* image = go->AddComponent<Engine::UI::Image>();
    auto* switcher = go->AddComponent<UI::ImageSpriteSwitcher>();
    auto a = Engine::Sprite::Create(Engine::Texture2D::Create(4, 4));
    auto b = Engine::Sprite::Create(Engine::Texture2D::Create(4, 4));
    switcher->sprites = {a, b, nullptr};
    // Index 4 of 3 slots wraps to 1, which is b. Index 2 below is the empty slot, where the colour
    // must turn transparent as well, since clearing the sprite is not the whole of hiding it.
    switcher->ChangeSprite(4);
    EXPECT_EQ(image->sprite(), b);
    EXPECT_EQ(image->color(), (Engine::Color{1, 1, 1, 1}));
    switcher->ChangeSprite(2);
    EXPECT_EQ(image->sprite(), nullptr);
    EXPECT_EQ(image->color(), (Engine::Color{0, 0, 0, 0}));
}

TEST_F(Widgets, AutoScrollStepsThroughTheItemsOnRealTimeAndWrapsToTheFirst) {
    Engine::Resources::RegisterTemplate("T/Item",
                                        [](Engine::Transform* parent) { return Engine::GameObject::CreateUI("Item", parent); });
    auto* go = Engine::GameObject::CreateUI("Carousel");
    // The object stays inactive until the items, the view and the timings are set, so the widget
    // first wakes with all of them in place.
    go->SetActive(false);
    auto* content = Engine::GameObject::CreateUI("Content", go->transform());
    for (int i = 0; i < 4; ++i) Engine::Resources::Instantiate("T/Item", content->transform());
    auto* view = go->AddComponent<Engine::UI::ScrollRect>();
    view->SetContent(content->rectTransform());
    auto* scroll = go->AddComponent<UI::AutoScroll>();
    scroll->interval = 2;
    scroll->animationDuration = 1;
    std::vector<int> reported;
    scroll->onScroll.AddListener([&](int i) { reported.push_back(i); });
    Engine::Time::SetTimeScale(0.5f);  // the waits ignore the time scale
    go->SetActive(true);
    EXPECT_EQ(scroll->itemAmount, 4);
    // 36 frames of 0.25 s make 9 s, past the step at 8 s and short of the one at 10 s. Waits that
    // followed the halved time scale would see 4.5 s and report three steps.
    StepFrames(36, 0.25f);  // steps at 0, 2, 4, 6 and 8 s
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3, 0}));
    struct Row {
        int index;
        float position;
    };
    // The position is the index over the count less one, so the first of four items sits at 0, the
    // last at 1 and index 2 at 2/3.
    for (Row r : {Row{0, 0}, Row{1, 1.0f / 3}, Row{2, 2.0f / 3}, Row{3, 1}})
        EXPECT_FLOAT_EQ(UI::AutoScroll::ItemPosition(r.index, 4), r.position);

    // One-way mode with several shown copies every item at creation.
    auto* go2 = Engine::GameObject::CreateUI("OneWay");
    go2->SetActive(false);
    auto* content2 = Engine::GameObject::CreateUI("Content", go2->transform());
    for (int i = 0; i < 3; ++i) Engine::Resources::Instantiate("T/Item", content2->transform());
    go2->AddComponent<Engine::UI::ScrollRect>()->SetContent(content2->rectTransform());
    auto* oneWay = go2->AddComponent<UI::AutoScroll>();
    oneWay->oneWay = true;
    oneWay->showMultiple = true;
    go2->SetActive(true);
    // Three items and their three copies make six children, while itemAmount stays at 3 because
    // copies do not count as items.
    EXPECT_EQ(content2->transform()->childCount(), 6);
    EXPECT_EQ(oneWay->itemAmount, 3);
}

TEST_F(Widgets, CellResizerSharesTheViewPortAmongCellsAndGaps) {
    struct Row {
        bool heightControls;
        Engine::Vector2 cell;
        float gap;
        int margin;
    };
    // View port 1000 × 600, cells a quarter of it, 2 per row or column, 3 gaps, aspect 1.5.
    for (Row r : {Row{true, {225, 150}, 100, 100}, Row{false, {250, 375}, 166.66667f, 166}}) {
        auto* port = Engine::GameObject::CreateUI("Port");
        port->rectTransform()->SetSizeDelta({1000, 600});
        auto* gridGo = Engine::GameObject::CreateUI("Grid", port->transform());
        gridGo->SetActive(false);
        auto* grid = gridGo->AddComponent<Engine::UI::GridLayoutGroup>();
        auto* cells = gridGo->AddComponent<CellResizer>();
        cells->Aspect = 1.5f;
        cells->RelativeSize = 0.25f;
        cells->RowOrColumnAmount = 2;
        cells->HeightControllWidth = r.heightControls;
        cells->SetSpasings = true;
        cells->SpasingsAmount = 3;
        // The grid is read right after this call with no frame stepped, so the sizes have to be
        // written during activation.
        gridGo->SetActive(true);
        EXPECT_NEAR(grid->cellSize.x, r.cell.x, 1e-3f);
        EXPECT_NEAR(grid->cellSize.y, r.cell.y, 1e-3f);
        if (r.heightControls) {
            EXPECT_NEAR(grid->spacing.y, r.gap, 1e-3f);
            EXPECT_EQ(grid->padding.top, r.margin);
            EXPECT_EQ(grid->padding.bottom, r.margin);
            EXPECT_EQ(grid->spacing.x, 0.0f) << "the other spacing stays";
        } else {
            EXPECT_NEAR(grid->spacing.x, r.gap, 1e-3f);
            // Padding is a whole number, so the gap of 166.67 is cut to 166 here while the spacing
            // keeps its fraction.
            EXPECT_EQ(grid->padding.left, r.margin);
            EXPECT_EQ(grid->padding.right, r.margin);
        }
    }
}

TEST_F(Widgets, AspectResizersFollowTheScreenOnTheNextFrame) {
    Engine::Screen::SetSize(2000, 1000);
    auto* port = Engine::GameObject::CreateUI("Port");
    port->rectTransform()->SetSizeDelta({1000, 600});
    auto* gridGo = Engine::GameObject::CreateUI("Grid", port->transform());
    auto* grid = gridGo->AddComponent<Engine::UI::GridLayoutGroup>();
    auto* cells = gridGo->AddComponent<CellResizer>();
    cells->RelativeSize = 0.5f;
    auto* aspect = gridGo->AddComponent<AspectCellResizer>();
    aspect->_cellResizer = cells;
    auto* panel = Engine::GameObject::CreateUI("Panel");
    panel->rectTransform()->SetSizeDelta({300, 400});
    panel->AddComponent<AspectWidthResizer>()->_target = panel->rectTransform();
    StepFrames(3);
    EXPECT_FLOAT_EQ(cells->Aspect, 2.0f);
    // The 2000 × 1000 screen gives aspect 2. A cell is half the port's 600 in height, so 300, and
    // twice that in width; the resizer is thus left with height in control by default.
    EXPECT_FLOAT_EQ(grid->cellSize.x, 600.0f);
    EXPECT_EQ(panel->rectTransform()->sizeDelta(), (Engine::Vector2{200, 300}));
}

TEST_F(Widgets, ShrinkerShrinksUnlessLockedAndAlwaysRestores) {
    auto* go = Engine::GameObject::CreateUI("Button");
    // The scale is set before the component is added, because the size at creation is the one a
    // release gives back.
    go->transform()->SetLocalScale({2, 2, 2});
    auto* shrink = go->AddComponent<Shrinker>();
    Engine::UI::PointerEventData e;
    shrink->OnPointerDown(e);
    // A press takes the scale to nine tenths: 2 × 0.9 = 1.8.
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.8f);
    shrink->OnPointerUp(e);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.0f);
    shrink->Lock(true);
    shrink->OnPointerDown(e);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.0f);
    // The scale is moved away from 2 while locked, to tell a restore to the creation size from a
    // release that leaves the scale alone.
    go->transform()->SetLocalScale({3, 3, 3});
    shrink->OnPointerUp(e);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.0f) << "a release gives back the size it had when created";
}

TEST_F(Widgets, TheMovingPanelSlidesBetweenItsPlacesAndHideOnAHiddenPanelDoesNothing) {
    auto* go = Engine::GameObject::CreateUI("Panel");
    // The place the panel has when the component is added becomes its hidden place, so this comes
    // before AddComponent.
    go->rectTransform()->SetAnchoredPosition({0, -500});
    auto* panel = go->AddComponent<UniversalMovingPanel>();
    panel->m_ShowPosition = {0, 0};
    panel->Hide();
    EXPECT_FALSE(panel->m_IsShowed);
    EXPECT_FALSE(panel->m_MoveTween.IsActive());
    panel->ChangeState();
    // 70 frames of 1/60 s are about 1.17 s, enough for the slide to end.
    StepFrames(70);
    EXPECT_TRUE(panel->m_IsShowed);
    EXPECT_EQ(go->rectTransform()->anchoredPosition(), (Engine::Vector2{0, 0}));
    EXPECT_FALSE(panel->m_MoveTween.IsActive()) << "forgotten when complete";
    // Deactivating puts the panel back at its hidden place at once, yet m_IsShowed keeps its
    // value, so the flag and the place can differ afterwards.
    go->SetActive(false);
    EXPECT_EQ(go->rectTransform()->anchoredPosition(), (Engine::Vector2{0, -500}));
    EXPECT_TRUE(panel->m_IsShowed);
}

TEST_F(Widgets, TheMovingPanelCanTakeTouchesOnlyWhileShown) {
    Engine::GameObject* go = nullptr;
    UniversalMovingPanel* panel = nullptr;
    Engine::UI::CanvasGroup* group = nullptr;
    {
        Engine::BuildScope scope;  // as a scene sets it up
        go = Engine::GameObject::CreateUI("Panel");
        go->rectTransform()->SetAnchoredPosition({0, -500});
        group = go->AddComponent<Engine::UI::CanvasGroup>();
        panel = go->AddComponent<UniversalMovingPanel>();
        panel->m_ShowPosition = {0, 0};
        panel->m_TouchWhileShown = group;
    }
    EXPECT_FALSE(group->interactable) << "hidden at the start";
    EXPECT_FALSE(group->blocksRaycasts);
    // No frame is stepped before the checks, so the group changes when the slide begins, not when
    // it ends; Hide below works the same way.
    panel->ChangeState();
    EXPECT_TRUE(group->interactable) << "on as soon as it comes in";
    EXPECT_TRUE(group->blocksRaycasts);
    StepFrames(70);
    panel->Hide();
    EXPECT_FALSE(group->interactable) << "off as soon as it goes";
    StepFrames(70);
    EXPECT_EQ(go->rectTransform()->anchoredPosition(), (Engine::Vector2{0, -500}));
}

TEST_F(Widgets, AHiddenPartIsBuiltOnceWhenFirstShownAndAShownOneAtOnce) {
    int builds = 0;
    auto* dialog = Engine::GameObject::CreateUI("Dialog");
    dialog->SetActive(false);
    auto* builder = BuildOnFirstShow::On(dialog, [&] {
        ++builds;
        Engine::GameObject::CreateUI("Button", dialog->rectTransform());
    });
    // Frames pass first, to show that the frame loop alone does not start the build.
    StepFrames(2);
    EXPECT_EQ(builds, 0) << "nothing is made while hidden";
    EXPECT_FALSE(builder->built());
    dialog->SetActive(true);
    EXPECT_EQ(builds, 1);
    EXPECT_NE(Engine::GameObject::Find("Button"), nullptr) << "there as soon as it shows";
    dialog->SetActive(false);
    dialog->SetActive(true);
    EXPECT_EQ(builds, 1) << "made once";
    // The count of children backs up the counter: a second build would have left two buttons under
    // the dialog.
    EXPECT_EQ(dialog->transform()->childCount(), 1);

    // Under a hidden parent it waits for the parent too; on a shown object it builds at once.
    auto* parent = Engine::GameObject::CreateUI("Parent");
    parent->SetActive(false);
    auto* child = Engine::GameObject::CreateUI("Child", parent->rectTransform());
    // The child itself is active, but its parent is not, so the build waits until the parent is
    // shown.
    BuildOnFirstShow::On(child, [&] { ++builds; });
    EXPECT_EQ(builds, 1);
    parent->SetActive(true);
    EXPECT_EQ(builds, 2);
    BuildOnFirstShow::On(parent, [&] { ++builds; });
    EXPECT_EQ(builds, 3);
}
