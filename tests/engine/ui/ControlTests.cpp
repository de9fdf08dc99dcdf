/*
 * Drives the slider, toggle, input field and scroll view through their own calls and through
 * simulated touches. The tests that use touches first create an event system and a canvas, then
 * queue input and step frames, because queued input has no effect on a control until a frame runs.
 * Listeners append what they hear to local vectors, so a test can compare the exact sequence of
 * reports and not just the final value. Positions and sizes are picked so that the expected values
 * follow from simple arithmetic on the box edges.
 */
#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/EngineTest.h"
#include "UiTestScene.h"

using namespace Engine;
using namespace Engine::UI;

class ControlTest : public ZelqTest::EngineTest {};

TEST_F(ControlTest, SliderClampsRoundsAndReportsOnlyRealChanges) {
    auto* go = GameObject::CreateUI("Slider");
    auto* s = go->AddComponent<Slider>();
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    // The value is still 0 here, so widening the range changes nothing and leaves no entry in the
    // list of reports.
    s->SetMaxValue(10);
    struct Step {
        float set;
        bool whole;
        bool changed;
        float value;
    };
    // Each step starts from the value the previous one left, so the order matters. -3 clamps to 0
    // and 25 to 10, and setting 10 again is then no change. With whole numbers on, 7.5 becomes 8,
    // and 8.4 rounds to the same 8, so it returns false.
    const Step steps[] = {
        {4.4f, false, true, 4.4f}, {4.4f, false, false, 4.4f}, {-3, false, true, 0},   {25, false, true, 10},
        {10, false, false, 10},    {7.5f, true, true, 8},      {8.4f, true, false, 8},
    };
    for (const Step& st : steps) {
        // Whole numbers are first switched on while the value is 10, which is already whole, so
        // the switch itself adds no report.
        s->SetWholeNumbers(st.whole);
        EXPECT_EQ(s->SetValue(st.set), st.changed) << st.set;
        EXPECT_FLOAT_EQ(s->value(), st.value) << st.set;
    }
    // Four reports for seven calls: the repeated 4.4, the repeated 10 and the 8.4 that rounds to 8
    // are silent.
    EXPECT_EQ(heard, (std::vector<float>{4.4f, 0, 10, 8}));
    // The return value still tells whether the value changed, even though listeners are not
    // called: 8 is already set, 2 is new.
    EXPECT_FALSE(s->SetValueWithoutNotify(8));
    EXPECT_TRUE(s->SetValueWithoutNotify(2));
    EXPECT_EQ(heard.size(), 4u);
    // The range is 0 to 10, so a value of 2 lies at 2 / 10.
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.2f);
}

TEST_F(ControlTest, SliderFollowsTheFingerAlongItsDirectionAndMovesItsFill) {
    ZelqTest::MakeEventSystem();
    auto* canvas = ZelqTest::MakeCanvas("Canvas");
    auto* go = ZelqTest::MakeBox("Slider", canvas->transform(), {200, 100}, {200, 20});  // x 100..300
    auto* s = go->AddComponent<Slider>();
    auto* area = GameObject::CreateUI("Fill Area", go->transform());
    area->rectTransform()->Stretch();
    auto* fill = GameObject::CreateUI("Fill", area->transform());
    // The slider moves the fill by its anchors, so the fill needs a parent that stretches over the
    // whole slider for those fractions to match the track.
    s->SetFillRect(fill->rectTransform());
    Input::QueuePointerDown(0, {150, 100});
    StepFrames();
    // The press alone sets the value, with no drag needed: (150 - 100) / 200 = 0.25.
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    EXPECT_EQ(fill->rectTransform()->anchorMax(), Vector2(0.25f, 1));
    Input::QueuePointerMove(0, {250, 100});
    StepFrames();
    EXPECT_FLOAT_EQ(s->value(), 0.75f);
    // The direction changes while the finger is still down, and the next move is measured from the
    // right edge: (300 - 280) / 200 = 0.1. The fill now hangs from the right, so its lower anchor
    // moves to 1 - 0.1 = 0.9.
    s->SetDirection(Slider::Direction::RightToLeft);
    Input::QueuePointerMove(0, {280, 100});
    StepFrames();
    EXPECT_FLOAT_EQ(s->value(), 0.1f);
    EXPECT_EQ(fill->rectTransform()->anchorMin(), Vector2(0.9f, 0));
    Input::QueuePointerUp(0, {280, 100});
    StepFrames();
}

TEST_F(ControlTest, ToggleGroupKeepsOneOnUnlessSwitchOffIsAllowed) {
    auto* root = GameObject::CreateUI("Root");
    auto* group = root->AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        auto* go = GameObject::CreateUI("T" + std::to_string(i), root->transform());
        auto* tg = go->AddComponent<Toggle>();
        // A new toggle starts on, so each is turned off before it joins; otherwise the group would
        // not begin with none on.
        tg->SetIsOnWithoutNotify(false);
        tg->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time the
        // listener runs.
        tg->onValueChanged.AddListener([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
        t.push_back(tg);
    }
    // With no toggle on and switching off not allowed, the group turns on the first one. Reports
    // from this step are cleared and not checked.
    group->EnsureValidState();
    EXPECT_TRUE(t[0]->isOn());
    heard.clear();
    t[2]->SetIsOn(true);
    // The toggle that loses its place reports before the one that takes it.
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_FALSE(t[0]->isOn());
    heard.clear();
    t[2]->SetIsOn(false);  // the last one on stays on, and nothing is reported
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_TRUE(heard.empty());
    // The same call that was refused above now goes through, leaving the group with none on.
    group->allowSwitchOff = true;
    t[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"2-"}));
}

TEST_F(ControlTest, TappingAToggleFlipsIt) {
    ZelqTest::MakeEventSystem();
    auto* canvas = ZelqTest::MakeCanvas("Canvas");
    auto* tg = ZelqTest::MakeBox("Toggle", canvas->transform(), {50, 50}, {40, 40})->AddComponent<Toggle>();
    std::vector<bool> heard;
    tg->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });
    for (int i = 0; i < 2; ++i) {
        Input::QueuePointerDown(0, {50, 50});
        StepFrames();
        Input::QueuePointerUp(0, {50, 50});
        StepFrames();
    }
    // The first tap reports false because the toggle starts on; the second brings it back.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(ControlTest, InputFieldTakesTypedTextUpToItsLimitWhileFocused) {
    ZelqTest::MakeEventSystem();
    auto* canvas = ZelqTest::MakeCanvas("Canvas");
    auto* go = ZelqTest::MakeBox("Field", canvas->transform(), {100, 100}, {160, 30});
    auto* field = go->AddComponent<InputField>();
    auto* label = GameObject::CreateUI("Text", go->transform())->AddComponent<Text>();
    field->SetTextComponent(label);
    // The limit counts characters, not bytes: the three Cyrillic letters below take six bytes in
    // UTF-8 yet leave room for two more.
    field->characterLimit = 5;
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    // Text typed before focus is dropped, not kept for later: the first change heard below is
    // "Жук" alone.
    Input::QueueText("ab");
    StepFrames();
    EXPECT_TRUE(changes.empty());  // not focused yet
    Input::QueuePointerDown(0, {100, 100});
    StepFrames();
    Input::QueuePointerUp(0, {100, 100});
    StepFrames();
    // Focus is required for everything after this, so a failure ends the test here.
    ASSERT_TRUE(field->isFocused());
    Input::QueueText("Жук");
    StepFrames();
    // Only "12" fits after the three letters; the rest is cut off and the field reports one change
    // for the whole batch.
    Input::QueueText("1234");
    StepFrames();
    Input::QueueKey(KeyCode::Backspace, true);
    StepFrames();
    Input::QueueKey(KeyCode::Backspace, false);
    // Return ends the edit: the final text is reported once and focus is given up.
    Input::QueueKey(KeyCode::Return, true);
    StepFrames();
    EXPECT_EQ(changes, (std::vector<std::string>{"Жук", "Жук12", "Жук1"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Жук1"}));
    EXPECT_EQ(label->text(), "Жук1");
    EXPECT_FALSE(field->isFocused());
}

TEST_F(ControlTest, ScrollViewDragsItsContentAndSpringsBackFromTheEdge) {
    ZelqTest::MakeEventSystem();
    auto* canvas = ZelqTest::MakeCanvas("Canvas");
    auto* view = ZelqTest::MakeBox("View", canvas->transform(), {200, 200}, {100, 100});  // y 150..250
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    auto* content = GameObject::CreateUI("Content", view->transform())->rectTransform();
    // Both anchors and the pivot sit at the top edge, so the anchored y is how far the content has
    // been scrolled up. The content is 300 tall in a view of 100, so y runs from 0 at the top to
    // 200 at the end.
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 300});
    scroll->SetContent(content);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top of the content shown
    Input::QueuePointerDown(0, {200, 160});
    StepFrames();
    // The first move is 20 pixels from the press and starts the drag; the two after it carry the
    // content 20 each, giving 40.
    for (float y : {180.0f, 200.0f, 220.0f}) {
        Input::QueuePointerMove(0, {200, y});
        StepFrames();
    }
    // The drag begins at 180, past the threshold; the content follows from there.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40);
    // 40 of the 200 hidden units are scrolled, and the position counts down from 1 at the top: 1 -
    // 40 / 200 = 0.8.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.8f, 1e-4f);
    Input::QueuePointerUp(0, {200, 220});
    StepFrames();
    // Enough frames for the movement left over from the release to play out and any overshoot to
    // settle.
    StepFrames(120);
    EXPECT_GT(content->anchoredPosition().y, 40);       // inertia carried it on
    EXPECT_LE(content->anchoredPosition().y, 200.01f);  // but never past the end for long
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // Pulled past the top, it springs back.
    content->SetAnchoredPosition({0, -40});
    StepFrames(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}
