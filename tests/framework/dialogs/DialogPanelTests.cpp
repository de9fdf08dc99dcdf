/*
 * Checks how dialog panels open, close and give way by driving panel components frame by frame. A
 * rig builds an inactive host with a body and a blocker; a test activates it, steps a frame, then
 * calls the panel or sends taps and Escape keys, and reads back the body's scale, the active flags
 * and the recorded visibility changes. Pause state, ordered views, sleep timeout and quit request
 * are reached through static calls, so the objects of one test share them. On closing, the visible
 * flag changes at once while the body follows through its animation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "framework/adsstate/AdsInterop.h"
#include "framework/dialogs/CanvasBlocker.h"
#include "framework/dialogs/PausePanel.h"
#include "framework/dialogs/QuitMenu.h"
#include "framework/dialogs/SettingsPanel.h"
#include "framework/pause/PauseManager.h"
#include "framework/views/OrderedGameObject.h"
#include "framework/views/OrderedViewsManager.h"
#include "framework/warnings/WarningPanel.h"
#include "framework/warnings/WarningTestKit.h"
#include "support/EngineTest.h"

using namespace ZelqTest;
using Zelq::PauseManager;

namespace {
constexpr float FRAME = 0.02f;  // seconds per test frame

// A panel object with a body and a blocker, as scenes build them; inactive until `Activate`.
template <class Panel>
struct PanelRig {
    Engine::GameObject* host = nullptr;
    Engine::GameObject* body = nullptr;
    Engine::GameObject* blocker = nullptr;
    Panel* panel = nullptr;
    // Values received from OnVisibleChanged in order, including the false sent when the panel
    // starts.
    std::vector<bool> visibility;

    PanelRig() {
        host = Engine::GameObject::CreateUI("Panel");
        // The host is switched off before the panel is added, so body, blocker and duration are in
        // place by the time activation starts the panel.
        host->SetActive(false);
        blocker = Engine::GameObject::CreateUI("Blocker", host->transform());
        body = Engine::GameObject::CreateUI("Body", host->transform());
        panel = host->AddComponent<Panel>();
        panel->pannel = body->rectTransform();
        panel->blocker = blocker;
        // 0.2 s is ten test frames, so 5 frames are half-way and 11 or 12 are past the end.
        panel->anim_duration = 0.2f;
        // The listener keeps a pointer to this rig, so a rig must stay where it was built and not
        // be copied or moved.
        panel->OnVisibleChanged.AddListener([this](bool v) { visibility.push_back(v); });
    }
    void Activate() { host->SetActive(true); }
    // Calls the click handler directly, without a raycast. The rig adds no handler itself, the
    // panel does, so activate the rig and step a frame first.
    void TapBlocker() {
        Engine::UI::PointerEventData e;
        blocker->GetComponent<Zelq::PointerClickHandler>()->OnPointerClick(e);
    }
    // Reads x alone as the measure of opening: 0 is closed, 1 is fully open.
    [[nodiscard]] float Scale() const { return body->transform()->localScale().x; }
};

class Dialogs : public EngineTest {
protected:
    // Press and release get a frame each, so one call takes two frames and the next call counts as
    // a new key press.
    void Escape() {
        Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
        StepFrames(1, FRAME);
        Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
        StepFrames(1, FRAME);
    }
};
}  // namespace

TEST_F(Dialogs, PanelStartsClosedAndOpensOverItsAnimation) {
    PanelRig<Zelq::DialoguePanel> rig;
    rig.Activate();
    StepFrames(1, FRAME);
    EXPECT_FALSE(rig.body->activeSelf());
    EXPECT_FALSE(rig.blocker->activeSelf());
    EXPECT_EQ(rig.Scale(), 0);
    // Starting up closed is announced too, which is why the recorded list begins with false here
    // and in the blocker test.
    EXPECT_EQ(rig.visibility, (std::vector<bool>{false}));
    ASSERT_TRUE(rig.blocker->GetComponent<Zelq::PointerClickHandler>()) << "a blocker gets its click handler";

    rig.panel->TogglePannel();
    EXPECT_TRUE(rig.panel->isVisible());
    EXPECT_TRUE(rig.body->activeSelf());
    EXPECT_TRUE(rig.blocker->activeSelf());
    StepFrames(5, FRAME);
    EXPECT_GT(rig.Scale(), 0.4f) << "about half-way after half the time";
    EXPECT_LT(rig.Scale(), 0.7f);
    // 5 + 6 frames make 0.22 s, just past the 0.2 s animation.
    StepFrames(6, FRAME);
    EXPECT_FLOAT_EQ(rig.Scale(), 1);
}

TEST_F(Dialogs, BlockerTapDuringTheOpeningIsIgnoredAndLaterCloses) {
    PanelRig<Zelq::DialoguePanel> rig;
    rig.Activate();
    StepFrames(1, FRAME);
    rig.panel->ShowPannel(true, true);
    // Three frames are 0.06 s of a 0.2 s opening, so the tap comes too early. Ten more bring it to
    // 0.26 s, where a tap closes the panel.
    StepFrames(3, FRAME);
    rig.TapBlocker();
    EXPECT_TRUE(rig.panel->isVisible()) << "too early";
    StepFrames(10, FRAME);
    rig.TapBlocker();
    EXPECT_FALSE(rig.panel->isVisible());
    EXPECT_TRUE(rig.body->activeSelf()) << "shrinking first";
    StepFrames(12, FRAME);
    EXPECT_FALSE(rig.body->activeSelf());
    EXPECT_FALSE(rig.blocker->activeSelf());
    EXPECT_EQ(rig.visibility, (std::vector<bool>{false, true, false}));
}

TEST_F(Dialogs, ClosingMidwayShrinksFromTheCurrentScaleOnRealTime) {
    // With the time scale at 0 scaled time stands still, so movement in this test proves that the
    // animation runs on real time.
    Engine::Time::SetTimeScale(0);
    PanelRig<Zelq::SettingsPanel> rig;
    rig.Activate();
    StepFrames(1, FRAME);
    rig.panel->ShowPannel(true, true);
    StepFrames(5, FRAME);
    const float reached = rig.Scale();
    EXPECT_GT(reached, 0.3f) << "dialogs animate during a pause";
    rig.panel->ShowPannel(false, true);
    StepFrames(1, FRAME);
    EXPECT_LT(rig.Scale(), reached);
    // One closing frame must take a small step down from the reached scale: a restart from 1 would
    // break the check above, a jump to 0 this one.
    EXPECT_GT(rig.Scale(), 0.2f);
    StepFrames(12, FRAME);
    EXPECT_EQ(rig.Scale(), 0);
    // Compares addresses: the settings accessor hands out the very event that the panel raises.
    EXPECT_EQ(&rig.panel->OnSettingsShown(), &rig.panel->OnVisibleChanged);
}

TEST_F(Dialogs, OrderedPanelCoveredByANewerViewClosesForGood) {
    PanelRig<Zelq::DialoguePanel> rig;
    // With this flag on, the opened panel enters the ordered views and can be covered by a newer
    // one.
    rig.panel->contains_external_links = true;
    rig.Activate();
    StepFrames(1, FRAME);
    rig.panel->ShowPannel(true, false);
    EXPECT_TRUE(Zelq::OrderedViewsManager::topNode()->Equals(rig.panel));

    auto* newer = Engine::GameObject::Create("Newer");
    newer->AddComponent<Zelq::OrderedGameObject>();
    // Being covered counts as a real close here: the flag drops at once and the body goes away
    // after the shrink.
    EXPECT_FALSE(rig.panel->isVisible());
    StepFrames(12, FRAME);
    EXPECT_FALSE(rig.body->activeSelf());
    Engine::DestroyImmediate(newer);
    StepFrames(2, FRAME);
    EXPECT_FALSE(rig.panel->isVisible()) << "it does not come back";
    EXPECT_EQ(Zelq::OrderedViewsManager::topNode(), nullptr) << "and left the ordered views when closed";
}

TEST_F(Dialogs, PanelThatOnlyHidesComesBackWhenUncovered) {
    PanelRig<Zelq::DialoguePanel> rig;
    rig.panel->contains_external_links = true;
    // With this off, a covering view hides the body but leaves isVisible true, and that is what
    // lets the panel return.
    rig.panel->disable_on_overlap_view = false;
    rig.Activate();
    StepFrames(1, FRAME);
    rig.panel->ShowPannel(true, false);
    auto* newer = Engine::GameObject::Create("Newer");
    newer->AddComponent<Zelq::OrderedGameObject>();
    EXPECT_FALSE(rig.body->activeSelf());
    EXPECT_TRUE(rig.panel->isVisible());
    Engine::DestroyImmediate(newer);
    // No frame is stepped in between: the body is back as soon as the newer view is destroyed.
    EXPECT_TRUE(rig.body->activeSelf());
}

TEST_F(Dialogs, PausePanelFollowsThePauseAndEscapeTogglesIt) {
    PauseManager::SetPause(true);
    PanelRig<Zelq::PausePanel> rig;
    rig.Activate();
    StepFrames(1, FRAME);
    EXPECT_TRUE(rig.panel->isVisible()) << "made during a pause, it opens at once";
    EXPECT_TRUE(rig.body->activeSelf());

    // Escape changes the pause state and the panel follows it, so both are checked after each key.
    Escape();
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_FALSE(rig.panel->isVisible());
    Escape();
    EXPECT_TRUE(PauseManager::IsPaused());
    EXPECT_TRUE(rig.panel->isVisible());

    // Fifteen frames are 0.3 s, past the 0.2 s opening; an earlier tap on the blocker would be
    // ignored.
    StepFrames(15, FRAME);
    rig.TapBlocker();
    EXPECT_FALSE(PauseManager::IsPaused()) << "a blocker tap resumes";
    EXPECT_FALSE(rig.panel->isVisible());

    PauseManager::SetPause(true);
    rig.host->SetActive(false);
    EXPECT_FALSE(PauseManager::IsPaused()) << "disabling the panel resumes the game";
}

TEST_F(Dialogs, PausePanelKeepsTheScreenAwakeWhileOpen) {
    struct Row {
        int deviceTimeout;
        int whileOpen;
    };
    // The timeout found on opening must come back on closing. The middle row guards the case where
    // the device was already set to stay awake, so closing may not put another value there.
    for (Row row : {Row{30, Engine::Screen::NEVER_SLEEP}, Row{Engine::Screen::NEVER_SLEEP, Engine::Screen::NEVER_SLEEP},
                    Row{Engine::Screen::SYSTEM_SETTING, Engine::Screen::NEVER_SLEEP}}) {
        Engine::Screen::SetSleepTimeout(row.deviceTimeout);
        PanelRig<Zelq::PausePanel> rig;
        rig.Activate();
        StepFrames(1, FRAME);
        PauseManager::SetPause(true);
        EXPECT_EQ(Engine::Screen::sleepTimeout(), row.whileOpen) << row.deviceTimeout;
        PauseManager::SetPause(false);
        EXPECT_EQ(Engine::Screen::sleepTimeout(), row.deviceTimeout) << row.deviceTimeout;
        // Without this, the panel of one round would still be there to follow the pause in the
        // next.
        Engine::DestroyImmediate(rig.host);
    }
}

TEST_F(Dialogs, PausePanelStaysPutWhileAFullScreenAdIsVisible) {
    PanelRig<Zelq::PausePanel> rig;
    rig.Activate();
    StepFrames(1, FRAME);
    Zelq::ADS::Core::AdsInterop::SetFullscreenAdVisible(true);
    PauseManager::SetPause(true);
    EXPECT_FALSE(rig.panel->isVisible());
}

TEST_F(Dialogs, PausePanelOpensOnTheSystemPauseOnlyWhenAllowed) {
    PanelRig<Zelq::PausePanel> rig;
    rig.Activate();
    StepFrames(1, FRAME);
    // The system pause is ignored by default, so the first call changes nothing; the same call
    // works after the switch below.
    rig.panel->OnApplicationPause(true);
    EXPECT_FALSE(PauseManager::IsPaused());
    rig.panel->IgnoreApplicationPause(false);
    rig.panel->OnApplicationPause(true);
    EXPECT_TRUE(PauseManager::IsPaused());
    EXPECT_TRUE(rig.panel->isVisible());
}

TEST_F(Dialogs, BackKeyOpensTheQuitDialogAndClosesItAgain) {
    RegisterTestWarningPanel();
    // The language is fixed because the expected text below is the Russian one.
    UseLanguage(Languages::Language::Russian);
    auto* menu = Engine::GameObject::Create("Quit")->AddComponent<Zelq::QuitMenu>();
    Escape();
    Zelq::WarningPanel* dialog = menu->panel.Get();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->warning_text->text(), "Хочешь выйти?");
    EXPECT_TRUE(Zelq::OrderedViewsManager::topNode()->Equals(dialog)) << "beneath the cover and ordered";
    Escape();
    // Disposal is marked at once, while the object lives on for its closing. The Ref in the menu
    // reads false after the 30 frames below.
    EXPECT_TRUE(dialog->IsDisposed());
    StepFrames(30, FRAME);
    EXPECT_FALSE(menu->panel);

    // With the old dialog gone, the key builds a new one instead of closing.
    Escape();
    ASSERT_TRUE(menu->panel);
    menu->panel->accept_button->onClick.Invoke();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    EXPECT_FALSE(menu->panel->IsDisposed()) << "accept quits without closing";
    Engine::Application::ClearQuitRequest();
    menu->panel->cancel_button->onClick.Invoke();
    EXPECT_TRUE(menu->panel->IsDisposed());
}

TEST_F(Dialogs, QuitDialogFallsBackToItsDefaultText) {
    RegisterTestWarningPanel();
    auto* menu = Engine::GameObject::Create("Quit")->AddComponent<Zelq::QuitMenu>();
    menu->localizationKey = "no_such_key";
    menu->ShowQuitDialogue();
    EXPECT_EQ(menu->panel->warning_text->text(), "Do you want to quit ?");
    TapPanel(menu->panel.Get());
    EXPECT_TRUE(menu->panel->IsDisposed()) << "a background tap closes";
    // Hiding empties the menu's reference at once, even for a dialog that is already disposed.
    menu->HideDialogue();
    EXPECT_FALSE(menu->panel);
}

TEST_F(Dialogs, CanvasBlockerAnnouncesLockAndTaps) {
    std::vector<bool> locks;
    int taps = 0;
    // Both events are reached through static calls, so they can be subscribed before a blocker
    // exists. That order matters: enabling the component announces true straight away.
    Zelq::CanvasBlocker::OnCanvasLocked() += Zelq::CanvasBlocker::Callback([&](bool l) { locks.push_back(l); });
    Zelq::CanvasBlocker::OnClick() += Zelq::CanvasBlocker::ActionCallback([&] { ++taps; });
    auto* go = Engine::GameObject::Create("Blocker");
    auto* blocker = go->AddComponent<Zelq::CanvasBlocker>();
    Engine::UI::PointerEventData e;
    blocker->OnPointerClick(e);
    go->SetActive(false);
    EXPECT_EQ(locks, (std::vector<bool>{true, false}));
    EXPECT_EQ(taps, 1);
}
