/*
 * Checks the toast message and the plug shown while offline by stepping frames of a chosen length
 * and looking at which objects are active. The toast is one shared instance behind static calls:
 * showing it again reuses the object and replaces the pending hide. The plug repeats a
 * reachability check in a routine that lives only while its host object is active. Both wait in
 * game time, so a time scale of 0 holds them.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/ui/events/EventSystem.h"
#include "framework/scenes/LoaderHooks.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/warnings/NoInternetPlug.h"
#include "framework/warnings/ServiceMessage.h"
#include "framework/warnings/WarningPanel.h"
#include "framework/warnings/WarningTestKit.h"
#include "support/EngineTest.h"

using Engine::Net::NetworkReachability;
using Zelq::ServiceMessage;
using namespace ZelqTest;

class Toast : public EngineTest {
protected:
    // The toast is built from a registered template, so this must run before the first Show. One
    // test clears the templates again to get the placeholder.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestToast();
    }
    static bool Visible() {
        auto* t = ServiceMessage::Instance();
        // Both checks are needed: there may be no instance yet, and a hidden toast still exists
        // but is inactive.
        return t && t->gameObject()->activeSelf();
    }
};

TEST_F(Toast, TimedHideCountsGameTimeSoAPausedGameKeepsIt) {
    Engine::Time::SetTimeScale(0);
    ServiceMessage* toast = ServiceMessage::Show("Downloading", 2);
    EXPECT_EQ(toast->message->text(), "Downloading");
    StepFrames(30, 0.1f);
    EXPECT_TRUE(Visible()) << "three real seconds of pause do not count";
    Engine::Time::SetTimeScale(1);
    // 19 frames of 0.1 s make 1.9 s, just under the limit of 2. Two more make 2.1 s, so neither
    // check sits on the exact boundary where rounding would decide.
    StepFrames(19, 0.1f);
    EXPECT_TRUE(Visible());
    StepFrames(2, 0.1f);
    EXPECT_FALSE(Visible());
}

TEST_F(Toast, ShowingAgainCancelsThePendingHideAndReusesTheToast) {
    ServiceMessage* first = ServiceMessage::Show("one", 1);
    StepFrames(5, 0.1f);
    // The first hide has 0.5 s left at this point. If it were still pending, it would fire within
    // the 2 s stepped below.
    ServiceMessage* second = ServiceMessage::Show("two", 0);
    EXPECT_EQ(first, second);
    StepFrames(20, 0.1f);
    EXPECT_TRUE(Visible()) << "no time limit now";
    // A delayed hide also works on a toast without a limit: still there after 0.4 s, gone after
    // 0.6 s.
    ServiceMessage::Hide(0.5f);
    StepFrames(4, 0.1f);
    EXPECT_TRUE(Visible());
    StepFrames(2, 0.1f);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(ServiceMessage::Show("three", 0), first);
    EXPECT_TRUE(Visible());
    // A delay of 0 hides within the call, with no frame needed.
    ServiceMessage::Hide(0);
    EXPECT_FALSE(Visible());
}

TEST_F(Toast, PositionPutsPivotAndAnchorsOnTheAnchorPoint) {
    using A = Engine::UI::TextAnchor;
    // x runs from 0 at the left to 1 at the right and y from 0 at the bottom to 1 at the top, so
    // UpperLeft is {0, 1}. With the pivot and both anchors on the same point, the toast sits flush
    // in that corner or against that edge.
    const std::vector<std::pair<A, Engine::Vector2>> rows{
        {A::UpperLeft, {0, 1}},      {A::UpperCenter, {0.5f, 1}}, {A::MiddleRight, {1, 0.5f}},
        {A::LowerCenter, {0.5f, 0}}, {A::LowerRight, {1, 0}},
    };
    ServiceMessage* toast = ServiceMessage::Show("x", 0);
    for (auto [anchor, point] : rows) {
        auto* rt = toast->SetPosition(anchor)->gameObject()->rectTransform();
        EXPECT_EQ(rt->pivot(), point) << static_cast<int>(anchor);
        EXPECT_EQ(rt->anchorMin(), point);
        EXPECT_EQ(rt->anchorMax(), point);
    }
    toast->SetAlligment(A::LowerLeft);
    EXPECT_EQ(toast->message->alignment, A::LowerLeft);
}

TEST_F(Toast, WithoutTemplateAnInertPlaceholderAnswers) {
    // Undoes the registration from SetUp, so Show finds nothing to build from.
    Engine::Resources::ClearTemplates();
    ServiceMessage* toast = ServiceMessage::Show("x", 1);
    EXPECT_TRUE(toast->is_empty_prefab);
    EXPECT_TRUE(Zelq::ServiceContainer::IsHost(toast->gameObject()));
    EXPECT_EQ(ServiceMessage::Show("y", 1), toast);
    // The placeholder lives on the shared service host. Hiding it by deactivating its object, as
    // for a normal toast, would switch off the host and everything on it.
    ServiceMessage::Hide(0);
    EXPECT_TRUE(Zelq::ServiceContainer::gameObject()->activeSelf()) << "hiding the placeholder leaves the host alone";
}

TEST_F(Toast, SceneLoaderHooksDriveTheDownloadNoteAndTheNoConnectionWarning) {
    RegisterTestWarningPanel();
    auto& hooks = Zelq::SceneManagement::LoaderHooks::Get();
    hooks.showDownloadNote("Loading 1/3 Mb");
    ASSERT_TRUE(Visible());
    // This is the lower centre point, so the download note sits at the bottom edge.
    EXPECT_EQ(ServiceMessage::Instance()->gameObject()->rectTransform()->pivot(), (Engine::Vector2{0.5f, 0}));
    hooks.setDownloadNoteText("Loading 2/3 Mb");
    EXPECT_EQ(ServiceMessage::Instance()->message->text(), "Loading 2/3 Mb");
    hooks.hideDownloadNote();
    EXPECT_FALSE(Visible());

    hooks.showNoConnectionAboveFade();
    ASSERT_TRUE(Zelq::WarningPanel::IsShown());
    auto* canvas = Zelq::ServiceContainer::canvas();
    // The last child of a canvas is drawn over its siblings, which is what puts the warning above
    // the fade.
    EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), Zelq::WarningPanel::Current()->transform());
}

class OfflinePlug : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = Engine::GameObject::Create("Host");
        // Kept inactive while the component is added, so the check does not start before the plug
        // field is set and the test has chosen a network state.
        host->SetActive(false);
        shown = Engine::GameObject::Create("Plug");
        plug = host->AddComponent<Zelq::Utility::NoInternetPlug>();
        plug->plug = shown;
    }
    Engine::GameObject* host = nullptr;
    Engine::GameObject* shown = nullptr;
    Zelq::Utility::NoInternetPlug* plug = nullptr;
};

TEST_F(OfflinePlug, FollowsTheNetworkOncePerSecondOfGameTime) {
    Engine::Net::SetForcedReachability(NetworkReachability::NotReachable);
    host->SetActive(true);
    EXPECT_TRUE(shown->activeSelf()) << "checked at once";

    Engine::Net::SetForcedReachability(NetworkReachability::ViaLocalAreaNetwork);
    // The next check comes one second after the first. At 0.5 s the plug still shows the old
    // state, and at 1.1 s it has caught up.
    StepFrames(5, 0.1f);
    EXPECT_TRUE(shown->activeSelf());
    StepFrames(6, 0.1f);
    EXPECT_FALSE(shown->activeSelf());

    Engine::Time::SetTimeScale(0);
    Engine::Net::SetForcedReachability(NetworkReachability::NotReachable);
    StepFrames(30, 0.1f);
    EXPECT_FALSE(shown->activeSelf()) << "the check rests while the game is paused";

    host->SetActive(false);
    // Deactivating the host has to end the repeating check; action is the handle of that routine.
    EXPECT_FALSE(Engine::IsRunning(plug->action));
}

TEST_F(OfflinePlug, BundleOnlyPlugRestsWhileBundlesAreOff) {
    Zelq::ZelqSettingsData data;
    data.asset_bundle_storage_enabled = false;
    Zelq::ZelqSettings::Set(data);
    plug->forAssetBundlesOnly = true;
    // The object starts active, so it is switched off first. Otherwise the final check could not
    // tell that the plug left it alone.
    shown->SetActive(false);
    Engine::Net::SetForcedReachability(NetworkReachability::NotReachable);
    host->SetActive(true);
    StepFrames(20, 0.1f);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_FALSE(Engine::IsRunning(plug->action));
}

TEST_F(OfflinePlug, TapWhileOfflineSelectsThePlugObject) {
    auto* es = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::UI::EventSystem>();
    Engine::Net::SetForcedReachability(NetworkReachability::NotReachable);
    host->SetActive(true);
    Engine::UI::PointerEventData e;
    // No frame is stepped between the network change and the tap, so the tap has to test
    // reachability itself and cannot rely on the last periodic check.
    plug->OnPointerDown(e);
    EXPECT_EQ(es->currentSelectedGameObject(), host);

    es->SetSelectedGameObject(nullptr);
    Engine::Net::SetForcedReachability(NetworkReachability::ViaLocalAreaNetwork);
    plug->OnPointerDown(e);
    EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}
