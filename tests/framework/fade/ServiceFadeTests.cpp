/*
 * Checks the screen fade, which covers the screen by alpha or by a filling wipe image and tells
 * receivers and a callback when it does so. Each test registers a template from which the cover is
 * built on first need, starts fades and steps frames. Receivers and callbacks write into one log,
 * so the order between them can be compared. Dark is told when a fade starts and visible when it
 * ends, with the callback last. A new fade first finishes the running one, and the cover object is
 * switched off once the screen is clear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/fade/ServiceFade.h"
#include "framework/services/ServiceContainer.h"
#include "support/EngineTest.h"

using Zelq::ServiceFade;

namespace {
// The expected step sizes and frame counts below are worked out for 60 frames per second.
constexpr float FRAME = 1.0f / 60.0f;

// Writes its name and the event into a log owned by the test. The log pointer has to be set before
// the receiver is told anything, since it is used without a check.
struct Receiver : Zelq::IFadeCallbackReceiver {
    std::vector<std::string>* log = nullptr;
    std::string name = "r";
    // Optional hook run after the dark entry is written, so a receiver that throws or changes the
    // list still shows up in the log.
    std::function<void()> onDark;
    void OnScreenBeganToGetDark() override {
        log->push_back(name + ":dark");
        if (onDark) onDark();
    }
    void OnScreenBecameFullyVisible() override { log->push_back(name + ":visible"); }
};
// A type of its own, so lookup and removal by type can be told apart from the fixture's plain
// Receiver.
struct OtherReceiver : Receiver {};

// The shape the fade expects: a root with a canvas group and a coloured layer, a first child with
// the wipe image, and a second child standing for the rest of the loading interface.
void RegisterFadeTemplate() {
    Engine::Resources::RegisterTemplate(ServiceFade::PREFAB_PATH, [](Engine::Transform* parent) {
        auto* root = Engine::GameObject::CreateUI("FadeScreen", parent);
        // Starts transparent, so a first fade to 1 has the whole way to go.
        root->AddComponent<Engine::UI::CanvasGroup>()->SetAlpha(0);
        root->AddComponent<Engine::UI::Image>()->SetColor({0.2f, 0.3f, 0.4f, 1});
        // Has to be created before the spinner: the wipe image is taken from the first child, and
        // the tests reach the spinner as children[1].
        auto* wipe = Engine::GameObject::CreateUI("FillAmount", root->transform());
        wipe->AddComponent<Engine::UI::Image>()->type = Engine::UI::Image::Type::Filled;
        Engine::GameObject::CreateUI("Spinner", root->transform());
        // Added last, when the group, the images and the children it works with are already in
        // place.
        root->AddComponent<ServiceFade>();
        return root;
    });
}
}  // namespace

class Fade : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFadeTemplate();
        receiver.log = &log;
        ServiceFade::AddReceiver(&receiver);
        StepFrames(1);  // a frame time for the first step
    }
    // These readers use Instance() without a null check, and Instance() does not build the cover.
    // A fade or SetAlpha has to come first.
    static float Alpha() { return ServiceFade::Instance()->fade_group->alpha(); }
    static float Fill() { return ServiceFade::Instance()->imageFillAmount->fillAmount(); }
    static bool Covered() { return ServiceFade::Instance()->gameObject()->activeSelf(); }
    // Makes a callback that writes into the same log as the receivers. The text is captured by
    // copy because the callback may run many frames later.
    Engine::Action Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }

    std::vector<std::string> log;
    Receiver receiver;
};

TEST_F(Fade, InstanceIsMadeFirstUnderTheServiceCanvasAndHidden) {
    Engine::Resources::RegisterTemplate("Other", [](Engine::Transform* p) { return Engine::GameObject::CreateUI("panel", p); });
    Zelq::ServiceContainer::InstantiateUI("Other");
    // The first SetAlpha builds the cover. It must become child 0 even though another panel was
    // put on the canvas before it.
    ServiceFade::SetAlpha(0);
    ASSERT_NE(ServiceFade::Instance(), nullptr);
    EXPECT_EQ(Zelq::ServiceContainer::canvas()->GetChild(0), ServiceFade::Instance()->transform());
    EXPECT_FALSE(Covered());
    EXPECT_EQ(ServiceFade::Instance()->children.size(), 2u);
    EXPECT_EQ(ServiceFade::Instance()->default_color, (Engine::Color{0.2f, 0.3f, 0.4f, 1}));
}

TEST_F(Fade, AlphaFadeStepsOnRealTimeAndCallsBackOneStepAfterTheTarget) {
    Engine::Time::SetTimeScale(0);  // fades run during a pause too
    // One alpha unit in 0.5 s is 2 units per second, or 1/30 per frame. The step inside the call
    // leaves 29 of the 30 steps for the loop below.
    auto handle = ServiceFade::FadeScreen(1, 0.5f, Note("done"));
    EXPECT_TRUE(handle);
    EXPECT_EQ(log, (std::vector<std::string>{"r:dark"})) << "told inside the call, target above 0.9";
    EXPECT_TRUE(Covered());
    EXPECT_NEAR(Alpha(), 1.0f / 30.0f, 1e-5f) << "the first step runs inside the call";

    int frames = 0;
    float previous = Alpha();
    while (Alpha() < 1.0f && frames < 100) {
        StepFrames(1, FRAME);
        ++frames;
        // The last step is cut to what is left, so alpha stops at the target and does not
        // overshoot.
        EXPECT_NEAR(Alpha() - previous, std::min(1.0f / 30.0f, 1.0f - previous), 1e-4f) << "frame " << frames;
        previous = Alpha();
    }
    EXPECT_EQ(frames, 29) << "2 alpha units per second at 60 frames per second";
    EXPECT_EQ(log.size(), 1u) << "the callback waits for the next step";
    EXPECT_TRUE(ServiceFade::IsFading());
    StepFrames(1, FRAME);
    EXPECT_EQ(log, (std::vector<std::string>{"r:dark", "done"}));
    EXPECT_FALSE(ServiceFade::IsFading());

    log.clear();
    ServiceFade::FadeScreen(0, 0.25f, Note("open"));
    // Opening differs from closing: receivers hear nothing at the start and get visible at the
    // end, just before the callback.
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(StepUntil([&] { return !log.empty(); }, 100, FRAME));
    EXPECT_EQ(log, (std::vector<std::string>{"r:visible", "open"}));
    EXPECT_FALSE(Covered()) << "a fade that ends below 0.01 hides the cover";
}

TEST_F(Fade, FadeToTheCurrentAlphaEndsInsideTheCall) {
    ServiceFade::SetAlpha(0);
    auto handle = ServiceFade::FadeScreen(0, 1.0f, Note("done"));
    // A handle that reads false means nothing is left running; receivers and callback have been
    // served before the call returns.
    EXPECT_FALSE(handle);
    EXPECT_EQ(log, (std::vector<std::string>{"r:visible", "done"}));
}

TEST_F(Fade, ZeroDurationFadesActAtOnce) {
    ServiceFade::FadeScreen(1, 0, Note("closed"));
    EXPECT_EQ(log, (std::vector<std::string>{"r:dark", "closed"}));
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Covered());
    log.clear();
    ServiceFade::FadeScreen(0, 0, Note("opened"));
    EXPECT_EQ(log, (std::vector<std::string>{"r:visible", "opened"}));
    EXPECT_FALSE(Covered());
}

// The border itself is excluded: 0.95 covers the screen and tells receivers, exactly 0.9 does
// neither.
TEST_F(Fade, OnlyTargetsAboveNineTenthsCoverAndTell) {
    struct Case {
        float target;
        bool covers;
    };
    for (Case c : {Case{0.95f, true}, Case{0.9f, false}}) {
        // Brings the cover back to hidden, so a row cannot pass on what the row before it left
        // behind.
        ServiceFade::FadeScreen(0, 0, {});
        log.clear();
        ServiceFade::FadeScreen(c.target, 0, {});
        EXPECT_EQ(Covered(), c.covers) << c.target;
        EXPECT_EQ(log.empty(), !c.covers) << c.target;
    }
}

TEST_F(Fade, NewFadeFinishesTheRunningOneFirstWithOneWarning) {
    ServiceFade::FadeScreen(1, 1.0f, Note("first"));
    // With the step inside the call, six steps of 1/60 have run, so the first fade is at about 0.1
    // and far from done.
    StepFrames(5, FRAME);
    float reached = Alpha();
    log.clear();
    ServiceFade::FadeScreen(1, 1.0f, Note("second"));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "first") << "the interrupted callback runs before the new receivers hear anything";
    EXPECT_EQ(log[1], "r:dark");
    EXPECT_TRUE(Logs().Contains("ServieFade ► The current dimming operation is interrupted to start a new one."));
    EXPECT_GE(Alpha(), reached) << "the new fade starts where the old one stopped";
    EXPECT_TRUE(StepUntil([&] { return log.back() == "second"; }, 200, FRAME));
    // Counts over the whole log, because the interrupted callback must not run again when the
    // second fade ends.
    int firsts = 0;
    for (auto& l : log) firsts += l == "first";
    EXPECT_EQ(firsts, 1);
}

// The exception of the interrupted callback is caught and logged inside the second call; otherwise
// it would reach the caller and the new fade would not start.
TEST_F(Fade, FailingInterruptedCallbackIsLoggedAndTheNewFadeGoesOn) {
    ServiceFade::FadeScreen(1, 1.0f, [] { throw std::runtime_error("late"); });
    ServiceFade::FadeScreen(1, 0, Note("second"));
    EXPECT_TRUE(Logs().Contains("Service Fade Callback runtime_error - late"));
    EXPECT_EQ(log.back(), "second");
}

TEST_F(Fade, TransparentBlackKeepsTheTemplateColourAndOpaqueBlackIsUsed) {
    // An all-zero colour counts as no colour given. Black has to be passed with alpha 1 to be
    // taken as a colour.
    ServiceFade::FadeScreen(1, 0, {}, {0, 0, 0, 0});
    EXPECT_EQ(ServiceFade::Instance()->background->color(), (Engine::Color{0.2f, 0.3f, 0.4f, 1}));
    ServiceFade::FadeScreen(1, 0, {}, {0, 0, 0, 1});
    EXPECT_EQ(ServiceFade::Instance()->background->color(), (Engine::Color{0, 0, 0, 1}));
}

TEST_F(Fade, WipeMovesAtMostTwoHundredthsPerFrameThenHolds) {
    // The wanted speed would be 1/30 per frame, but a wipe is capped at 0.02. That takes 50 steps,
    // one inside the call and about 49 in the loop, instead of 30.
    auto handle = ServiceFade::FadeScreenFillAmount(1, 0.5f, Note("wiped"), true);
    EXPECT_TRUE(handle);
    EXPECT_EQ(log, (std::vector<std::string>{"r:dark"}));
    EXPECT_FALSE(ServiceFade::Instance()->fade_group->enabled()) << "the alpha layer takes no part";
    EXPECT_NEAR(Fill(), 0.02f, 1e-5f) << "from an empty image, capped per frame";
    auto* spinner = ServiceFade::Instance()->children[1].Get();
    // Switched off by hand, so that its return shows the moment at which the fade turns the
    // loading interface on.
    spinner->SetActive(false);

    int fillFrames = 0;
    while (Fill() < 1.0f && fillFrames < 100) {
        StepFrames(1, FRAME);
        ++fillFrames;
    }
    EXPECT_NEAR(fillFrames, 49, 1) << "about 0.83 s to fill";
    EXPECT_FALSE(spinner->activeSelf());
    int holdFrames = 0;
    // The log holds just the dark entry until the callback adds the second. A quarter second is 15
    // frames, and the tolerance of one allows for rounding and the closing step.
    while (log.size() == 1 && holdFrames < 100) {
        StepFrames(1, FRAME);
        ++holdFrames;
    }
    EXPECT_TRUE(spinner->activeSelf()) << "the loading interface shows once a wipe to 1 has filled";
    EXPECT_NEAR(holdFrames, 16, 1) << "then a quarter second held at the target";
    EXPECT_EQ(log.back(), "wiped");
}

TEST_F(Fade, WipeToOneHalfNeverShowsTheLoadingInterface) {
    // The comma runs SetAlpha first, which builds the cover; without it Instance() would still be
    // null here.
    auto* spinner = (ServiceFade::SetAlpha(0), ServiceFade::Instance()->children[1].Get());
    spinner->SetActive(false);
    ServiceFade::FadeScreenFillAmount(0.5f, 0.2f, Note("half"), true);
    EXPECT_TRUE(StepUntil([&] { return !log.empty() && log.back() == "half"; }, 200, FRAME));
    EXPECT_FALSE(spinner->activeSelf());
    EXPECT_TRUE(log.size() == 1) << "a target of one half tells no receiver";

    ServiceFade::FadeScreenFillAmount(0, 0.2f, Note("gone"), false);
    EXPECT_TRUE(StepUntil([&] { return log.back() == "gone"; }, 200, FRAME));
    EXPECT_FALSE(Covered());
    // The callback is the last entry, so the one before it shows that receivers hear visible
    // first.
    EXPECT_EQ(log[log.size() - 2], "r:visible");
}

TEST_F(Fade, WithoutTemplateReceiversAndCallbackRunAtOnce) {
    // Works because nothing has built the cover yet: adding a receiver in SetUp does not create
    // it.
    Engine::Resources::ClearTemplates();
    struct Case {
        float target;
        std::vector<std::string> expected;
    };
    // The game must go on without a cover, so both kinds of fade skip the animation. Target 1
    // tells dark, 0.05 still tells visible, and 0.5 tells no receiver but runs the callback.
    for (const Case& c : {Case{1, {"r:dark", "cb"}}, Case{0.05f, {"r:visible", "cb"}}, Case{0.5f, {"cb"}}}) {
        log.clear();
        EXPECT_FALSE(ServiceFade::FadeScreen(c.target, 1.0f, Note("cb")));
        EXPECT_EQ(log, c.expected) << c.target;
        log.clear();
        EXPECT_FALSE(ServiceFade::FadeScreenFillAmount(c.target, 1.0f, Note("cb"), true));
        EXPECT_EQ(log, c.expected) << c.target;
    }
    EXPECT_EQ(ServiceFade::Instance(), nullptr);
    EXPECT_TRUE(Logs().Contains("Zelq.ServiceFade: Prefab not found to path FadeScreen"));
}

TEST_F(Fade, ReceiversAreKeptOnceAndMayLeaveWhileTold) {
    Receiver second, third;
    second.log = third.log = &log;
    second.name = "second";
    third.name = "third";
    ServiceFade::AddReceiver(&receiver);  // already there
    ServiceFade::AddReceiver(&second);
    ServiceFade::AddReceiver(&third);
    // The first receiver removes the second before its turn: the second is skipped.
    receiver.onDark = [&] { ServiceFade::RemoveReceiver(&second); };
    ServiceFade::FadeScreen(1, 0, {});
    EXPECT_EQ(log, (std::vector<std::string>{"r:dark", "third:dark"}));
    // The fixture's receiver and third are left: the repeated add made no second entry and second
    // has removed itself from the count.
    EXPECT_EQ(ServiceFade::Receivers().size(), 2u);
}

TEST_F(Fade, FailingReceiverIsLoggedAndTheOthersStillHear) {
    Receiver bad, good;
    bad.log = good.log = &log;
    bad.name = "bad";
    good.name = "good";
    // The hook throws after the entry is written, so bad:dark is in the log and the next receiver
    // still gets its turn.
    bad.onDark = [] { throw std::runtime_error("receiver broke"); };
    ServiceFade::AddReceiver(&bad);
    ServiceFade::AddReceiver(&good);
    ServiceFade::FadeScreen(1, 0, {});
    EXPECT_EQ(log, (std::vector<std::string>{"r:dark", "bad:dark", "good:dark"}));
    EXPECT_TRUE(Logs().Contains("ServiceFade runtime_error - receiver broke"));
}

TEST_F(Fade, DestroyedReceiversDropOutAndLookupsByType) {
    auto gone = std::make_unique<OtherReceiver>();
    gone->log = &log;
    ServiceFade::AddReceiver(gone.get());
    EXPECT_EQ(ServiceFade::FindReceiver<OtherReceiver>(), gone.get());
    // Destroying a receiver takes it off the list, so the fade below does not call a dead object.
    // The receivers local to these tests rely on this too.
    gone.reset();
    ServiceFade::FadeScreen(1, 0, {});
    EXPECT_EQ(log, (std::vector<std::string>{"r:dark"}));
    EXPECT_EQ(ServiceFade::FindReceiver<OtherReceiver>(), nullptr);

    OtherReceiver a, b;
    ServiceFade::AddReceiver(&a);
    ServiceFade::AddReceiver(&b);
    // One call removes both objects of the type and leaves the fixture's receiver, which is of the
    // base type.
    ServiceFade::RemoveReceiver<OtherReceiver>();
    EXPECT_EQ(ServiceFade::Receivers(), (std::vector<Zelq::IFadeCallbackReceiver*>{&receiver}));
}

TEST_F(Fade, LoadingInterfaceSwitchesNeverMakeTheCover) {
    // Switching the loading interface before there is a cover does nothing, so it is harmless to
    // call early and does not build one.
    ServiceFade::ShowLoadingUI();
    EXPECT_EQ(ServiceFade::Instance(), nullptr);
    ServiceFade::SetAlpha(0.5f);
    ServiceFade::HideLoadingUI();
    for (auto& child : ServiceFade::Instance()->children) EXPECT_FALSE(child->activeSelf());
    ServiceFade::ShowLoadingUI();
    for (auto& child : ServiceFade::Instance()->children) EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Alpha(), 0.5f);
    EXPECT_TRUE(log.empty()) << "SetAlpha tells nobody";
}

TEST_F(Fade, FailingCallbackAtTheNormalEndIsReportedByTheTaskHostAndLeavesNoJob) {
    ServiceFade::FadeScreen(1, 0.1f, [] { throw std::runtime_error("at the end"); });
    // The job is cleared even though its callback throws. If it stayed, IsFading would remain true
    // and the next fade would treat it as a running one.
    EXPECT_TRUE(StepUntil([] { return !ServiceFade::IsFading(); }, 100, FRAME));
    EXPECT_TRUE(Logs().Contains("at the end"));
    ServiceFade::FadeScreen(0, 0.1f, Note("next"));
    EXPECT_FALSE(Logs().Contains("interrupted")) << "the failed job was cleared before its callback";
    EXPECT_TRUE(StepUntil([&] { return !log.empty() && log.back() == "next"; }, 100, FRAME));
}
