/*
 * Drives WaitAllowInternet, a wait that is advanced by MoveNext and returns true for as long as
 * the caller must keep waiting. Most tests force a network state, step the wait by hand and look
 * at the dialog it shows on the shared WarningPanel. The first step in a blocked state shows
 * nothing and the second opens the dialog, which is why so many tests call MoveNext twice before
 * looking at it. The forced network state, the Wi-Fi-only setting and the language are global, so
 * tests set the ones they depend on. The last two tests run the wait inside a routine, frame by
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/net/Reachability.h"
#include "engine/routine/Routine.h"
#include "framework/network/NetworkReachabilityHandler.h"
#include "framework/warnings/WarningPanel.h"
#include "framework/warnings/WarningTestKit.h"
#include "support/EngineTest.h"

using Engine::Net::NetworkReachability;
using L = Languages::Language;
using Zelq::NetworkReachabilityHandler;
using Zelq::WaitAllowInternet;
using Zelq::WarningPanel;
using namespace ZelqTest;

namespace {
void Net(NetworkReachability r) { Engine::Net::SetForcedReachability(r); }

class NetworkWait : public EngineTest {
protected:
    // The warning panel must be registered before a wait tries to show it, and the language is
    // fixed because the tests compare dialog texts word for word.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestWarningPanel();
        UseLanguage(L::English);
    }
};
}  // namespace

TEST_F(NetworkWait, UsableNetworkEndsTheWaitAtOnceWithoutDialog) {
    struct Row {
        NetworkReachability net;
        bool wifiOnly;
        bool waits;
    };
    // The Wi-Fi-only setting matters just for the carrier network: it turns a usable connection
    // into one that has to wait. Even the waiting rows show no dialog, since each wait takes a
    // single step.
    const std::vector<Row> rows{
        {NetworkReachability::ViaLocalAreaNetwork, false, false}, {NetworkReachability::ViaLocalAreaNetwork, true, false},
        {NetworkReachability::ViaCarrier, false, false},          {NetworkReachability::ViaCarrier, true, true},
        {NetworkReachability::NotReachable, false, true},
    };
    for (const Row& row : rows) {
        Net(row.net);
        NetworkReachabilityHandler::SetUseWiFiOnly(row.wifiOnly);
        // A new wait for each row, because a wait remembers the last state it saw.
        WaitAllowInternet wait;
        EXPECT_EQ(wait.MoveNext(), row.waits) << static_cast<int>(row.net) << " wifi-only " << row.wifiOnly;
        EXPECT_FALSE(wait.dialogVisible());
        EXPECT_FALSE(WarningPanel::IsShown());
    }
}

TEST_F(NetworkWait, OfflineDialogAppearsOnTheSecondStepAndClosesWhenTheNetworkReturns) {
    Net(NetworkReachability::NotReachable);
    WaitAllowInternet wait;
    // Until the first step the wait holds NO_STATE, which differs from 0, the value it takes when
    // the network is not reachable.
    EXPECT_EQ(wait.currentReachability(), WaitAllowInternet::NO_STATE);
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_EQ(wait.currentReachability(), 0);
    EXPECT_FALSE(wait.dialogVisible()) << "not on the first step";
    EXPECT_TRUE(wait.MoveNext());
    ASSERT_TRUE(wait.dialogVisible());
    // The pointer is kept so that the test can still ask this very dialog whether it was disposed
    // after the wait has let go of it.
    WarningPanel* dialog = wait.panel();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->warning_text->text(), "Waiting for network connection");
    EXPECT_TRUE(dialog->endless_process_enabled);
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_EQ(wait.panel(), dialog) << "one dialog while the state holds";

    Net(NetworkReachability::ViaLocalAreaNetwork);
    // The step that sees the network return does both jobs: it ends the wait and closes the
    // dialog.
    EXPECT_FALSE(wait.MoveNext());
    EXPECT_FALSE(wait.dialogVisible());
    EXPECT_TRUE(dialog->IsDisposed()) << "closed in the same frame";
}

TEST_F(NetworkWait, DialogPredicateKeepsTheWaitSilentAndClosesAShownDialog) {
    Net(NetworkReachability::NotReachable);
    bool display = true;
    // The second argument decides whether a dialog may be shown. It is asked again during the
    // wait, so flipping the captured variable takes effect on the next step.
    WaitAllowInternet wait({}, [&] { return display; });
    wait.MoveNext();
    wait.MoveNext();
    WarningPanel* dialog = wait.panel();
    ASSERT_TRUE(dialog);
    display = false;
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_FALSE(wait.dialogVisible());
    EXPECT_TRUE(dialog->IsDisposed());
    // With the dialog forbidden the wait goes on silently, because the network is still missing.
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_FALSE(WarningPanel::IsShown());
    display = true;
    // One step is enough this time: the network state has not changed, so there is no first step
    // in a new state to sit out.
    wait.MoveNext();
    EXPECT_TRUE(wait.dialogVisible());
}

TEST_F(NetworkWait, StopPredicateEndsTheWaitAndClosesTheDialog) {
    Net(NetworkReachability::NotReachable);
    bool keepWaiting = true;
    // The first argument says whether to keep waiting. Once it returns false the wait ends, even
    // though the network is still unreachable.
    WaitAllowInternet wait([&] { return keepWaiting; }, {});
    wait.MoveNext();
    wait.MoveNext();
    WarningPanel* dialog = wait.panel();
    keepWaiting = false;
    EXPECT_FALSE(wait.MoveNext());
    EXPECT_TRUE(dialog->IsDisposed());
}

TEST_F(NetworkWait, ChangedStateRebuildsTheDialog) {
    // With Wi-Fi only set, both states used here block the wait, so going from offline to carrier
    // changes the dialog without ending the wait.
    NetworkReachabilityHandler::SetUseWiFiOnly(true);
    Net(NetworkReachability::NotReachable);
    WaitAllowInternet wait;
    wait.MoveNext();
    wait.MoveNext();
    WarningPanel* offline = wait.panel();
    Net(NetworkReachability::ViaCarrier);
    // The step that notices the change only closes the old dialog. The new one follows a step
    // later, just as at the start of a wait.
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_TRUE(offline->IsDisposed());
    EXPECT_FALSE(wait.dialogVisible());
    EXPECT_TRUE(wait.MoveNext());
    ASSERT_TRUE(wait.panel());
    EXPECT_EQ(wait.panel()->warning_text->text(), "Recommended to use WiFi only");
    EXPECT_EQ(wait.panel()->toggle_text->text(), "Using WiFi only");
    // The checkbox opens with the current setting, which was switched on above.
    EXPECT_TRUE(wait.panel()->toggle->isOn());
}

TEST_F(NetworkWait, WiFiDialogAnswersLeaveTheWaitMatchingTheScreen) {
    struct Row {
        const char* name;
        bool accept;    // else cancel
        bool checkbox;  // its state when answered
        bool wifiOnlyAfter;
        bool stillWaits;
    };
    // Accepting stores the checkbox state as the new setting. Cancelling switches Wi-Fi only off
    // even though the box is ticked. Since the network stays on carrier, the wait goes on exactly
    // when the setting is still on.
    const std::vector<Row> rows{
        {"accept with Wi-Fi only", true, true, true, true},
        {"accept without Wi-Fi only", true, false, false, false},
        {"cancel", false, true, false, false},
    };
    for (const Row& row : rows) {
        // Set again for each row, because two of the three answers switch it off.
        NetworkReachabilityHandler::SetUseWiFiOnly(true);
        Net(NetworkReachability::ViaCarrier);
        WaitAllowInternet wait;
        wait.MoveNext();
        wait.MoveNext();
        WarningPanel* dialog = wait.panel();
        ASSERT_TRUE(dialog) << row.name;
        dialog->toggle->SetIsOn(row.checkbox);
        (row.accept ? dialog->accept_button : dialog->cancel_button)->onClick.Invoke();

        // The click itself closes the dialog. These checks run before any further step, so the
        // wait must already report that nothing is shown.
        EXPECT_TRUE(dialog->IsDisposed()) << row.name;
        EXPECT_EQ(NetworkReachabilityHandler::isUseWiFiOnly(), row.wifiOnlyAfter) << row.name;
        EXPECT_FALSE(wait.dialogVisible()) << row.name << ": nothing is shown, so the step says so";
        EXPECT_EQ(wait.panel(), nullptr) << row.name;
        EXPECT_EQ(wait.MoveNext(), row.stillWaits) << row.name;
        // The answered question is not asked again while the network stays the same.
        for (int i = 0; i < 3 && row.stillWaits; ++i) EXPECT_TRUE(wait.MoveNext());
        EXPECT_FALSE(wait.dialogVisible()) << row.name;
        EXPECT_FALSE(WarningPanel::IsShown()) << row.name;
    }
}

TEST_F(NetworkWait, DialogClosedFromOutsideIsForgotten) {
    Net(NetworkReachability::NotReachable);
    WaitAllowInternet wait;
    wait.MoveNext();
    wait.MoveNext();
    ASSERT_TRUE(wait.dialogVisible());
    WarningPanel::Hide();
    // The wait does not own the screen: after Hide it drops its pointer on the next step and keeps
    // waiting, since the network has not returned.
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_FALSE(wait.dialogVisible());
    EXPECT_EQ(wait.panel(), nullptr);
}

TEST_F(NetworkWait, RussianGivesTheRussianTexts) {
    // The fixture starts in English, so the language is switched before the wait builds its dialog
    // texts.
    Languages::SetLanguage(L::Russian);
    EXPECT_EQ(NetworkReachabilityHandler::LangTextWaitNetworcConnection(), "Ожидание сетевого подключения");
    NetworkReachabilityHandler::SetUseWiFiOnly(true);
    Net(NetworkReachability::ViaCarrier);
    WaitAllowInternet wait;
    wait.MoveNext();
    wait.MoveNext();
    ASSERT_TRUE(wait.panel());
    EXPECT_EQ(wait.panel()->warning_text->text(), "Рекомендуется использовать только сеть WiFi");
    EXPECT_EQ(wait.panel()->toggle_text->text(), "Использовать WiFi сеть");

    Languages::SetLanguage(L::English);
    EXPECT_EQ(NetworkReachabilityHandler::LangTextWaitNetworcConnection(), "Waiting for network connection");
}

namespace {
// Hosts the routine. Its flag turns true only when the code after the wait has run.
class Downloader : public Engine::Component {
public:
    bool done = false;
};
// The shared pointer is a local of the coroutine, so the wait stays alive while the routine is
// suspended. The component is a raw pointer written to after the wait, so it must still exist when
// the routine resumes.
Engine::Routine WaitThenFinish(Downloader* d) {
    std::shared_ptr<WaitAllowInternet> wait = NetworkReachabilityHandler::WaitAllowLoading();
    co_await wait;
    d->done = true;
}
}  // namespace

TEST_F(NetworkWait, RoutineWaitsFrameByFrameUntilTheNetworkIsUsable) {
    Net(NetworkReachability::NotReachable);
    auto* d = Engine::GameObject::Create("Downloader")->AddComponent<Downloader>();
    Engine::StartRoutine(d, WaitThenFinish(d));
    // Three frames cover the silent first step and the one that opens the dialog.
    StepFrames(3);
    EXPECT_FALSE(d->done);
    EXPECT_TRUE(WarningPanel::IsShown());
    Net(NetworkReachability::ViaLocalAreaNetwork);
    // One frame is enough both to end the wait and to run the code behind it.
    StepFrames(1);
    EXPECT_TRUE(d->done);
    EXPECT_FALSE(WarningPanel::IsShown());
}

TEST_F(NetworkWait, AWaitStoppedFromOutsideTakesItsDialogAlong) {
    Net(NetworkReachability::NotReachable);
    auto* host = Engine::GameObject::Create("Downloader");
    auto* d = host->AddComponent<Downloader>();
    Engine::StartRoutine(d, WaitThenFinish(d));
    StepFrames(3);
    ASSERT_TRUE(WarningPanel::IsShown());
    // The network stays unreachable, so the dialog cannot close through a normal end of the wait.
    // It has to go because the routine's host is destroyed.
    Engine::Destroy(host);
    StepFrames(1);
    EXPECT_FALSE(WarningPanel::IsShown());
}
