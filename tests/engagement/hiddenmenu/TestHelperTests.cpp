// The test overlay: the errors it keeps from the log, its time-scale slider and the audio groups
// following the time scale, its figures line with the frame-rate colours, the drag of its button,
// the copy to the clipboard, and the menu's toggle that adds and removes it.
#include "engagement/hiddenmenu/TestHelper.h"

#include <gtest/gtest.h>

#include <thread>

#include "audio/core/AudioControllerBase.h"
#include "engagement/hiddenmenu/HiddenInformation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/system/Clipboard.h"
#include "framework/adsstate/AdsInterop.h"
#include "support/EngineTest.h"

namespace {
using Zelq::TestHelper;

// Each test starts with a TestHelper already running on an object of its own, over a loaded scene
// named Maze. The screen is 1600x900, so the layout is landscape, and the tests rely on both
// numbers: the 110-character line limit and the flip of pointer heights against 900.
class Overlay : public ZelqTest::EngineTest {
protected:
    // The base set-up must run first, since the calls after it need the engine. The screen size
    // and the scene come before the component, so the helper already finds them when it is added.
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(1600, 900);
        Engine::SceneManager::Register("Maze", [] { Engine::GameObject::Create("in Maze"); });
        Engine::SceneManager::LoadSceneImmediate("Maze");
        helper = Engine::GameObject::Create("Host")->AddComponent<TestHelper>();
    }
    // Owned by its Host object. The toggle test destroys that object, and from then on this
    // pointer must not be used.
    TestHelper* helper = nullptr;
};

// Numbers start at 1 and each line ends with a newline: Lines(2, "at frame ") gives "at frame
// 1\nat frame 2\n". With n at 0 the result is empty.
std::string Lines(int n, const std::string& prefix) {
    std::string out;
    for (int i = 1; i <= n; ++i) out += prefix + std::to_string(i) + "\n";
    return out;
}

TEST_F(Overlay, KeepsErrorsWithThreeLinesOfTheirStackAndSkipsMessagesAndWarnings) {
    // An assertion that stops the test, because the wrapped-line count further down is worked out
    // from 110.
    ASSERT_EQ(helper->maxLogLineCount, 110) << "landscape";
    Engine::Log::Message("a plain line");
    Engine::Log::Warning("a warning");
    // Ten frames go in and three must come out. The stack starts with an empty line, which must
    // neither appear in the list nor use up one of the three.
    Engine::Log::Exception("the fall", "\n" + Lines(10, "at frame "));
    // From a worker thread too, as a decoding worker logs.
    std::thread([] { Engine::Log::Error(std::string(230, 'x')); }).join();
    // The worker was joined above, so both errors are already logged when this frame runs.
    StepFrames(1);
    EXPECT_EQ(helper->errorsCount, 2);
    // An entry is "-- " and the message, then its frames behind " > ", then a blank line. The
    // worker's error came without a stack, so its message is followed directly by the blank line.
    EXPECT_EQ(helper->errorsList,
              "-- the fall\n > at frame 1\n > at frame 2\n > at frame 3\n\n-- " + std::string(230, 'x') + "\n\n");
    // 230 characters fill 110, 110 and 10, which is one line and two additional ones. The short
    // message of the exception adds none.
    EXPECT_EQ(helper->additionalLine, 2) << "230 characters wrap over two more lines of 110";

    // Emptied first, so that text left by an earlier copy cannot satisfy the comparison.
    Engine::System::SetClipboardText("");
    helper->CopyErrors();
    EXPECT_EQ(Engine::System::GetClipboardText(), helper->errorsList);
}

TEST_F(Overlay, TheSliderSetsHalfItsStepsAsTheTimeScaleAndTheSoundsFollowFromTheFirstChange) {
    // Must come before the groups are read. The assertion on the list keeps the loops below from
    // passing over nothing.
    Zelq::Audio::AudioControllerBase::EnsureInitialized();
    const auto groups = Zelq::Audio::AudioControllerBase::GetGroups();
    ASSERT_FALSE(groups.empty());
    // Puts the groups in the opposite state, so the true found at the end can only come from the
    // slider.
    for (auto* g : groups) g->HandleTimeScale(false);
    struct Case {
        float slider, scale;
    } cases[] = {{5, 2.5f}, {0, 0}, {6, 3}, {1, 0.5f}};
    // All four values go through one helper, so 5 is its first change and the others are later
    // ones. The 0 in the middle stops time, and the slider must still be able to start it again.
    for (auto c : cases) {
        helper->OnSliderChanged(c.slider);
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), c.scale) << c.slider;
    }
    for (auto* g : groups) EXPECT_TRUE(g->HandleTimeScale());
    EXPECT_FALSE(helper->firstChange);
}

TEST_F(Overlay, TheFiguresLineNamesTheSceneTheAdsShownAndColoursASlowFrameRate) {
    // Three calls, of which two make an ad visible, so the count is 2. Hiding the ad adds nothing.
    Zelq::ADS::Core::AdsInterop::SetFullscreenAdVisible(true);
    Zelq::ADS::Core::AdsInterop::SetFullscreenAdVisible(false);
    Zelq::ADS::Core::AdsInterop::SetFullscreenAdVisible(true);
    EXPECT_EQ(helper->interShownCount, 2) << "each time an ad becomes visible";
    // The cases sit on the colour limits: 49 is still orange and 50 has no tag, while red ends
    // somewhere above 10 and no later than 15.
    struct Case {
        int fps;
        const char* tail;
    } cases[] = {{10, "<color=red> FPS: 10</color>"},
                 {15, "<color=orange> FPS: 15</color>"},
                 {49, "<color=orange> FPS: 49</color>"},
                 {50, " FPS: 50"}};
    for (auto c : cases) {
        // Written straight into the field with no frame stepped before the line is built, so no
        // measured rate replaces it.
        helper->lastFPS = c.fps;
        const std::string info = helper->BuildSystemInfo();
        // The seconds and the clock time are not fixed, so the line is checked by its start, a
        // middle piece and its end.
        EXPECT_TRUE(info.starts_with("Scene: <b>Maze</b> : ")) << info;
        EXPECT_NE(info.find(" sec\nInter count 2\nTime: "), std::string::npos) << info;
        EXPECT_TRUE(info.ends_with(c.tail)) << info;
    }
}

TEST_F(Overlay, TheButtonFollowsAPressThatStartedOnIt) {
    const Engine::Rect start = helper->mainBtnRect;
    // Pointer positions are from the lower left of the 900-pixel-high screen.
    const Engine::Vector2 on{start.center().x, 900 - start.center().y};
    Engine::Input::QueuePointerDown(0, on);
    StepFrames(1);
    EXPECT_TRUE(helper->drag);
    // Pointer heights grow upwards and the button's rectangle grows downwards, so -100 here must
    // become +100 in mainBtnRect.y.
    Engine::Input::QueuePointerMove(0, on + Engine::Vector2{300, -100});
    StepFrames(1);
    EXPECT_FLOAT_EQ(helper->mainBtnRect.x, start.x + 300);
    EXPECT_FLOAT_EQ(helper->mainBtnRect.y, start.y + 100) << "down the screen";
    Engine::Input::QueuePointerUp(0, on + Engine::Vector2{300, -100});
    StepFrames(1);
    EXPECT_FALSE(helper->drag);

    // A press elsewhere moves nothing.
    const Engine::Rect placed = helper->mainBtnRect;
    // A full drag of 100 pixels left and up, begun away from the button. It would show in the
    // rectangle if the helper followed a pointer without checking where the press began.
    Engine::Input::QueuePointerDown(0, {1500, 100});
    StepFrames(1);
    Engine::Input::QueuePointerMove(0, {1400, 200});
    StepFrames(1);
    EXPECT_EQ(helper->mainBtnRect, placed);
}

TEST_F(Overlay, TheMenusToggleAddsOneOverlayAndRemovesIt) {
    // The fixture's own overlay has to go first, otherwise the toggle would find one in place and
    // the test would not see it create its own.
    Engine::DestroyImmediate(helper->gameObject());
    ASSERT_EQ(TestHelper::Current(), nullptr);
    Zelq::HiddenWindow::ToggleTestHelper(true);
    auto* first = TestHelper::Current();
    ASSERT_NE(first, nullptr);
    Zelq::HiddenWindow::ToggleTestHelper(true);
    EXPECT_EQ(TestHelper::Current(), first) << "one overlay";
    // Loading a scene again clears away the objects of the old one, so the same pointer afterwards
    // shows that the overlay outlives its scene.
    Engine::SceneManager::LoadSceneImmediate("Maze");
    StepFrames(1);
    EXPECT_EQ(TestHelper::Current(), first) << "it stays across scenes";
    Zelq::HiddenWindow::ToggleTestHelper(false);
    // Gives the removal a frame to take effect before the overlay is looked for.
    StepFrames(1);
    EXPECT_EQ(TestHelper::Current(), nullptr);
    EXPECT_FALSE(Engine::GameObject::Find("TestHelper")) << "its overlay went with it";
}

}  // namespace
