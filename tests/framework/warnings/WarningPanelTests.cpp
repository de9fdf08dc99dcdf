/*
 * Covers the modal warning panel: its chained setters, its buttons and background taps, and the
 * ways it closes. Open panels form a stack whose newest one is current, and closing has two
 * stages: the panel counts as disposed and leaves the stack at once, while its object is destroyed
 * some frames later. The tests lean on that gap, reading a closed panel through its raw pointer
 * until they step frames. Panels may also join the ordered views, which hide an older panel
 * beneath a newer one. The remaining tests cover the ready-made dialogs, whose texts depend on the
 * current language.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/system/OpenUrl.h"
#include "framework/warnings/EndlessRotation.h"
#include "framework/views/OrderedViewsManager.h"
#include "framework/warnings/BuiltinPictures.h"
#include "framework/warnings/WarningPanel.h"
#include "framework/warnings/WarningTestKit.h"
#include "support/EngineTest.h"

using L = Languages::Language;
using Zelq::WarningPanel;
using namespace ZelqTest;

namespace {
class WarningPanels : public EngineTest {
protected:
    // The template must exist before the first Show, and the language is fixed because several
    // tests compare against the English texts.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterTestWarningPanel();
        UseLanguage(L::English);
    }
    // Makes a new sprite on each call, so a test that compares sprites has to keep the pointer it
    // got.
    static std::shared_ptr<Engine::Sprite> Picture() { return Engine::Sprite::Create(Engine::Texture2D::Create(4, 4)); }
};

// Which optional parts a panel shows, in a fixed order, for one readable comparison.
std::string Parts(WarningPanel* p) {
    // Gives for example "title message" for a panel with those two parts, and an empty string when
    // none of the parts is active.
    std::string s;
    auto add = [&](const char* name, const Engine::Component* c) {
        if (IsActive(c)) s += std::string(s.empty() ? "" : " ") + name;
    };
    add("title", p->tigle_text.Get());
    add("message", p->warning_text.Get());
    add("picture", p->image.Get());
    add("toggle", p->toggle.Get());
    add("progress", p->process_indicator.Get());
    add("accept", p->accept_button.Get());
    add("cancel", p->cancel_button.Get());
    return s;
}
}  // namespace

TEST_F(WarningPanels, BuilderCombinationsShowExactlyTheirParts) {
    struct Row {
        const char* name;
        std::function<void(WarningPanel*)> build;
        const char* parts;
    };
    // Every row gets a new panel, so parts from one row cannot show up in the next. The row with
    // the empty label first turns the check box on, to prove that the empty label hides it again.
    // The background tap has no visible part, hence its empty string.
    const std::vector<Row> rows{
        {"bare panel", [](WarningPanel*) {}, ""},
        {"message", [](WarningPanel* p) { p->SetMessage("Hi"); }, "message"},
        {"title and message", [](WarningPanel* p) { p->SetTitle("T")->SetMessage("M"); }, "title message"},
        {"picture", [](WarningPanel* p) { p->SetImage(Picture(), false); }, "picture"},
        {"check box", [](WarningPanel* p) { p->SetToggle("Wi-Fi", {}, true); }, "toggle"},
        {"empty check box label hides it", [](WarningPanel* p) { p->SetToggle("Wi-Fi", {}, true)->SetToggle("", {}, true); }, ""},
        {"endless progress", [](WarningPanel* p) { p->SetEndlessProgress(false); }, "progress"},
        {"fill progress", [](WarningPanel* p) { p->SetProgress(0.4f); }, "progress"},
        {"progress hidden again",
         [](WarningPanel* p) {
             p->SetEndlessProgress(true);
             p->HideProgressIndicator();
         },
         ""},
        {"accept", [](WarningPanel* p) { p->OnAccept({}, true); }, "accept"},
        {"accept and cancel", [](WarningPanel* p) { p->OnAccept({}, false)->OnCancel({}, true); }, "accept cancel"},
        {"background tap only", [](WarningPanel* p) { p->OnFadeClick({}, true); }, ""},
    };
    for (const Row& row : rows) {
        WarningPanel* p = WarningPanel::Show(false, false);
        row.build(p);
        EXPECT_EQ(Parts(p), row.parts) << row.name;
        // Closes the panel before the next row, so that open panels do not pile up on the stack.
        p->HideMessage();
    }
}

TEST_F(WarningPanels, ButtonsAndTapsRunTheirListenersInOrderAndCloseWhenAsked) {
    struct Row {
        const char* name;
        std::function<void(WarningPanel*, std::vector<std::string>&)> build;
        std::function<void(WarningPanel*)> act;
        std::vector<std::string> heard;
        bool closes;
    };
    auto note = [](std::vector<std::string>& log, std::string what) {
        // Holds the log by reference but the text by value. The log belongs to one pass of the
        // loop below, so the listener may only run within that pass.
        return Engine::Action([&log, what] { log.push_back(what); });
    };
    auto accept = [](WarningPanel* p) { p->accept_button->onClick.Invoke(); };
    auto cancel = [](WarningPanel* p) { p->cancel_button->onClick.Invoke(); };
    auto tap = [](WarningPanel* p) { TapPanel(p); };
    // Listeners add up, while the choice to close is tracked apart from them. In the row with f1
    // and f2 both are heard, but the second set-up passes false and so the panel stays open.
    const std::vector<Row> rows{
        {"accept that closes", [&](WarningPanel* p, auto& log) { p->OnAccept(note(log, "a"), true); }, accept, {"a"}, true},
        {"accept that stays", [&](WarningPanel* p, auto& log) { p->OnAccept(note(log, "a"), false); }, accept, {"a"}, false},
        {"two accept listeners in order",
         [&](WarningPanel* p, auto& log) { p->OnAccept(note(log, "1"), false)->OnAccept(note(log, "2"), true); },
         accept,
         {"1", "2"},
         true},
        {"cancel that closes", [&](WarningPanel* p, auto& log) { p->OnCancel(note(log, "c"), true); }, cancel, {"c"}, true},
        {"background closes", [&](WarningPanel* p, auto& log) { p->OnFadeClick(note(log, "f"), true); }, tap, {"f"}, true},
        {"a later background set-up without closing drops the closing",
         [&](WarningPanel* p, auto& log) { p->OnFadeClick(note(log, "f1"), true)->OnFadeClick(note(log, "f2"), false); },
         tap,
         {"f1", "f2"},
         false},
        {"a tap on the dialog body is not a background tap",
         [&](WarningPanel* p, auto& log) { p->OnFadeClick(note(log, "f"), true); },
         [](WarningPanel* p) { TapPanel(p, p->panel->gameObject()); },
         {},
         false},
        {"a tap on the picture presses accept",
         [&](WarningPanel* p, auto& log) { p->SetImage(Picture(), false)->OnAccept(note(log, "a"), true); },
         [](WarningPanel* p) {
             Engine::UI::PointerEventData e;
             // SetImage or OnAccept has to put a click handler on the picture that leads to the
             // accept listeners. The tap is therefore heard as "a" and closes the panel just as
             // the button would.
             p->image->gameObject()->GetComponent<Zelq::PointerClickHandler>()->OnPointerClick(e);
         },
         {"a"},
         true},
    };
    for (const Row& row : rows) {
        std::vector<std::string> log;
        WarningPanel* p = WarningPanel::Show(false, false);
        row.build(p, log);
        row.act(p);
        EXPECT_EQ(log, row.heard) << row.name;
        // Checked without stepping a frame: closing marks the panel as disposed during the click
        // itself.
        EXPECT_EQ(p->IsDisposed(), row.closes) << row.name;
        EXPECT_EQ(WarningPanel::IsShown(), !row.closes) << row.name;
        // For rows that have already closed their panel this is a second close, which does
        // nothing.
        p->HideMessage();
    }
}

TEST_F(WarningPanels, CheckBoxDropsEarlierListenersAndReportsItsState) {
    WarningPanel* p = WarningPanel::Show(false, false);
    std::vector<bool> first, second;
    p->SetToggle(
        "A", [&](bool v) { first.push_back(v); }, true);
    // Turns the box from on to off. The first listener must be gone before the state changes, or
    // it would hear false here. The new listener does not hear its own starting state either, so
    // second holds just the later true.
    p->SetToggle(
        "B", [&](bool v) { second.push_back(v); }, false);
    EXPECT_EQ(p->toggle_text->text(), "B");
    EXPECT_FALSE(p->toggle->isOn());
    p->toggle->SetIsOn(true);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<bool>{true}));
    // Starts as false, so the true below can only have come from the call.
    bool value = false;
    EXPECT_TRUE(p->TryGetToggleValue(value));
    EXPECT_TRUE(value);
}

TEST_F(WarningPanels, NewPanelsGoBeneathTheFadeUnlessAskedAboveIt) {
    // The fade is already on the canvas before any panel opens. Later children draw over earlier
    // ones, so the lower panel has to be inserted at index 0 and not appended.
    auto* fade = Engine::GameObject::CreateUI("FadeScreen", Zelq::ServiceContainer::canvas());
    WarningPanel* below = WarningPanel::Show(false, false);
    WarningPanel* above = WarningPanel::Show(true, false);
    auto* canvas = Zelq::ServiceContainer::canvas();
    EXPECT_EQ(canvas->GetChild(0), below->transform());
    EXPECT_EQ(canvas->GetChild(1), fade->transform());
    EXPECT_EQ(canvas->GetChild(2), above->transform());
    // A panel above the fade never joins the ordered views, even when asked.
    WarningPanel::Show(true, true);
    EXPECT_EQ(Zelq::OrderedViewsManager::topNode(), nullptr);
}

TEST_F(WarningPanels, HideReachesEveryOpenPanelNewestFirst) {
    // Neither is ordered, so nothing but the panel stack can make the older one current again.
    WarningPanel* first = WarningPanel::Show("first", true, false);
    WarningPanel* second = WarningPanel::Show("second", true, false);
    EXPECT_EQ(WarningPanel::Current(), second);
    EXPECT_TRUE(IsActive(first)) << "an older panel stays on screen";

    WarningPanel::Hide();
    // The object still exists here, since destruction is delayed, so reading through the raw
    // pointer is valid until the frames below are stepped.
    EXPECT_TRUE(second->IsDisposed());
    EXPECT_EQ(WarningPanel::Current(), first);
    WarningPanel::Hide();
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_FALSE(WarningPanel::IsShown());

    // These references turn empty once their object is destroyed. The raw pointers would dangle
    // after that and must not be read.
    Engine::Ref<WarningPanel> a = first, b = second;
    StepFrames(40);  // 0.5 s of real time, then the end-of-frame destruction
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
}

TEST_F(WarningPanels, OrderedPanelHiddenByANewerOneReturnsAndBecomesCurrent) {
    WarningPanel* first = WarningPanel::Show("first", false, true);
    WarningPanel* second = WarningPanel::Show("second", false, true);
    EXPECT_FALSE(IsActive(first)) << "the ordered views hide the older panel";
    EXPECT_EQ(WarningPanel::Current(), second);

    second->HideMessage();
    // The stack answers at once, before any frame has passed. Whether the older panel is active
    // again is checked only after the frames that let the newer one go.
    EXPECT_EQ(WarningPanel::Current(), first);
    StepFrames(40);
    EXPECT_TRUE(IsActive(first)) << "shown again once the newer one left the ordered views";
    EXPECT_EQ(WarningPanel::Current(), first);
}

TEST_F(WarningPanels, ClosingTwiceDoesNothingTheSecondTime) {
    WarningPanel* p = WarningPanel::Show(false, false);
    p->HideMessage();
    // The repeat must not start another close, and the static Hide after it has to cope with no
    // panel being open.
    p->HideMessage();
    WarningPanel::Hide();
    StepFrames(40);
    EXPECT_EQ(Zelq::ServiceContainer::canvas()->childCount(), 0);
    EXPECT_EQ(Logs().Count(Engine::LogType::Error) + Logs().Count(Engine::LogType::Exception), 0);
}

TEST_F(WarningPanels, TimedCloseCountsRealTimeEvenWhilePaused) {
    // HideMessage with a delay, even a delay of 0, waits for a frame, whereas the form without an
    // argument closes within the call.
    WarningPanel* now = WarningPanel::Show(false, false)->HideMessage(0);
    StepFrames(1);
    EXPECT_TRUE(now->IsDisposed()) << "a delay of 0 closes on the next frame";

    Engine::Time::SetTimeScale(0);
    WarningPanel* later = WarningPanel::Show(false, false)->HideMessage(3);
    // 29 frames of 0.1 s are 2.9 s, short of the delay of 3, and two more make 3.1 s. The time
    // scale is 0 throughout, so only real time can have counted.
    StepFrames(29, 0.1f);
    EXPECT_FALSE(later->IsDisposed());
    StepFrames(2, 0.1f);
    EXPECT_TRUE(later->IsDisposed());
}

TEST_F(WarningPanels, AnimatorHearsShowAndHide) {
    // Registers the template again, this time with an animator, in place of the one from SetUp.
    RegisterTestWarningPanel(true);
    WarningPanel* p = WarningPanel::Show(false, false);
    Engine::PanelAnimator* animator = p->animator.Get();
    ASSERT_TRUE(animator);
    EXPECT_TRUE(animator->IsShowing());
    p->HideMessage();
    // No frame is stepped, so the animator has to be told within HideMessage, while the object
    // still has time left to play its exit.
    EXPECT_FALSE(animator->IsShowing());
}

TEST_F(WarningPanels, EndlessProgressPingPongsAndGivesWayToAFill) {
    EXPECT_FLOAT_EQ(WarningPanel::EndlessIndicatorAction::FillAt(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(WarningPanel::EndlessIndicatorAction::FillAt(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(WarningPanel::EndlessIndicatorAction::FillAt(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(WarningPanel::EndlessIndicatorAction::FillAt(1.5f), 0.5f);
    // The fill rises from 0 to 1 in the first second and falls back in the next, repeating every 2
    // s. So 1.5 gives 2 - 1.5 = 0.5, and 3 is the same as 3 - 2 = 1, a full ring.
    EXPECT_FLOAT_EQ(WarningPanel::EndlessIndicatorAction::FillAt(3.0f), 1.0f);

    WarningPanel* p = WarningPanel::Show(false, false)->SetEndlessProgress(true);
    Engine::UI::Image* ring = p->process_indicator.Get();
    EXPECT_TRUE(p->endless_process_enabled);
    EXPECT_TRUE(ring->gameObject()->GetComponent<Zelq::EndlessRotation>());
    StepFrames(30);
    // The fill depends on the global unscaled clock and not on when the progress was started,
    // which is why the test can work out the expected value by itself.
    EXPECT_NEAR(ring->fillAmount(), WarningPanel::EndlessIndicatorAction::FillAt(Engine::Time::unscaledTime()), 1e-4f);

    p->SetProgress(0.3f);
    EXPECT_FALSE(p->endless_process_enabled);
    EXPECT_FALSE(ring->gameObject()->GetComponent<Zelq::EndlessRotation>());
    // A routine that was still running would overwrite the 0.3 on the next frame, so the value is
    // checked only after some frames.
    StepFrames(10);
    EXPECT_FLOAT_EQ(ring->fillAmount(), 0.3f) << "the endless routine is stopped";
}

TEST_F(WarningPanels, ProgressOnAPanelWithoutIndicatorIsLoggedAndThePanelStays) {
    WarningPanel* p = WarningPanel::Show(false, false);
    // Plain Destroy would leave the indicator alive until the end of the frame. It has to be gone
    // before SetProgress tries to use it.
    Engine::DestroyImmediate(p->process_indicator->gameObject());
    p->SetProgress(0.5f);
    auto failures = Logs().Messages(Engine::LogType::Exception);
    ASSERT_EQ(failures.size(), 1u);
    // rfind with position 0 tests for a prefix. The text after the dash is left open.
    EXPECT_EQ(failures[0].rfind("Warning Panel progress NullReferenceException - ", 0), 0u) << failures[0];
    EXPECT_TRUE(WarningPanel::IsShown());
}

TEST_F(WarningPanels, BlinkingPictureRunsOnRealTime) {
    Engine::Time::SetTimeScale(0);
    WarningPanel* p = WarningPanel::Show(false, false)->SetImage(Picture(), true);
    StepFrames(5, 0.1f);
    // The alpha takes one second from 1 to 0.25 and one second back. Five frames are 0.5 s, giving
    // 1 - 0.75 * 0.5 = 0.625, and ten more reach 1.5 s, where the same value is passed on the way
    // up.
    EXPECT_NEAR(p->image->color().a, 1.0f - 0.75f * 0.5f, 0.02f) << "half-way from 1 to 0.25 after half a second";
    StepFrames(10, 0.1f);
    EXPECT_NEAR(p->image->color().a, 1.0f - 0.75f * 0.5f, 0.02f) << "and half-way back after one and a half";
}

TEST_F(WarningPanels, WithoutTemplateAnInertPlaceholderAnswers) {
    Engine::Resources::ClearTemplates();
    // Each setter has to return the placeholder even though it has no text, button or indicator to
    // change, or the chain would break.
    WarningPanel* p = WarningPanel::Show("hello", false, true)->SetTitle("t")->OnAccept({}, true)->SetEndlessProgress(true);
    EXPECT_TRUE(p->IsPlaceholder());
    EXPECT_TRUE(Zelq::ServiceContainer::IsHost(p->gameObject()));
    EXPECT_EQ(WarningPanel::Current(), p);
    bool value = true;
    EXPECT_FALSE(p->TryGetToggleValue(value));
    // The panel was asked to be ordered, but a placeholder has nothing to show and must not hide
    // real views.
    EXPECT_EQ(Zelq::OrderedViewsManager::topNode(), nullptr);

    p->HideMessage(0);
    StepFrames(2);
    EXPECT_FALSE(WarningPanel::IsShown());
    // The placeholder sits on the service host, so closing it removes just the component and keeps
    // the object.
    EXPECT_FALSE(Zelq::ServiceContainer::gameObject()->GetComponent<WarningPanel>());
}

TEST_F(WarningPanels, TryLaterReturnsTheCurrentPanelUnchanged) {
    WarningPanel* open = WarningPanel::Show("busy", false, false);
    EXPECT_EQ(WarningPanel::ShowWarningTryLater(false, false), open);
    EXPECT_EQ(open->warning_text->text(), "busy");
    open->HideMessage();
    WarningPanel* later = WarningPanel::ShowWarningTryLater(false, false);
    // No frame has passed since the close, so the old panel still occupies its memory and the new
    // one cannot have the same address.
    EXPECT_NE(later, open);
    EXPECT_EQ(later->warning_text->text(), "Oh, something broken. Please try again later.");
}

TEST_F(WarningPanels, ReadyMadeTextsFollowTheLanguage) {
    struct Row {
        L lang;
        const char* update_title;
        const char* update_message;
        const char* try_later;
        const char* please_wait;
    };
    const std::vector<Row> rows{
        {L::Russian, "Вышло важное обновление!", "Пожалуйста, обновите игру!",
         "Ой, что-то сломалось. Пожалуйста, повторите попытку позже.", "Пожалуйста, подождите"},
        {L::English, "Update is available!", "Please update!", "Oh, something broken. Please try again later.", "Please wait"},
    };
    for (const Row& row : rows) {
        // Set before the panels are shown, because the texts are taken from the language in force
        // when a dialog is built.
        Languages::SetLanguage(row.lang);
        WarningPanel* update = WarningPanel::ShowUpdateApplication();
        EXPECT_EQ(update->tigle_text->text(), row.update_title);
        EXPECT_EQ(update->warning_text->text(), row.update_message);
        // Needed before the next dialog: ShowWarningTryLater returns the panel that is already
        // open, which here would still carry the update text.
        update->HideMessage();
        WarningPanel* later = WarningPanel::ShowWarningTryLater(false, false);
        EXPECT_EQ(later->warning_text->text(), row.try_later);
        later->HideMessage();
        WarningPanel* wait = WarningPanel::ShowPleaseWait(false, true);
        EXPECT_EQ(wait->warning_text->text(), row.please_wait);
        EXPECT_TRUE(wait->endless_process_enabled);
        TapPanel(wait);
        EXPECT_TRUE(wait->IsDisposed()) << "a background tap closes the waiting dialog";
    }
}

TEST_F(WarningPanels, PleaseWaitSpeaksTenLanguages) {
    // Languages without a translation of their own, such as Romanian, and None as well fall back
    // to the English text.
    const std::vector<std::pair<L, const char*>> rows{
        {L::Arabic, "ارجوك انتظر"},
        {L::Chinese, "请耐心等待"},
        {L::French, "S'il vous plaît, attendez"},
        {L::German, "Warten Sie mal"},
        {L::Italian, "Attendere prego"},
        {L::Polish, "Proszę czekać"},
        {L::Portuguese, "Por favor aguarde"},
        {L::Russian, "Пожалуйста, подождите"},
        {L::Spanish, "Por favor espera"},
        {L::Romanian, "Please wait"},
        {L::English, "Please wait"},
        {L::None, "Please wait"},
    };
    for (auto [lang, text] : rows) EXPECT_EQ(WarningPanel::PleaseWaitText(lang), text) << Languages::Name(lang);
}

TEST_F(WarningPanels, UpdateAcceptOpensTheStoreOnAndroidAndClosesElsewhere) {
    std::vector<std::string> opened;
    // Records the address and reports success, so no real browser or store is started by the test.
    Engine::System::SetUrlOpenerForTests([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    WarningPanel* android = WarningPanel::ShowUpdateApplication();
    android->accept_button->onClick.Invoke();
    ASSERT_EQ(opened.size(), 1u);
    // Only the scheme and path are compared, because the id that follows belongs to the
    // application.
    EXPECT_EQ(opened[0].rfind("market://details?id=", 0), 0u) << opened[0];
    // On Android accepting leaves the update panel open, so the test closes it by hand before the
    // desktop part.
    EXPECT_FALSE(android->IsDisposed());
    android->HideMessage();

    Engine::Application::SetPlatform(Engine::RuntimePlatform::LinuxPlayer);
    WarningPanel* desktop = WarningPanel::ShowUpdateApplication();
    desktop->accept_button->onClick.Invoke();
    // Still 1 from the Android part: on desktop, accepting closes the panel without opening an
    // address.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(desktop->IsDisposed());
}

TEST_F(WarningPanels, NoConnectionShowsTheBlinkingPictureWithoutText) {
    auto picture = Picture();
    // The picture is registered as a function that returns the same sprite each time, so the
    // panel's sprite can be compared by pointer. The sprite was made without a name, and the check
    // on its name shows that it received the registered one.
    Zelq::BuiltinPictures::Register("Nointernet", [picture] { return picture; });
    WarningPanel* p = WarningPanel::ShowNoConnection(false, false);
    EXPECT_EQ(Parts(p), "picture");
    EXPECT_EQ(p->image->sprite(), picture);
    EXPECT_EQ(picture->name, "Nointernet");
    StepFrames(30);
    // The blink starts at full alpha, so any value below 1 after these frames shows that it is
    // running.
    EXPECT_LT(p->image->color().a, 1.0f);
}
