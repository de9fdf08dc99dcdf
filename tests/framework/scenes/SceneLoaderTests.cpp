/*
 * Tests the course of a scene switch from SwitchToScene to the idle loader: cover the screen, ask
 * the offers, wait for loadables, load, activate and complete. The fixture registers four scenes,
 * starts in InitScene and records the progress reports; tests step whole frames and compare
 * reports, scene names and logs. The loader keeps its state static, so a second request meets the
 * transition already running. Scripted offers and replaced hooks play the part of ads and fades:
 * an offer may skip, redirect the switch to its own scene or hold the load. The last tests go
 * through the SceneLoader facade and its enum of scenes.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/TransitionHandler.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

using namespace Zelq;
using namespace Zelq::SceneManagement;
namespace SceneManager = Engine::SceneManager;

namespace {

// A recorded offer with a scripted reply.
class ScriptedOffer : public ISceneOffer {
public:
    ScriptedOffer(int priority, bool type, OfferReply reply, std::string scene = {})
        : m_Priority(priority), m_Type(type), m_Reply(reply), m_Scene(std::move(scene)) {}
    bool IsEmpty() override { return false; }
    bool IsValid() override { return valid; }
    int priority() const override { return m_Priority; }
    // Records each question as current->target. With ShownNoAds it redirects the running switch to
    // its own scene; SetTargetScene refuses that outside a switch, so this reply needs a
    // transition to be under way.
    OfferReply TryShow(const std::string& current, const std::string& target) override {
        asked.push_back(current + "->" + target);
        if (m_Reply == OfferReply::ShownNoAds) SceneLoaderBase::SetTargetScene(m_Scene);
        return m_Reply;
    }
    bool CanBeShown(const std::string&, const std::string&) override { return canBeShown; }
    std::set<std::string> ScenesList() override { return {}; }
    std::string OfferScene() override { return m_Scene; }
    bool type() const override { return m_Type; }
    std::vector<std::string> asked;
    bool valid = true;
    bool canBeShown = true;

private:
    int m_Priority;
    bool m_Type;
    OfferReply m_Reply;
    std::string m_Scene;
};

class SceneSwitch : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"InitScene", "MainMenu", "Maze", "RateMeScene"})
            SceneManager::Register(name, [name] { Engine::GameObject::Create(std::string("in ") + name); });
        SceneManager::LoadSceneImmediate("InitScene");
        ZelqSettingsData settings;  // first_scene_name "MainMenu", the record's default
        ZelqSettings::Set(settings);
        m_Progress = SceneLoaderBase::OnLoadProgressChange().Subscribe([this](float p) { progress.push_back(p); });
    }
    // Frames until the loader is idle; returns how many ran.
    int FramesUntilIdle(int max = 200) {
        int n = 0;
        // The cap ends the loop even if the loader is stuck, so a test must check the outcome
        // itself or compare the count with the cap.
        while (SceneLoaderBase::IsLoadingLevel() && n < max) {
            StepFrames(1);
            ++n;
        }
        return n;
    }
    std::vector<float> progress;
    // Declared after progress, so it is destroyed before the vector its listener writes to.
    Engine::Subscription m_Progress;
};

}  // namespace

TEST_F(SceneSwitch, FrameExactCourseWithoutFadeTemplateOffersOrLoadables) {
    auto h = SceneLoaderBase::SwitchToScene("Maze");
    ASSERT_TRUE(h);
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(h->state(), TransitionHandler::loadStateWaitOfPrepare);
    int obscured = 0;
    SceneLoaderBase::OnScreenObscured() += Engine::Action([&] { ++obscured; });

    StepFrames(1);  // N+1: init, cover (no fade template: at once), offers, load routine first part
    EXPECT_EQ(obscured, 1);
    EXPECT_EQ(progress, std::vector<float>{0.01f});
    StepFrames(1);  // N+2: the one-frame pause for loadables ends; the load starts
    EXPECT_EQ(progress.back(), 0.05f);
    StepFrames(1);  // N+3: held at 0.9 by the engine, activated at the end of this frame
    EXPECT_FLOAT_EQ(progress.back(), 0.95f);
    // The new scene is active one frame before the loader goes idle, so an active target does not
    // yet mean that the switch is over.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Maze");
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    StepFrames(1);  // N+4: progress 1 and complete
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "InitScene");
}

TEST_F(SceneSwitch, RefusalsKeepTheRunningTransition) {
    auto first = SceneLoaderBase::SwitchToScene("Maze");
    auto second = SceneLoaderBase::SwitchToScene("MainMenu");
    // A request during a switch returns the running handler and not null, so a caller cannot learn
    // of the refusal by testing for null.
    EXPECT_EQ(first, second);
    EXPECT_TRUE(Logs().Contains("There is still a transition to the scene, so the next transition is impossible!"));
    FramesUntilIdle();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Maze");

    // Empty and None targets are refused even when the loader is idle; they return null and start
    // nothing.
    for (const char* target : {"", "None"}) {
        EXPECT_EQ(SceneLoaderBase::SwitchToScene(target), nullptr);
        EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    }
    EXPECT_TRUE(Logs().Contains("Switch to Null scene is impossible!"));
}

TEST_F(SceneSwitch, UnknownTargetFallsBackToTheFirstScene) {
    SceneLoaderBase::SwitchToScene("Dinner");
    FramesUntilIdle();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), ZelqSettings::settings().first_scene_name);
}

TEST_F(SceneSwitch, MissingFirstSceneUncoversAndLeavesTheLoaderIdle) {
    ZelqSettingsData s;
    s.first_scene_name = "Nowhere";
    ZelqSettings::Set(s);
    SceneLoaderBase::SwitchToScene("Dinner");
    int frames = FramesUntilIdle();
    // Well below the cap of 200, which shows that the loader became idle by itself.
    EXPECT_LT(frames, 10);
    EXPECT_TRUE(Logs().Contains("First scene Nowhere are not found."));
    EXPECT_TRUE(SceneLoaderBase::SwitchToScene("Maze")) << "later switches are still possible";
}

TEST_F(SceneSwitch, HeldActivationWaitsAtNinetyFivePercent) {
    auto h = SceneLoaderBase::SwitchToScene("Maze")->AllowSceneActivation(false);
    // A plain switch without offers or loadables completes in 4 frames, so 10 are enough to show
    // that this one is being held.
    StepFrames(10);
    EXPECT_FLOAT_EQ(progress.back(), 0.95f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "InitScene");
    h->AllowSceneActivation();
    FramesUntilIdle();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Maze");
}

TEST_F(SceneSwitch, ScreenObscuredEventCanBeSwitchedOff) {
    int obscured = 0;
    SceneLoaderBase::OnScreenObscured() += Engine::Action([&] { ++obscured; });
    // Set before any frame is stepped, because the screen is covered in the first frame of the
    // switch.
    SceneLoaderBase::SwitchToScene("Maze")->AllowScreenObscuredEvent(false);
    FramesUntilIdle();
    EXPECT_EQ(obscured, 0);
}

TEST_F(SceneSwitch, TransitionMethodNoneMakesBothFadesZero) {
    auto h = SceneLoaderBase::SwitchToScene("Maze", TransitionMethod::None, 0.3f, Engine::LoadSceneMode::Additive);
    // The 0.3 passed above is overridden by TransitionMethod::None; the overload without a method
    // below keeps it.
    EXPECT_EQ(h->fadeInDuration(), 0.0f);
    EXPECT_EQ(h->fadeOutDuration(), 0.0f);
    FramesUntilIdle();
    auto d = SceneLoaderBase::SwitchToScene("MainMenu", 0.3f, Engine::LoadSceneMode::Additive);
    EXPECT_FLOAT_EQ(d->fadeInDuration(), 0.3f);
    // A switch is running, so the unknown scene and the negative fade are ignored and the call
    // returns the same handler as d.
    EXPECT_EQ(SceneLoaderBase::SwitchToScene("x", -1.0f)->fadeOutDuration(), d->fadeOutDuration()) << "refused: the running one";
}

TEST_F(SceneSwitch, StaticAwakeSwitchesToTheFirstSceneAtTheEndOfTheFirstFrame) {
    SceneLoaderBase::StaticAwake();
    // StaticAwake defers the switch, so the loader is idle until the frame has run.
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    StepFrames(1);
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "MainMenu");
    FramesUntilIdle();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(SceneSwitch, IsSceneActiveTreatsNoneAsTheFirstSceneOfTheBuild) {
    // Names are compared without regard to case, and none stands for the first scene, which is
    // InitScene here and is also the active one.
    EXPECT_TRUE(SceneLoaderBase::IsSceneActive("initscene"));
    EXPECT_TRUE(SceneLoaderBase::IsSceneActive("none"));
    EXPECT_FALSE(SceneLoaderBase::IsSceneActive("Maze"));
}

TEST_F(SceneSwitch, SetTargetSceneOutsideATransitionIsAnError) {
    SceneLoaderBase::SetTargetScene("Maze");
    EXPECT_TRUE(Logs().Contains("You can set the target scene only when switching the scene transition."));
}

TEST_F(SceneSwitch, OffersAreAskedFromTheHighestPriorityDown) {
    auto low = std::make_shared<ScriptedOffer>(10, false, OfferReply::Skipped);
    auto high = std::make_shared<ScriptedOffer>(500, false, OfferReply::Skipped);
    auto invalid = std::make_shared<ScriptedOffer>(100, false, OfferReply::Skipped);
    invalid->valid = false;
    SceneLoaderBase::AddOffer(low);
    SceneLoaderBase::AddOffer(high);
    SceneLoaderBase::AddOffer(invalid);
    // Called without a switch. Skipped lets the walk go on to the next offer, so both valid offers
    // are asked, while the invalid one is dropped unasked.
    EXPECT_EQ(SceneLoaderBase::CheckAllOffers("A", "B"), OfferReply::Skipped);
    EXPECT_EQ(high->asked, std::vector<std::string>{"A->B"});
    EXPECT_EQ(low->asked, std::vector<std::string>{"A->B"});
    EXPECT_TRUE(invalid->asked.empty());
    EXPECT_EQ(SceneLoaderBase::OffersList()->size(), 2u) << "the invalid offer is removed by the walk";
    // The walk itself stores the scene it was given as current, although no scene changed.
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "A");
}

TEST_F(SceneSwitch, RedirectHoldsTheTargetAndCompletionResumesIt) {
    struct RateMe : SceneOfferBase {
        int priority() const override { return 50; }
        bool type() const override { return true; }
        std::string OfferScene() override { return "RateMeScene"; }
        std::set<std::string> ScenesList() override { return {"MainMenu"}; }
        // Lets the test report the offer as finished from outside the class.
        void Finish() { OnComplete(); }
    };
    auto offer = std::make_shared<RateMe>();
    // The offer names MainMenu in ScenesList, so the test goes there first and adds the offer
    // after arriving, which keeps this switch free of redirects.
    SceneLoaderBase::SwitchToScene("MainMenu");
    FramesUntilIdle();
    SceneLoaderBase::AddOffer(offer);
    SceneLoaderBase::SwitchToScene("Maze");
    FramesUntilIdle();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "RateMeScene");
    EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), "Maze");
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "MainMenu");
    // No SwitchToScene is called here: completing the offer starts the switch to the suspended
    // Maze.
    offer->Finish();
    FramesUntilIdle();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Maze");
    EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "MainMenu") << "an offer's scene is never the previous scene";
}

TEST_F(SceneSwitch, AdOfferHoldsTheLoadUntilTheAdCloses) {
    SafeEvent<Engine::Delegate<bool>> visibility;
    LoaderHooks::Get().onFullscreenAdVisibility = [&](std::function<void(bool)> l) {
        // The same delegate is added and later removed, so the returned function takes out this
        // very listener; it holds d by value because d is gone once the hook returns.
        Engine::Delegate<bool> d = l;
        visibility += d;
        return std::function<void()>([&visibility, d] { visibility -= d; });
    };
    SceneLoaderBase::AddOffer(std::make_shared<ScriptedOffer>(-300, true, OfferReply::ShowWithAds));
    SceneLoaderBase::SwitchToScene("Maze");
    // Twenty frames are far more than the 4 of a plain switch, so the loader must be waiting.
    StepFrames(20);
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_TRUE(progress.empty()) << "the load routine waits for the ad";
    visibility.Invoke(false);  // the ad reports its close on a later frame
    FramesUntilIdle();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Maze");
}

TEST_F(SceneSwitch, RefusedRequestKeepsTheStoredOfferPriority) {
    LoaderHooks::Get().isChildrenAudience = [] { return true; };
    auto ad = std::make_shared<ScriptedOffer>(-300, true, OfferReply::Skipped);
    SceneLoaderBase::AddOffer(ad);
    auto h = SceneLoaderBase::SwitchToScene("Maze");
    EXPECT_EQ(h->fadeType(), FadeType::FillAmount);
    EXPECT_EQ(SceneLoaderBase::priority(), -300);
    // If the refused request below chose its offer anew, it would now find this one unshowable and
    // the stored priority would change.
    ad->canBeShown = false;
    SceneLoaderBase::SwitchToScene("MainMenu");  // refused
    EXPECT_EQ(SceneLoaderBase::priority(), -300);
    FramesUntilIdle();
    EXPECT_EQ(ad->asked.size(), 1u) << "the chosen ad offer still acts on its switch";
}

TEST_F(SceneSwitch, StopDuringTheFadeInDoesNotStartTheDroppedLoad) {
    std::function<void()> pendingCallback;
    LoaderHooks::Get().fadeScreen = [&](float target, float, std::function<void()> cb, Engine::Color) {
        if (target > 0.5f) {
            pendingCallback = std::move(cb);  // the fade-in is still running
        } else if (pendingCallback) {
            // The slot is emptied before the callback runs, so a fade asked for from inside the
            // callback cannot run it a second time.
            std::exchange(pendingCallback, nullptr)();  // an immediate fade-out finishes it first
        }
    };
    SceneLoaderBase::SwitchToScene("Maze");
    StepFrames(1);
    ASSERT_TRUE(pendingCallback);
    TransitionHandler::Stop();
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    // Even if the parked callback has run by now, it must not revive the dropped switch; ten
    // frames would be enough for a load to report progress.
    StepFrames(10);
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "InitScene");
}

TEST_F(SceneSwitch, SimulationCoversWithoutChangingScene) {
    bool changed = false;
    // The first action runs in place of a scene change, so InitScene stays active to the end. The
    // second may be empty.
    auto h = SceneLoaderBase::SimulateTransition(Engine::Action([&] { changed = true; }), Engine::Action{});
    ASSERT_TRUE(h);
    EXPECT_EQ(h->target(), "Simulation-Scene");
    FramesUntilIdle();
    EXPECT_TRUE(changed);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "InitScene");
}

TEST_F(SceneSwitch, SimulationWithOffersThatSkipNeverUnloadsAScene) {
    bool changed = false;
    // Bubbles is not registered in this test; the name serves the simulation and must not lead to
    // a scene being loaded or unloaded.
    SceneLoaderBase::SimulateTransition("Bubbles", Engine::Action([&] { changed = true; }));
    FramesUntilIdle();
    EXPECT_TRUE(changed);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "InitScene");
    EXPECT_FALSE(Logs().Contains("Unloading the scene failed"));
}

TEST_F(SceneSwitch, EverySwitchLeavesAnInterfaceEventSystem) {
    // The fixture's scenes make no event system, so the one found later must come from the switch.
    ASSERT_EQ(Engine::UI::EventSystem::current(), nullptr);
    SceneLoaderBase::SwitchToScene("MainMenu");
    FramesUntilIdle();
    ASSERT_NE(Engine::UI::EventSystem::current(), nullptr);
    EXPECT_EQ(Engine::UI::EventSystem::current()->gameObject()->name(), "EventSystem");
}

TEST_F(SceneSwitch, AnOfferSceneLoadedOnTopHasItsListenerSwitchedOff) {
    auto hearing = [](const char* name) {
        // The builder keeps a copy of the pointer and not of the text; that works because the name
        // passed in is a string literal.
        return [name] {
            Engine::GameObject::Create(std::string(name) + " camera")->AddComponent<Engine::AudioListener>();
            Engine::GameObject::Create(std::string(name) + " extra ears")->AddComponent<Engine::AudioListener>();
        };
    };
    SceneManager::Register("Bubbles", [] { Engine::GameObject::Create("camera")->AddComponent<Engine::AudioListener>(); });
    SceneManager::Register("Rate", hearing("Rate"));
    SceneManager::LoadSceneImmediate("Bubbles");
    // ShownNoAds redirects to Rate, and because a simulation leaves Bubbles loaded, the offer's
    // scene ends up on top of it.
    auto offer = std::make_shared<ScriptedOffer>(50, false, OfferReply::ShownNoAds, "Rate");
    SceneLoaderBase::AddOffer(offer);
    SceneLoaderBase::SimulateTransition("Bubbles", Engine::Action{});
    ASSERT_TRUE(StepUntil([] { return SceneManager::GetActiveScene().name() == "Rate"; }, 300));
    auto roots = SceneManager::GetActiveScene().GetRootGameObjects();
    ASSERT_GE(roots.size(), 2u);
    EXPECT_FALSE(roots[0]->GetComponent<Engine::AudioListener>()->enabled()) << "the first root that hears";
    EXPECT_TRUE(roots[1]->GetComponent<Engine::AudioListener>()->enabled());
    EXPECT_EQ(Engine::AudioListener::enabledCount(), 2);  // the scene below and the offer's second one
    EXPECT_NE(Engine::UI::EventSystem::current(), nullptr);
}

TEST_F(SceneSwitch, SwitchViaEmptySceneReachesTheTarget) {
    SceneLoaderBase::SwitchViaEmpty("Maze");
    FramesUntilIdle();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Maze");
    EXPECT_GE(progress.front(), 0.01f);
    EXPECT_EQ(progress.back(), 1.0f);
}

#include "framework/scenes/SceneLoader.h"

TEST_F(SceneSwitch, FacadeReportsScenesLoadedFromAndTo) {
    std::vector<std::pair<Scenes, Scenes>> seen;
    // Kept in a variable, because the same delegate has to be passed to RemoveOnSceneLoaded.
    SceneLoader::OnSceneLoadedDelegate listener = [&](Scenes from, Scenes to) { seen.emplace_back(from, to); };
    SceneLoader::AddOnSceneLoaded(listener);
    SceneLoader::SwitchToScene(Scenes::MainMenu);
    FramesUntilIdle();
    SceneLoader::SwitchToScene(Scenes::Maze);
    FramesUntilIdle();
    SceneLoader::RemoveOnSceneLoaded(listener);
    // Made after the listener was removed, so this third switch must leave seen at two entries.
    SceneLoader::SwitchToScene(Scenes::MainMenu);
    FramesUntilIdle();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(Scenes::None, Scenes::MainMenu)) << "InitScene is no member";
    EXPECT_EQ(seen[1], std::make_pair(Scenes::MainMenu, Scenes::Maze));
    EXPECT_EQ(SceneLoader::GetCurrentScene(), Scenes::MainMenu);
}

TEST(ScenesEnum, FixedNumbersAndNames) {
    EXPECT_EQ(static_cast<int>(Scenes::FunGamesMenu), 37);
    EXPECT_EQ(static_cast<int>(Scenes::PuzzleMenu), 39);
    EXPECT_EQ(SceneName(Scenes::SOWEnimals), "SOWEnimals");
    EXPECT_EQ(ParseScene("InitScene"), Scenes::None);
    EXPECT_EQ(ParseScene("Piano"), Scenes::Piano);
    EXPECT_EQ(ParseScene("piano"), Scenes::Piano);
    // Surrounding spaces and case are ignored, but the whole name must match: Pian is not taken as
    // Piano below.
    EXPECT_EQ(ParseScene(" MAINMENU "), Scenes::MainMenu);
    EXPECT_EQ(ParseScene("3"), Scenes::None) << "a number that names no member";
    EXPECT_EQ(ParseScene("Pian"), Scenes::None);
}
