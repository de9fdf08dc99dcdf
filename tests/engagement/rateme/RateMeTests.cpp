// The rate-me dialog: its limits, states and answers, and the offer that brings it between two
// games in real scene switches.
#include <gtest/gtest.h>

#include "../EngagementTestKit.h"
#include "engagement/gate/ParentalCheck.h"
#include "engagement/rateme/RateMeModule.h"
#include "engagement/rateme/RateMeOffer.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/CallRecord.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"

namespace {
using Engine::Platform::AppReviewStandIn;
using RateMePlugin::RateMeModule;
using RateMePlugin::RateMeOffer;
using State = RateMeModule::DialogState;
using Zelq::SceneManagement::SceneLoaderBase;

// Ten frames make a second, so the frame counts below read as tenths: 9 is 0.9 s and 660 is 66 s.
constexpr float FRAME = 0.1f;

class RateMe : public EngagementTest::ServicesTest {
protected:
    // Adds 1 for each record that has a "method" key. Other lines in the record add 0.
    static int ReviewLaunches() {
        int n = 0;
        for (auto& line : Engine::Services::ReadJsonLines(AppReviewStandIn::RECORD_FILE)) n += line.contains("method");
        return n;
    }
    int closes = 0;
    bool lastAnswer = false;
    // Call it before the dialog can close, because closes that happened earlier are not reported.
    // The handler keeps the count and the last answer in the fixture.
    void ListenToClose() {
        RateMeModule::OnCloseDialogue() += Engine::Delegate<bool>([this](bool positive) {
            ++closes;
            lastAnswer = positive;
        });
    }
};

// The three stored counts and whether the dialog may still appear with them.
struct LimitCase {
    int positive, negative, closed;
    bool valid;
};

class RateMeLimits : public RateMe, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(RateMeLimits, TheStoredCountersDecideWhetherTheDialogMayStillAppear) {
    const auto c = GetParam();
    // The counts go straight into the preferences, as earlier sessions would have left them,
    // before the module is asked.
    Engine::PlayerPrefs::SetInt(RateMeModule::prefPositiveCountKey, c.positive);
    Engine::PlayerPrefs::SetInt(RateMeModule::prefNegativeCountKey, c.negative);
    Engine::PlayerPrefs::SetInt(RateMeModule::prefCloseCountKey, c.closed);
    EXPECT_EQ(RateMeModule::IsValidEvaluation(), c.valid);
    EXPECT_EQ(RateMeModule::CanShow(1.0f), c.valid);
    RateMeOffer offer;
    EXPECT_FALSE(offer.CanBeShown("Maze") && !c.valid);
    if (!c.valid) {
        EXPECT_FALSE(offer.CanBeShown("Maze"));
        EXPECT_TRUE(Logs().Contains(RateMePlugin::RataMeBaseOffer::LIMIT_WARNING));
        // The offer has refused twice by now, and the counter must still be 0. Otherwise refused
        // exits would add up towards the next dialog.
        EXPECT_EQ(offer.rate_us_counter, 0) << "a refused exit is not counted";
    }
}

// The limits are one satisfied rating, two unsatisfied ones or three closes, and reaching one of
// them is enough. {0, 1, 2} is the highest mix still allowed, and one more close, {0, 1, 3}, ends
// it.
INSTANTIATE_TEST_SUITE_P(Counters, RateMeLimits,
                         ::testing::Values(LimitCase{0, 0, 0, true}, LimitCase{0, 1, 2, true}, LimitCase{1, 0, 0, false},
                                           LimitCase{0, 2, 0, false}, LimitCase{0, 0, 3, false}, LimitCase{0, 1, 3, false}));

TEST_F(RateMe, AHiddenDialogWaitsItsOwnPauseBeforeItMayOpenAgain) {
    // The arguments are show or hide, whether to ignore the pause, and whether to use the scene
    // form and not the canvas.
    EXPECT_FALSE(RateMeModule::ShowDialogue(true, false, true)) << "the pause ends after the game's first moment";
    StepFrames(1, FRAME);
    EXPECT_TRUE(RateMeModule::ShowDialogue(true, false, true));
    EXPECT_EQ(RateMeModule::dialogState(), State::ShowWithScene);
    EXPECT_TRUE(RateMeModule::IsVisible());
    // Lets a second pass, so the time of hiding differs from the time of showing.
    StepFrames(10, FRAME);
    const float hiddenAt = Engine::Time::time();
    EXPECT_FALSE(RateMeModule::ShowDialogue(false, false, true));
    EXPECT_EQ(RateMeModule::dialogState(), State::Hide);
    // lastDialogTime holds the end of the pause and not the moment of hiding: a dialog hidden at
    // 1.1 s gives 61.1.
    EXPECT_FLOAT_EQ(RateMeModule::lastDialogTime(), hiddenAt + 60.0f);
    EXPECT_FALSE(RateMeModule::ShowDialogue(true, false, true)) << "inside the pause";
    EXPECT_TRUE(RateMeModule::ShowDialogue(true, true, true)) << "the pause may be ignored";

    RateMeModule::ShowDialogue(false, false, true);
    const float second = RateMeModule::lastDialogTime();
    RateMeModule::ShowDialogue(false, false, true);
    EXPECT_FLOAT_EQ(RateMeModule::lastDialogTime(), second) << "hiding a hidden dialog starts no pause";
}

TEST_F(RateMe, TheCanvasFormNeedsItsTemplateAndOffThePhoneNothingShows) {
    // The pause is ignored here, so the missing template is what refuses the dialog.
    EXPECT_FALSE(RateMeModule::ShowDialogue(true, true, false)) << "no canvas template in this test";
    EXPECT_TRUE(Logs().Contains("RateMeCanvas not found"));
    EXPECT_EQ(RateMeModule::dialogState(), State::Hide);

    // Away from the phone the module refuses even the scene form, which needs no template, and the
    // offer reports itself empty so that the loader has nothing to show.
    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(RateMeModule::ShowDialogue(true, true, true));
    EXPECT_TRUE(RateMeOffer().IsEmpty());
}

TEST_F(RateMe, WithoutTheInternetTheDialogNeverShows) {
    Zelq::SceneManagement::LoaderHooks::Get().isInternetReachable = [] { return false; };
    EXPECT_FALSE(RateMeModule::CanShow(100.0f));
    RateMeOffer offer;
    EXPECT_FALSE(offer.CanBeShown("Maze"));
    // Asked twice on purpose. An offer comes at every second exit, so the first refusal would
    // happen with a connection too, and it is the second that shows the effect.
    EXPECT_FALSE(offer.CanBeShown("Maze"));
}

TEST_F(RateMe, ASatisfiedStarRatesByItselfAfterOneSecondOfRealTime) {
    // Registered before the star is pressed, since the rating and the close follow without another
    // call from the test.
    ListenToClose();
    RateMeModule::ShowDialogue(true, true, true);
    RateMeModule::OnRateStarClicked(true, 0.0f);
    Engine::Time::SetTimeScale(0.0f);  // real time, not game time
    // 0.9 s: the rating is still pending. The two frames below bring it to 1.1 s, past the limit
    // on either side of rounding.
    StepFrames(9, FRAME);
    EXPECT_EQ(RateMeModule::countOfPositiveReview(), 0);
    EXPECT_TRUE(RateMeModule::HasPendingAutoRate());
    StepFrames(2, FRAME);
    EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(RateMeModule::prefPositiveCountKey), 1);
    EXPECT_EQ(ReviewLaunches(), 1);
    // The rating is counted at once, but the close is announced only when the review flow has
    // ended, so the test has to wait for it.
    ASSERT_TRUE(StepWhileWaiting([this] { return closes == 1; }));
    EXPECT_TRUE(lastAnswer);
    EXPECT_EQ(RateMeModule::dialogState(), State::Hide);
    // One satisfied rating uses up the limit, so the dialog will not be offered again.
    EXPECT_FALSE(RateMeModule::IsValidEvaluation());
}

TEST_F(RateMe, AnUnsatisfiedStarWithinTheSecondCancelsTheAutomaticRating) {
    ListenToClose();
    RateMeModule::ShowDialogue(true, true, true);
    RateMeModule::OnRateStarClicked(true, 0.0f);
    // Half a second, so the second star falls inside the waiting time of the first.
    StepFrames(5, FRAME);
    RateMeModule::OnRateStarClicked(false, 0.0f);
    // Two more seconds, well past the moment the first star would have rated.
    StepFrames(20, FRAME);
    EXPECT_EQ(RateMeModule::countOfPositiveReview(), 0);
    EXPECT_EQ(closes, 0) << "the dialog waits for the rate button";
    // An unsatisfied answer closes the dialog inside this call, with no review flow to wait for,
    // so the counts are checked without stepping.
    RateMeModule::OnRateButtonClicked();
    EXPECT_EQ(RateMeModule::countOfNegativeReview(), 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(lastAnswer);
    EXPECT_EQ(ReviewLaunches(), 0);
}

TEST_F(RateMe, ClosingAfterASatisfiedStarCountsARatingAndClosingWithoutOneCountsAClose) {
    RateMeModule::ShowDialogue(true, true, true);
    RateMeModule::OnDialogClosed();
    EXPECT_EQ(RateMeModule::countOfCloseDialog(), 1);
    EXPECT_EQ(ReviewLaunches(), 0);

    // The close just above started the pause, so the dialog can open again only because the pause
    // is ignored.
    RateMeModule::ShowDialogue(true, true, true);
    RateMeModule::OnRateStarClicked(true, 0.0f);
    RateMeModule::OnDialogClosed();
    // Still 1 from the first half: a close after a satisfied star goes to the rating count
    // instead.
    EXPECT_EQ(RateMeModule::countOfCloseDialog(), 1);
    EXPECT_EQ(RateMeModule::countOfPositiveReview(), 1);
    // The pending rating must be dropped here, or it would fire a second later and count the same
    // answer twice.
    EXPECT_FALSE(RateMeModule::HasPendingAutoRate());
    EXPECT_EQ(ReviewLaunches(), 1);
    StepFrames(2);
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount() > 0, true) << "the counters are saved";
}

TEST_F(RateMe, AFailedReviewOpensTheStorePageOnlyAfterTheParentalCheck) {
    AppReviewStandIn::Settings().outcome = AppReviewStandIn::Outcome::Fail;
    bool pass = false;
    int asked = 0;
    // The gate answers at once with the value pass has at that moment, and counts how often it was
    // asked.
    Zelq::Services::ParentalCheck::SetGate([&](Engine::Action passed, Engine::Action refused) {
        ++asked;
        (pass ? passed : refused)();
    });
    // The refusal comes first, so the list of opened pages is still empty when the second round
    // begins, and one page at the end belongs to the passed check.
    for (bool grownUp : {false, true}) {
        pass = grownUp;
        RateMeModule::ShowDialogue(true, true, true);
        RateMeModule::SetPositive(true);
        RateMeModule::OnRateButtonClicked();
        EXPECT_TRUE(opened.empty()) << "the flow itself opens no store page";
        // The count runs over both rounds: 1 after the refusal, 2 after the pass. The check is
        // asked only when the failed review has come back, hence the wait.
        ASSERT_TRUE(StepWhileWaiting([&] { return asked == (grownUp ? 2 : 1); }));
        // Leaves time for a page to open, so that the empty list after a refusal means something.
        StepFrames(2);
        EXPECT_EQ(opened.size(), grownUp ? 1u : 0u);
    }
}

// ---- The offer in real scene switches --------------------------------------------------------

class RateMeSwitches : public RateMe {
protected:
    // MainMenu is the home and the starting point, while Maze and Puzzle serve as games. The offer
    // is registered as a factory under its class name, and the loader makes it from there. Without
    // that registration the switches would go straight to their targets.
    void SetUp() override {
        RateMe::SetUp();
        for (const char* name : {"InitScene", "MainMenu", "Maze", "Puzzle", "RateMeScene"})
            Engine::SceneManager::Register(name, [name] { Engine::GameObject::Create(std::string("in ") + name); });
        Engine::SceneManager::LoadSceneImmediate("MainMenu");
        Zelq::ZelqSettings::Set(Zelq::ZelqSettingsData{});
        SceneLoaderBase::RegisterOfferClass(RateMeOffer::CLASS_NAME, [] { return std::make_shared<RateMeOffer>(); });
    }
    std::string Active() { return Engine::SceneManager::GetActiveScene().name(); }
    // Switches to `target` and returns the scene the switch ends in.
    std::string SwitchTo(const std::string& target) {
        SceneLoaderBase::SwitchToScene(target, 0.2f);
        // A switch that brings the dialog also ends its loading, in RateMeScene, so the name
        // returned may differ from the target.
        StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 100, FRAME);
        StepFrames(2, FRAME);
        return Active();
    }
};

TEST_F(RateMeSwitches, EverySecondExitFromAGameBringsTheDialogAndItsCloseGoesOnToTheTarget) {
    // Leaving the home does not count as an exit from a game, so the counter is still 0 after
    // this.
    EXPECT_EQ(SwitchTo("Maze"), "Maze") << "the home is not a game";
    EXPECT_EQ(SwitchTo("Puzzle"), "Puzzle") << "the first eligible exit";
    EXPECT_EQ(SwitchTo("Maze"), "RateMeScene") << "the second";
    EXPECT_EQ(RateMeModule::dialogState(), State::ShowWithScene);

    // The close lets the interrupted switch go on. That is a second load, so it has to be waited
    // for as well.
    RateMeModule::OnDialogClosed();
    StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 100, FRAME);
    StepFrames(2, FRAME);
    EXPECT_EQ(Active(), "Maze") << "the switch goes on to its real target";
    EXPECT_EQ(RateMeModule::countOfCloseDialog(), 1);

    // Within 65 s of the completed show nothing comes, then every second exit again.
    EXPECT_EQ(SwitchTo("Puzzle"), "Puzzle");
    EXPECT_EQ(SwitchTo("Maze"), "Maze") << "inside the offer's interval";
    // 66 s, which is past the offer's 65 s interval and also past the dialog's own 60 s pause.
    StepFrames(660, FRAME);
    // Because the counter was kept through the interval, the next exit brings the dialog at once
    // instead of starting again at one.
    EXPECT_EQ(SwitchTo("Puzzle"), "RateMeScene") << "the counter stood at two";
    RateMeModule::OnDialogClosed();
    StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 100, FRAME);
    // The interval is waited out again, so that the counter alone decides the next two exits.
    StepFrames(660, FRAME);
    EXPECT_EQ(SwitchTo("Maze"), "Maze") << "the first exit after a shown dialog";
    EXPECT_EQ(SwitchTo("Puzzle"), "RateMeScene") << "a shown dialog started the count again";
    // The third close, after those for the first and second dialogs, and with it the limit is
    // reached.
    RateMeModule::OnDialogClosed();
    StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 100, FRAME);
    StepFrames(660, FRAME);
    EXPECT_EQ(SwitchTo("Maze"), "Maze");
    // By the counter this second exit would bring the dialog, so its absence comes from the limit.
    EXPECT_EQ(SwitchTo("Puzzle"), "Puzzle") << "three closes end the dialog";
    EXPECT_TRUE(Logs().Contains(RateMePlugin::RataMeBaseOffer::LIMIT_WARNING));
}

TEST_F(RateMe, TheHiddenMenuLineNamesTheScenesAndTheInterval) {
    Engine::SceneManager::Register("RateMeScene", [] {});
    std::string info;
    RateMePlugin::RataMeBaseOffer::AddRateMeInfoToHiddenMenu(info);
    // The start of the scene list and the interval at the end are fixed here, so scenes may be
    // added to the end of the list without changing this test.
    EXPECT_TRUE(info.starts_with("Rate Me after: <b>ConnectPoints Drums ")) << info;
    EXPECT_TRUE(info.ends_with("</b>scenes. With interval: <b>65</b> sec\n")) << info;

    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    // The text is written into the string passed in. It is emptied so that the whole line can be
    // compared.
    info.clear();
    RateMePlugin::RataMeBaseOffer::AddRateMeInfoToHiddenMenu(info);
    EXPECT_EQ(info, "Rate Me is <b>disabled!</b>\n");
}

}  // namespace
