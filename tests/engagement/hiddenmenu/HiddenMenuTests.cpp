// The hidden developer menu: the tap gate on a stepped game clock, the access code from the
// settings, and the window's build over five frames with its extensions in priority order.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engagement/hiddenmenu/HiddenInformation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

namespace {
using Zelq::HiddenInformation;
using Zelq::HiddenWindow;
using Zelq::Utility::HiddenMenuEntry;
using Zelq::Utility::HiddenMenuExtension;
using Zelq::Utility::HiddenMenuExtensions;

// Seconds of game time in a step; Tap() turns its gaps into a number of these.
constexpr float FRAME = 0.1f;

// The button of the active scene whose label reads `label`.
Engine::UI::Button* ButtonLabeled(const std::string& label) {
    // Goes through the active scene alone and returns the first match, so two buttons with one
    // label can't be told apart. A button is known by the first text found beneath it.
    for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        for (auto* b : root->GetComponentsInChildren<Engine::UI::Button>())
            if (auto* t = b->gameObject()->GetComponentInChildren<Engine::UI::Text>(); t && t->text() == label) return b;
    return nullptr;
}
// Calls the button's handlers directly, without pointer input. False means no such button, which
// the tests assert on so that a missing one doesn't pass unnoticed.
bool Press(const std::string& label) {
    auto* b = ButtonLabeled(label);
    if (b) b->onClick.Invoke();
    return b != nullptr;
}

class HiddenMenu : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Zelq::ZelqSettingsData settings;
        // The code comes from settings made up for the test, and they are in place before the gate
        // can be opened.
        settings.hidden_menu_code = "4815";
        Zelq::ZelqSettings::Set(settings);
        // The inner lambda copies the pointer, which stays good after the loop because it points
        // to a string literal.
        for (const char* name : {"Maze", "Puzzle"})
            Engine::SceneManager::Register(name, [name] { Engine::GameObject::Create(std::string("in ") + name); });
        Engine::SceneManager::LoadSceneImmediate("Maze");
        info = Engine::GameObject::Create("Logo")->AddComponent<HiddenInformation>();
    }
    std::string Active() { return Engine::SceneManager::GetActiveScene().name(); }
    // Looked up again on each call, as the gate comes and goes with the scenes; null means that no
    // gate is open.
    Engine::UI::InputField* Pin() {
        auto* gate = Engine::GameObject::Find("AccessGate");
        return gate ? gate->GetComponentInChildren<Engine::UI::InputField>() : nullptr;
    }
    // Taps `count` times, `gap` seconds of game time apart.
    void Tap(int count, float gap) {
        for (int i = 0; i < count; ++i) {
            // Adding 0.5 rounds to the nearest step. A plain cast could turn 1.5 / 0.1 into 14 if
            // the quotient fell just below 15. The first tap has no wait, so n taps span n - 1
            // gaps.
            if (i > 0) StepFrames(static_cast<int>(gap / FRAME + 0.5f), FRAME);
            // Opening the gate replaces the scene and the logo with it, so the reference is tested
            // before each tap.
            if (info) info->Click();
        }
    }
    Engine::Ref<HiddenInformation> info;
};

TEST_F(HiddenMenu, TheSixthTapWithinEightSecondsOpensTheGate) {
    // What counts is the time from the first tap to the sixth, five gaps: 5 × 1.5 = 7.5 s is in
    // time, 5 × 1.7 = 8.5 s is too late.
    struct Case {
        const char* name;
        int taps;
        float gap;
        bool opens;
    } cases[] = {{"five quick taps", 5, 1.0f, false}, {"six in time", 6, 1.5f, true}, {"six too slow", 6, 1.7f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::SceneManager::LoadSceneImmediate("Maze");
        // A new component for each case, so the taps of the case before don't count towards the
        // six.
        info = Engine::GameObject::Create("Logo")->AddComponent<HiddenInformation>();
        Tap(c.taps, c.gap);
        StepFrames(2, FRAME);
        EXPECT_EQ(Active() == HiddenInformation::SCENE_NAME, c.opens);
        EXPECT_EQ(Pin() != nullptr, c.opens);
    }
}

TEST_F(HiddenMenu, TheGateOpensTheMenuOnlyForTheCodeOfTheSettingsAndCancelGoesBack) {
    Tap(6, 0.1f);
    StepFrames(2, FRAME);
    ASSERT_NE(Pin(), nullptr);
    Pin()->SetText("12a3");
    EXPECT_EQ(Pin()->text(), "123") << "digits only";
    // A well-formed code that isn't the one in the settings, so the refusal comes from the
    // comparison and not from the digit filter.
    Pin()->SetText("7392");
    ASSERT_TRUE(Press("Enter"));
    StepFrames(2, FRAME);
    EXPECT_FALSE(HiddenInformation::isOpened()) << "7392 is not this program's code";
    EXPECT_TRUE(Engine::GameObject::Find("AccessGate"));

    Pin()->SetText("4815");
    ASSERT_TRUE(Press("Enter"));
    // Enough for the five steps of the build and one frame more, so Close exists when it is
    // pressed.
    StepFrames(6, FRAME);
    EXPECT_TRUE(HiddenInformation::isOpened());
    EXPECT_FALSE(Engine::GameObject::Find("AccessGate")) << "the gate is gone";
    ASSERT_TRUE(Press("Close"));
    StepFrames(4, FRAME);
    EXPECT_EQ(Active(), "Maze") << "the menu closes into the scene it replaced";
}
}  // namespace

TEST_F(HiddenMenu, CancelInTheGateLoadsTheSceneThatWasOpen) {
    Tap(6, 0.1f);
    StepFrames(2, FRAME);
    // The gate runs in the menu's own scene, so Cancel has to load the earlier scene again instead
    // of just taking the gate away.
    ASSERT_EQ(Active(), HiddenInformation::SCENE_NAME);
    ASSERT_TRUE(Press("Cancel"));
    StepFrames(2, FRAME);
    EXPECT_EQ(Active(), "Maze");
}

TEST_F(HiddenMenu, TheWindowIsBuiltOverFiveFramesWithItsExtensionsByPriorityAndAFailingOneIsolated) {
    std::vector<std::string> order;
    // Registered as low, high, middle, so the order seen later can't be the order of registration.
    // `name` is captured by value, since the parameter is gone by the time the control is built.
    auto util = [&](const char* name, int priority) {
        HiddenMenuExtensions::Register(
            {HiddenMenuExtension::Utility, priority, name, [&order, name](Engine::RectTransform*) { order.push_back(name); }});
    };
    util("Low", -5);
    util("High", 100);
    util("Mid", 0);
    // Its priority of 50 puts it ahead of T.Block with 0, so the throw happens before the block
    // that must still be built.
    HiddenMenuEntry failing{HiddenMenuExtension::GUIBlock, 50, "T.Failing", {}};
    failing.block = [](Engine::RectTransform*, float) -> float { throw std::runtime_error("broken"); };
    HiddenMenuExtensions::Register(failing);
    float seen = -1;
    HiddenMenuEntry block{HiddenMenuExtension::GUIBlock, 0, "T.Block", {}};
    // A block is given the height reached so far and returns the new one, here 100 more. `seen`
    // starts at -1, so a positive value proves that the block was called with a usable height.
    block.block = [&seen](Engine::RectTransform*, float h) {
        seen = h;
        return h + 100;
    };
    HiddenMenuExtensions::Register(block);
    HiddenMenuEntry line{HiddenMenuExtension::BuildInfo, 0, "T.Info", {}};
    line.info = [](std::string& text) { text += "Probe line\n"; };
    HiddenMenuExtensions::Register(line);

    // Opens the window directly, without taps or a code; the name is the scene to go back to.
    HiddenInformation::ShowWindow("Maze");
    // The frames add up to 1, 3, 4 and 6, so each check sits on a known step of the build.
    StepFrames(1, FRAME);
    ASSERT_TRUE(Engine::GameObject::Find("Loading")) << "the first step makes the container";
    StepFrames(2, FRAME);
    EXPECT_TRUE(order.empty()) << "the rows come in the fourth step";
    StepFrames(1, FRAME);
    EXPECT_EQ(order, (std::vector<std::string>{"High", "Mid", "Low"}));
    StepFrames(2, FRAME);
    EXPECT_FALSE(Engine::GameObject::Find("Loading")) << "built";
    EXPECT_GT(seen, 0.0f) << "the failing block left the height for the next one";
    EXPECT_TRUE(Logs().Contains("Hidden menu attach 3 extension failed. Target: T.Failing"));
    EXPECT_TRUE(ButtonLabeled("Rate app") && ButtonLabeled("Clear data") && ButtonLabeled("Close"));
}

TEST_F(HiddenMenu, UtilityControlsFillRowsOfSevenOrFourInPortrait) {
    // Equal priorities throughout, so nothing but the number of controls bears on the rows.
    for (int i = 0; i < 8; ++i)
        HiddenMenuExtensions::Register(
            {HiddenMenuExtension::Utility, 0, "T.U" + std::to_string(i), [](Engine::RectTransform*) {}});
    struct Case {
        int w, h, rows;
    } cases[] = {{1600, 900, 3}, {900, 1600, 3}};  // 7 and 1, or 4 and 4, after the first row
    for (auto c : cases) {
        Engine::Screen::SetSize(c.w, c.h);
        // The size is set before the window is made, as portrait or landscape decides how many
        // controls fit in a row.
        HiddenWindow window("Maze", Zelq::CanvasConstructor::CreateSimpleCanvas());
        // BuildStep returns true while there is more to do, so the loop makes the whole window at
        // once, with no frames between the steps.
        while (window.BuildStep()) {}
        EXPECT_EQ(window.rows, c.rows);
    }
    // The ninth control tells the two limits apart: 4 + 4 + 1 opens another row in portrait, while
    // 7 + 2 in landscape would still fit in two.
    HiddenMenuExtensions::Register({HiddenMenuExtension::Utility, 0, "T.U8", [](Engine::RectTransform*) {}});
    Engine::Screen::SetSize(900, 1600);
    HiddenWindow portrait("Maze", Zelq::CanvasConstructor::CreateSimpleCanvas());
    while (portrait.BuildStep()) {}
    EXPECT_EQ(portrait.rows, 4) << "nine controls in portrait take three rows of up to four";
}
