// The congratulation overlay: the music dip and the banner across show, hide and scene switches,
// the continue button's run-time listeners, and the OK button's target.
#include <gtest/gtest.h>

#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/scenes/SceneComponents.h"
#include "shell/congratulation/Congratulation.h"
#include "shell/congratulation/OverlayTemplate.h"
#include "shell/music/ShellAudioTest.h"

using Zelq::Scenes;

namespace {

using ShellTest::BuildOverlay;

class Overlay : public ShellTest::ShellAudioTest {
protected:
    void SetUp() override {
        ShellAudioTest::SetUp();
        Engine::Resources::RegisterTemplate(Congratulation::PREFAB_PATH, BuildOverlay);
        UseScenes({"Home", "Game", "MainMenu", "FunGamesMenu"});
        Congratulation::Initialize();
        // Instance makes the overlay on demand, while Initialize alone creates no object. This
        // check therefore also builds the overlay the tests start with, and it needs the template
        // registered above.
        ASSERT_NE(Congratulation::Instance(), nullptr);
    }
    static bool CanvasOn() { return Congratulation::Instance()->m_Canvas->gameObject()->activeSelf(); }
    static Engine::UI::Button* ContinueButton() { return Congratulation::Instance()->m_ContinueButton.Get(); }
    static std::string OKTarget() { return Congratulation::Instance()->m_OKButton->safeTarget; }
};

TEST_F(Overlay, ShowHalvesTheMusicForTheRunOnlyAndHideGivesItBack) {
    Music()->SetVolume(0.8f, true);
    // Without this step the pending save would land after the count is taken and look like one
    // caused by the overlay.
    Step();  // the batched save
    const int saves = Engine::PlayerPrefs::SaveCount();
    Congratulation::Show();
    EXPECT_TRUE(CanvasOn());
    EXPECT_TRUE(Congratulation::IsShown());
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.4f);
    Congratulation::Hide();
    EXPECT_FALSE(CanvasOn());
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.8f);
    // Gives a batched save time to happen, so an unchanged count means that Show and Hide asked
    // for none.
    Step(2);
    EXPECT_EQ(Engine::PlayerPrefs::SaveCount(), saves);
    EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat(std::string("zelqgroupvolume") + Music()->stream_type_name), 0.8f)
        << "the saved music setting is never touched";
}

TEST_F(Overlay, ASecondShowKeepsTheVolumeInForceAtTheFirst) {
    Music()->SetVolume(0.8f);
    Congratulation::Show();
    // A second halving would give 0.2, and remembering the volume again would make Hide return to
    // 0.4 instead of 0.8.
    Congratulation::Show();
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.4f) << "the music is halved once";
    Congratulation::Hide();
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.8f);
}

TEST_F(Overlay, SceneSwitchesWithoutAShowLeaveTheMusicAlone) {
    Music()->SetVolume(0.3f);
    SwitchTo("Game");
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.3f);
    Congratulation::Show();
    Music()->SetVolume(0.0f);  // the music was muted while the overlay was up ...
    SwitchTo("Home");
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.3f) << "... the switch gives back what was in force at the show";
    Music()->SetVolume(0.6f);
    SwitchTo("Game");
    // The volume remembered at the show was used up by the last switch. If it were still kept,
    // this switch would pull the music back to 0.3.
    EXPECT_FLOAT_EQ(Music()->Volume(), 0.6f);
}

TEST_F(Overlay, AVisibleBannerHidesWhileUpAndReturnsAtEveryLaterHideUntilAShowFindsItHidden) {
    ads->bannerVisible = true;
    Congratulation::Show();
    EXPECT_FALSE(ads->bannerVisible);
    EXPECT_TRUE(Congratulation::NeedShowBannerAfterHidePanel());
    // This time the banner is already down because of the first Show. Reading its state afresh
    // would clear the flag, and Hide would then leave the banner off.
    Congratulation::Show();
    EXPECT_TRUE(Congratulation::NeedShowBannerAfterHidePanel()) << "a second show does not take the hidden banner for the user's";
    Congratulation::Hide();
    EXPECT_TRUE(ads->bannerVisible);
    ads->bannerVisible = false;  // the ads layer hid it for the next scene
    SwitchTo("Game");
    EXPECT_TRUE(ads->bannerVisible) << "the flag is kept after the hide";

    ads->bannerVisible = false;
    Congratulation::Show();
    EXPECT_FALSE(Congratulation::NeedShowBannerAfterHidePanel());
    // Comparing the number of show calls is stricter than looking at the banner alone: it also
    // catches one that is shown and hidden again straight away.
    const int shows = ads->bannerShows;
    Congratulation::Hide();
    SwitchTo("Home");
    EXPECT_EQ(ads->bannerShows, shows);
    EXPECT_FALSE(ads->bannerVisible);
}

TEST_F(Overlay, TheContinueButtonRunsOnlyTheCurrentGamesActionAndHides) {
    Congratulation::Show();
    EXPECT_FALSE(ContinueButton()->gameObject()->activeSelf()) << "hidden unless a game activates it";
    Congratulation::Hide();

    int first = 0, second = 0;
    Congratulation::ActivateContinueButton([&] { ++first; });
    Congratulation::Show();
    EXPECT_TRUE(ContinueButton()->gameObject()->activeInHierarchy());
    // The hide comes first in the listener list and the game's action is dropped after use, so the
    // action has to survive a hide that happens within this same Invoke.
    ContinueButton()->onClick.Invoke();  // the tap: the template's hide is wired before the action
    EXPECT_EQ(first, 1) << "the game's action runs although the hide was wired first";
    Step();
    EXPECT_FALSE(Congratulation::IsShown());
    EXPECT_FALSE(ContinueButton()->gameObject()->activeSelf());
    EXPECT_EQ(ContinueButton()->onClick.Count(), 1) << "only the template's own wiring is left";

    Congratulation::ActivateContinueButton([&] { ++second; });
    Congratulation::Show();
    // Had the first listener stayed on the button, this one tap would raise both counters.
    ContinueButton()->onClick.Invoke();
    Step();
    EXPECT_EQ(first, 1) << "an earlier game's restart never runs again";
    EXPECT_EQ(second, 1);
}

TEST_F(Overlay, OKLeadsWhereTheGameSetAndThenBackToTheHome) {
    SwitchTo("Game");
    // The home is the target until a game sets another, and it becomes the target again after the
    // switch below.
    EXPECT_EQ(OKTarget(), "MainMenu");
    Congratulation::ActivateContinueButton([] {});
    Congratulation::SetSceneOnOKButton(Scenes::FunGamesMenu);
    Congratulation::Show();
    EXPECT_EQ(OKTarget(), "FunGamesMenu");
    Engine::UI::PointerEventData tap;
    // Calls the button's handler directly with blank event data, so the test needs no pointer
    // position.
    Congratulation::Instance()->m_OKButton->OnPointerClick(tap);
    EXPECT_TRUE(Congratulation::IsShown()) << "the overlay stays up under the fade";
    FinishSwitch();
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "FunGamesMenu");
    EXPECT_FALSE(Congratulation::IsShown());
    EXPECT_FALSE(ContinueButton()->gameObject()->activeSelf());
    // The target and the continue button are both reset by the switch, so the next game does not
    // inherit this one's choices.
    EXPECT_EQ(OKTarget(), "MainMenu");
    ASSERT_NE(Congratulation::Instance(), nullptr) << "the overlay survives scene loads";
}

TEST_F(Overlay, IsMadeWhenAGameFirstNeedsItNotAtInitialize) {
    Engine::Destroy(Congratulation::Instance()->gameObject());
    // Destroy takes effect at the end of the frame, so Find would still see the old overlay
    // without this step.
    Step();
    Congratulation::Initialize();
    EXPECT_EQ(Engine::GameObject::Find("Congratulation"), nullptr) << "nothing is made until a game needs it";
    // Neither Hide nor a scene switch nor IsShown may build the overlay, as the second Find below
    // confirms.
    Congratulation::Hide();  // nothing to hide yet
    SwitchTo("Game");
    EXPECT_FALSE(Congratulation::IsShown());
    EXPECT_EQ(Engine::GameObject::Find("Congratulation"), nullptr);

    // Setting the target is the first call that needs an overlay, so it builds one, and the value
    // must reach the new button.
    Congratulation::SetSceneOnOKButton(Scenes::FunGamesMenu);
    ASSERT_NE(Engine::GameObject::Find("Congratulation"), nullptr);
    EXPECT_EQ(OKTarget(), "FunGamesMenu");
    Congratulation::Show();
    EXPECT_TRUE(CanvasOn());
    SwitchTo("Home");
    EXPECT_FALSE(Congratulation::IsShown());
    ASSERT_NE(Engine::GameObject::Find("Congratulation"), nullptr) << "once made it survives scene loads";
}

TEST_F(Overlay, IsMadeOnceAndAMissingTemplateIsLogged) {
    Congratulation* first = Congratulation::Instance();
    Congratulation::Initialize();
    // Comparing the pointer with the one from before shows that a second Initialize keeps the
    // existing overlay and does not replace it.
    EXPECT_EQ(Congratulation::Instance(), first);
    EXPECT_EQ(Engine::GameObject::Find("Congratulation"), first->gameObject());

    Engine::Destroy(first->gameObject());
    Step();
    // With the old overlay gone and no template left, the next Instance call has nothing to build
    // from. It must return null and log the missing name.
    Engine::Resources::ClearTemplates();
    Congratulation::Initialize();
    EXPECT_EQ(Congratulation::Instance(), nullptr);
    EXPECT_TRUE(Logs().Contains("Congratulation: the template \"Congratulation\" is missing"));
    Congratulation::Show();  // logged, no crash
    EXPECT_TRUE(Logs().Contains("Congratulation: Show before the overlay was made"));
}

}  // namespace
