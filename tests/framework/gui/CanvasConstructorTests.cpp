/*
 * Checks the helpers that build user interface from code: canvases, text, rows, columns, buttons,
 * toggles, scroll views and input fields. A test creates a canvas, adds an element under its
 * RectTransform and reads back names, components, anchors and colours. Where behaviour matters it
 * forces a canvas update, so that corners are laid out, and then sends pointer input or a raycast
 * through the event system that canvas creation provides. Positions are given as a height and a
 * distance from the parent's top edge.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/gui/CanvasConstructor.h"
#include "support/EngineTest.h"

using namespace Engine;
using Zelq::CanvasConstructor;

class CanvasConstructorTest : public ZelqTest::EngineTest {
protected:
    // Down and up are handled in separate frames, as in a real tap, so the press is registered
    // before the release.
    void Tap(Vector2 p) {
        Input::QueuePointerDown(0, p);
        StepFrames();
        Input::QueuePointerUp(0, p);
        StepFrames();
    }
    // The middle between two opposite corners is the centre. Using it as a tap position relies on
    // the overlay canvases of these tests, where world and screen coordinates agree.
    static Vector2 ScreenCentre(RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    }
};

TEST_F(CanvasConstructorTest, CreateCanvasScalesWithTheScreenAndAddsNoSecondEventSystem) {
    RectTransform* rt = nullptr;
    // This overload returns the canvas and hands the RectTransform out through rt; the one used
    // below takes a sorting order and returns the RectTransform.
    UI::Canvas* canvas = CanvasConstructor::CreateCanvas("Window", UI::RenderMode::ScreenSpaceOverlay, rt);
    ASSERT_TRUE(canvas && rt);
    EXPECT_EQ(rt->gameObject()->name(), "Window");
    EXPECT_TRUE(rt->gameObject()->GetComponent<UI::GraphicRaycaster>());
    auto* scaler = rt->gameObject()->GetComponent<UI::CanvasScaler>();
    ASSERT_TRUE(scaler);
    EXPECT_EQ(scaler->uiScaleMode, UI::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->screenMatchMode, UI::CanvasScaler::ScreenMatchMode::Expand);
    UI::EventSystem* es = UI::EventSystem::current();
    ASSERT_TRUE(es);
    EXPECT_EQ(es->gameObject()->name(), "EventSystem");
    EXPECT_TRUE(es->GetComponent<UI::StandaloneInputModule>()->forceModuleActive);
    RectTransform* second = CanvasConstructor::CreateCanvas("Second", UI::RenderMode::ScreenSpaceOverlay, 7);
    EXPECT_EQ(second->gameObject()->GetComponent<UI::Canvas>()->sortingOrder(), 7);
    EXPECT_EQ(static_cast<int>(GameObject::Find("EventSystem")->GetComponents<UI::EventSystem>().size()), 1);
    int systems = 0;
    // Adds one for each canvas that holds an event system in its own tree. The sum must be 0,
    // because the single system lives on a separate object shared by both.
    for (auto* c : {rt->gameObject(), second->gameObject()}) systems += c->GetComponentInChildren<UI::EventSystem>() != nullptr;
    EXPECT_EQ(systems, 0);
}

TEST_F(CanvasConstructorTest, SimpleCanvasDrawsBeneathHigherOverlays) {
    RectTransform* simple = CanvasConstructor::CreateSimpleCanvas();
    EXPECT_EQ(simple->gameObject()->name(), "SimpleCanvas");
    // The low order keeps this canvas beneath ordinary ones, so a canvas at 0 gets the pointer
    // first.
    EXPECT_EQ(simple->gameObject()->GetComponent<UI::Canvas>()->sortingOrder(), -500);
    EXPECT_EQ(simple->gameObject()->GetComponent<UI::CanvasScaler>()->referenceResolution, Vector2(700, 700));
    RectTransform* over = CanvasConstructor::CreateCanvas("Over", UI::RenderMode::ScreenSpaceOverlay, 0);
    CanvasConstructor::AddButton(simple, "Under", [] {});
    CanvasConstructor::AddButton(over, "Over", [] {});
    UI::Canvas::ForceUpdateCanvases();
    // Both buttons lie under this point, so the first hit is decided by the sorting order alone.
    auto hits = UI::EventSystem::RaycastAll({640, 360});
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().gameObject->transform()->root()->gameObject()->name(), "Over");
}

TEST_F(CanvasConstructorTest, TextRowSitsBelowTheParentsTopEdge) {
    RectTransform* rt = CanvasConstructor::CreateCanvas("Window", UI::RenderMode::ScreenSpaceOverlay, 0);
    CanvasConstructor window("Page", rt);
    EXPECT_EQ(window.baseTran->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(window.baseTran->anchorMax(), Vector2(1, 1));
    // The numbers are the row's height, 40, and its distance from the parent's top edge, 100.
    UI::Text* t = CanvasConstructor::AddText("Громкость", window.baseTran, 40, 100);
    EXPECT_EQ(t->text(), "Громкость");
    EXPECT_EQ(t->gameObject()->name(), "Text");
    EXPECT_TRUE(t->resizeTextForBestFit);
    EXPECT_EQ(t->color(), Color(0, 0, 0, 1));
    EXPECT_EQ(t->alignment, UI::TextAnchor::MiddleCenter);
    EXPECT_EQ(t->font(), CanvasConstructor::defaultFont);
    UI::Canvas::ForceUpdateCanvases();
    Vector3 page[4], row[4];
    window.baseTran->GetWorldCorners(page);
    t->rectTransform()->GetWorldCorners(row);
    // World corners include the scaling of the canvas. Dividing by it gives back layout units, so
    // the checks for 100 and 40 hold at whatever scale the canvas has.
    float scale = rt->lossyScale().x;
    EXPECT_NEAR(row[0].x, page[0].x, 1e-3f);
    EXPECT_NEAR(row[2].x, page[2].x, 1e-3f);
    EXPECT_NEAR((page[1].y - row[1].y) / scale, 100, 1e-3f);
    EXPECT_NEAR((row[1].y - row[0].y) / scale, 40, 1e-3f);
}

TEST_F(CanvasConstructorTest, HorizontalRowAndVerticalColumnCarryTheirLayouts) {
    RectTransform* rt = CanvasConstructor::CreateCanvas("Window", UI::RenderMode::ScreenSpaceOverlay, 0);
    RectTransform* row = CanvasConstructor::AddHorizontal(rt, 50, 20);
    auto* h = row->gameObject()->GetComponent<UI::HorizontalLayoutGroup>();
    ASSERT_TRUE(h);
    EXPECT_EQ(row->gameObject()->name(), "Horizontal");
    EXPECT_FLOAT_EQ(h->spacing, 10);
    EXPECT_EQ(h->padding.left + h->padding.right + h->padding.top + h->padding.bottom, 20);
    // The pivot sits on the top edge, so the distance of 20 becomes an anchored y of -20 and the
    // height of 50 grows downwards.
    EXPECT_EQ(row->pivot(), Vector2(0.5f, 1));
    EXPECT_EQ(row->anchoredPosition(), Vector2(0, -20));
    EXPECT_EQ(row->sizeDelta(), Vector2(0, 50));
    RectTransform* col = CanvasConstructor::AddVertical(rt);
    EXPECT_EQ(col->gameObject()->name(), "Vertical");
    EXPECT_TRUE(col->gameObject()->GetComponent<UI::VerticalLayoutGroup>());
}

TEST_F(CanvasConstructorTest, ButtonRunsItsListenerWhenTapped) {
    RectTransform* rt = CanvasConstructor::CreateCanvas("Window", UI::RenderMode::ScreenSpaceOverlay, 0);
    int clicks = 0;
    UI::Button* b = CanvasConstructor::AddButton(rt, "Сброс", [&] { ++clicks; });
    EXPECT_EQ(b->gameObject()->name(), "Button");
    EXPECT_EQ(b->GetComponent<UI::Image>()->color(), CanvasConstructor::BUTTON_COLOR);
    auto* label = b->gameObject()->GetComponentInChildren<UI::Text>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Сброс");
    EXPECT_EQ(label->rectTransform()->anchorMax(), Vector2(1, 1));
    // Lays the button out first; its corners are read right after this, and a stale rectangle
    // would send the tap elsewhere.
    UI::Canvas::ForceUpdateCanvases();
    Tap(ScreenCentre(b->gameObject()->rectTransform()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasConstructorTest, ToggleShowsItsStateAndReportsOnlyLaterChanges) {
    RectTransform* rt = CanvasConstructor::CreateCanvas("Window", UI::RenderMode::ScreenSpaceOverlay, 0);
    std::vector<bool> heard;
    CanvasConstructor::ChangeToggle* who = nullptr;
    // The listener gets the toggle's helper component along with the new state, so one handler can
    // serve several toggles.
    UI::Toggle* t = CanvasConstructor::AddToggle(rt, "Музыка", true, [&](CanvasConstructor::ChangeToggle* c, bool on) {
        who = c;
        heard.push_back(on);
    });
    auto* change = t->GetComponent<CanvasConstructor::ChangeToggle>();
    ASSERT_TRUE(change);
    RectTransform* flag = change->background->rectTransform();
    EXPECT_EQ(flag->gameObject()->name(), "Flag");
    EXPECT_EQ(t->targetGraphic(), change->background);
    // The flag fills the left half while on and the right half while off, so its anchors show the
    // state as well as its colour.
    EXPECT_EQ(flag->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(flag->anchorMax(), Vector2(0.5f, 1));
    EXPECT_EQ(change->background->color(), CanvasConstructor::TOGGLE_ON_COLOR);
    // Setting the starting state to on must not reach the listener. The tap below is the first
    // change, so the list then holds a single false.
    EXPECT_TRUE(heard.empty());
    UI::Canvas::ForceUpdateCanvases();
    Tap(ScreenCentre(t->gameObject()->rectTransform()));
    EXPECT_EQ(heard, (std::vector<bool>{false}));
    EXPECT_EQ(who, change);
    EXPECT_EQ(flag->anchorMin(), Vector2(0.5f, 0));
    EXPECT_EQ(flag->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(change->background->color(), CanvasConstructor::TOGGLE_OFF_COLOR);
}

TEST_F(CanvasConstructorTest, RectViewIsAMaskedVerticalScrollViewOverItsContent) {
    RectTransform* rt = CanvasConstructor::CreateCanvas("Window", UI::RenderMode::ScreenSpaceOverlay, 0);
    RectTransform* view = nullptr;
    // Returns the content, where rows are added, and hands the outer view out through the last
    // argument.
    RectTransform* content = CanvasConstructor::AddRectView(rt, 500, view);
    ASSERT_TRUE(view && content);
    EXPECT_EQ(view->gameObject()->name(), "RectView");
    EXPECT_EQ(content->gameObject()->name(), "Content");
    auto* scroll = view->gameObject()->GetComponent<UI::ScrollRect>();
    ASSERT_TRUE(scroll);
    EXPECT_FALSE(scroll->horizontal);
    EXPECT_TRUE(scroll->vertical);
    EXPECT_EQ(scroll->content(), content);
    // The view is its own viewport, which is why the mask and the background image sit on the same
    // object.
    EXPECT_EQ(scroll->viewport(), view);
    EXPECT_TRUE(view->gameObject()->GetComponent<UI::Mask>());
    EXPECT_EQ(view->gameObject()->GetComponent<UI::Image>()->color(), CanvasConstructor::SCROLL_VIEW_COLOR);
    // Content hangs from the view's top edge: with pivot and anchor at the top, its 500 units
    // extend downwards and scrolling starts at the first row.
    EXPECT_EQ(content->pivot(), Vector2(0.5f, 1));
    EXPECT_EQ(content->anchorMin(), Vector2(0, 1));
    EXPECT_EQ(content->sizeDelta(), Vector2(0, 500));
}

TEST_F(CanvasConstructorTest, InputFieldShowsItsTextInAPlainTextChild) {
    RectTransform* rt = CanvasConstructor::CreateCanvas("Window", UI::RenderMode::ScreenSpaceOverlay, 0);
    UI::InputField* f = CanvasConstructor::AddInputField(rt);
    EXPECT_EQ(f->gameObject()->name(), "InputField");
    ASSERT_TRUE(f->textComponent());
    // With rich text off, typed tags appear as plain characters instead of changing the style.
    EXPECT_FALSE(f->textComponent()->supportRichText);
    f->SetText("abc");
    EXPECT_EQ(f->textComponent()->text(), "abc");
}
