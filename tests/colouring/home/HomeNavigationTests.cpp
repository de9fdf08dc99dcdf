// The colouring home's panels: the view it reopens, the back key, the rating offer with its stars
// and the parental gate before the store, and the language boxes.
#include <gtest/gtest.h>

#include "colouring/home/LanguageSelectGroup.h"
#include "colouring/home/NavigationController.h"
#include "colouring/home/VotingPanelScript.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/support/HomeRig.h"
#include "colouring/support/StudioTest.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/system/OpenUrl.h"
#include "shell/gate/ParentalGate.h"

namespace {
using StudioTest::HomeRig;

// The parental gate as the content makes it, without its pictures: a popup with the answers 2..9.
Engine::GameObject* BuildGate(Engine::Transform* parent) {
    auto* root = Engine::GameObject::CreateUI("ParentCheckPopup", parent);
    // Kept inactive until it is filled, so that the popup wakes with its question, close button
    // and answers in place.
    root->SetActive(false);
    auto* popup = root->AddComponent<ParentCheckPopup>();
    popup->QuestionText = Engine::GameObject::CreateUI("Question", root->transform())->AddComponent<Engine::UI::Text>();
    popup->CloseButton = Engine::GameObject::CreateUI("Close", root->transform())->AddComponent<Engine::UI::Button>();
    for (int v = 2; v <= 9; ++v) {
        auto* go = Engine::GameObject::CreateUI("Answer " + std::to_string(v), root->transform());
        auto* answer = go->AddComponent<ParentAnswer>();
        answer->Button = go->AddComponent<Engine::UI::Button>();
        answer->Value = v;
        // The link runs both ways: the answer knows its popup, and the popup lists the answer
        // among its choices.
        answer->Popup = popup;
        popup->Answers.emplace_back(answer);
    }
    root->SetActive(true);
    return root;
}

// Builds a small colouring home around NavigationController and checks which panel is active after
// start, key presses and button calls. Tests put the stored state, such as the screen to show or
// the painting count, in place before Build, because the controller acts on it when it starts.
// Addresses that would be opened are collected in opened instead.
class Home : public StudioTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The gate is created from a template looked up by name, so BuildGate has to be registered
        // before a test opens it.
        Engine::Resources::RegisterTemplate("ParentCheckPopup", BuildGate);
        // Replaces the real opener: the address is noted and success reported, so no browser
        // starts during the tests.
        Engine::System::SetUrlOpenerForTests([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Engine::SceneManager::Register("MainMenu", [] {});
        Engine::SceneManager::LoadSceneImmediate("MainMenu");
        StepFrames(1);
        Albums({16, 8, 8});
    }
    // The home with its two panels and its overlay panels, started.
    void Build() {
        // Build can run more than once in a test; assigning here destroys the rig of the previous
        // run.
        rig = std::make_unique<HomeRig>(3);
        auto* home = Engine::GameObject::CreateUI("Home");
        main = Engine::GameObject::CreateUI("Main", home->transform());
        // Moved under the home so that the album panel belongs to the same tree and goes away with
        // it when a test destroys the home.
        rig->albums->transform()->SetParent(home->transform());
        settings = Engine::GameObject::CreateUI("Settings", home->transform());
        settings->SetActive(false);
        voting = Engine::GameObject::CreateUI("Voting", home->transform());
        voting->SetActive(false);
        settingsButton = Engine::GameObject::CreateUI("SettingsButton", main->transform())->AddComponent<Engine::UI::Button>();
        // The home is switched off while the controller is added and wired, and on again
        // afterwards, so its start sees the panels and buttons already set.
        home->SetActive(false);
        nav = home->AddComponent<NavigationController>();
        // The order fixes the numbers that CurrentPanel reports: 0 for the main panel and 1 for
        // the albums.
        nav->Panels = {main, rig->albums->gameObject()};
        nav->SettingsPanel = settings;
        nav->VotingPanel = voting;
        nav->AlbumController = rig->albums;
        nav->SettingsButton = settingsButton;
        nav->ParentGateParent = home->transform();
        home->SetActive(true);
        StepFrames(2);
    }
    void Back() {
        // Press and release fall in different frames, so that calling Back again counts as a new
        // press.
        Engine::Input::QueueKey(Engine::KeyCode::Escape, true);
        StepFrames(1);
        Engine::Input::QueueKey(Engine::KeyCode::Escape, false);
        StepFrames(1);
    }
    std::unique_ptr<HomeRig> rig;
    NavigationController* nav = nullptr;
    Engine::GameObject *main = nullptr, *settings = nullptr, *voting = nullptr;
    Engine::UI::Button* settingsButton = nullptr;
    std::vector<std::string> opened;
};

TEST_F(Home, ReopensTheViewTheChildCameFrom) {
    // Set before Build, because the controller reads the wanted screen once while starting.
    GameStateHolder::ScreenToShow() = GameStateHolder::MainSceeneScreen::gallery;
    GameStateHolder::CurrentPictureFreecoloring() = true;
    Build();
    EXPECT_EQ(nav->CurrentPanel, 1);
    EXPECT_FALSE(main->activeSelf());
    EXPECT_TRUE(rig->albums->GalleryMode);
    // The flag is cleared on the way in, so a free colouring page does not mark the pages opened
    // after it.
    EXPECT_FALSE(GameStateHolder::CurrentPictureFreecoloring());
    EXPECT_EQ(m_Ads->interstitials, 1);
    EXPECT_GE(m_Ads->bannerHides, 1);
    EXPECT_FALSE(NavigationController::FirstTimeShowingAlbumPanel());
}

TEST_F(Home, TheBackKeyClosesTheOverlaysFirstThenLeavesTheAlbumsThenQuits) {
    Build();
    EXPECT_EQ(nav->CurrentPanel, 0);
    nav->SetCurrentPanel(1);
    settingsButton->onClick.Invoke();
    // Both overlays are now open above the album panel, which gives the back key four steps to
    // take: rating, settings, albums, quit.
    nav->SwitchPanel(NavigationController::PanelType::VotingPanel, true);
    ASSERT_TRUE(settings->activeSelf());
    Back();
    EXPECT_FALSE(voting->activeSelf()) << "the rating panel first";
    EXPECT_TRUE(settings->activeSelf());
    Back();
    EXPECT_FALSE(settings->activeSelf());
    EXPECT_EQ(nav->CurrentPanel, 1);
    Back();
    EXPECT_EQ(nav->CurrentPanel, 0);
    EXPECT_TRUE(main->activeSelf());
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    Back();
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
    // The request belongs to the application and not to this fixture, so it is cleared before
    // other tests run.
    Engine::Application::ClearQuitRequest();
}

TEST_F(Home, TheRatingIsOfferedAtTheFourthAndEighthPageUntilAGoodRating) {
    struct Case {
        int attempts;
        bool positive;
        bool offered;
        // The count expected after the home has started. An offer moves it on by one, 4 to 5 or 8
        // to 9, so coming home again without painting does not repeat the offer.
        int after;
    };
    for (const Case& c : std::vector<Case>{{3, false, false, 3},
                                           {4, false, true, 5},
                                           {5, false, false, 5},
                                           {8, false, true, 9},
                                           {9, false, false, 9},
                                           {4, true, false, 4}}) {
        // Both values are overwritten for each case, since Build starts a controller that reads
        // them and may change the count.
        Engine::PlayerPrefs::SetInt("paintingAttemos", c.attempts);
        Engine::PlayerPrefs::SetInt("IsPositiveVote", c.positive ? 1 : 0);
        Build();
        EXPECT_EQ(voting->activeSelf(), c.offered) << c.attempts;
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("paintingAttemos"), c.after) << c.attempts;
        // The old home has to be gone before the next case, and the frame completes its removal.
        Engine::Destroy(nav->gameObject());
        StepFrames(1);
    }
}

class Voting : public Home {
protected:
    void BuildPanel() {
        Build();
        // Makes sure the panel is off while it is wired, even if the controller offered the rating
        // during Build.
        voting->SetActive(false);
        for (int i = 0; i < 5; ++i) {
            stars.push_back(Engine::GameObject::CreateUI("Star", voting->transform())->AddComponent<Engine::UI::Image>());
            // Every star gets sprites of its own, so comparing pointers shows both the state and
            // that the right list position was used.
            on.push_back(Engine::Sprite::Create(Engine::Texture2D::Create(2, 2)));
            off.push_back(Engine::Sprite::Create(Engine::Texture2D::Create(2, 2)));
        }
        submit = Engine::GameObject::CreateUI("Submit", voting->transform())->AddComponent<Engine::UI::Button>();
        panel = voting->AddComponent<VotingPanelScript>();
        for (auto* s : stars) panel->Stars.emplace_back(s);
        panel->EnabledStarSprite = on;
        panel->DisabledStarSprite = off;
        panel->SubmitButton = submit;
        voting->SetActive(true);
    }
    // Finds the gate currently open under the home, where ParentGateParent places it. Popups that
    // are switched off are passed over, and null means that no gate is open.
    ParentCheckPopup* Gate() {
        for (auto* p : nav->gameObject()->GetComponentsInChildren<ParentCheckPopup>())
            if (p->gameObject()->activeInHierarchy()) return p;
        return nullptr;
    }
    std::vector<Engine::UI::Image*> stars;
    std::vector<std::shared_ptr<Engine::Sprite>> on, off;
    Engine::UI::Button* submit = nullptr;
    VotingPanelScript* panel = nullptr;
};

TEST_F(Voting, StarsLightUpToTheChoiceAndSubmitWaitsForOne) {
    BuildPanel();
    EXPECT_FALSE(submit->interactable());
    // Gives the spoken prompt time to begin; after that exactly one of two clips must be playing.
    StepFrames(40);
    const auto voices = PlayingVoices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_TRUE(voices[0] == "302" || voices[0] == "1330");
    // The argument is a number of stars, so 3 lights indices 0 to 2 and leaves 3 and 4 dark.
    panel->Voting(3);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(stars[static_cast<size_t>(i)]->sprite(), i < 3 ? on[static_cast<size_t>(i)] : off[static_cast<size_t>(i)]);
    EXPECT_TRUE(submit->interactable());
    // A lower choice also puts stars out: index 1 was lit by the three and is dark again after the
    // one.
    panel->Voting(1);
    EXPECT_EQ(stars[1]->sprite(), off[1]);
}

TEST_F(Voting, TheStorePageOpensOnlyAfterTheParentalGate) {
    BuildPanel();
    panel->Voting(2);
    panel->OnButtonClick();
    EXPECT_FALSE(voting->activeSelf());
    ParentCheckPopup* gate = Gate();
    ASSERT_TRUE(gate) << "a grown-up is asked first";
    EXPECT_TRUE(opened.empty());
    // Tries one wrong answer and stops. The same gate stays usable, since the right answer is
    // given to it next.
    for (auto& a : gate->Answers)
        if (!a->IsRight) {
            a->Answer();
            break;
        }
    EXPECT_TRUE(opened.empty()) << "a wrong answer opens nothing";
    for (auto& a : gate->Answers)
        if (a->IsRight) a->Answer();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], Zelq::ConstSettings::GetApplicationMarketURL());
    // The address was opened, yet two stars do not count as a good rating, so the stored mark
    // stays 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("IsPositiveVote", 0), 0) << "two stars: offered again later";

    voting->SetActive(true);
    panel->Voting(5);
    panel->OnButtonClick();
    // Five stars set the mark as soon as the button is pressed, before the gate has been answered.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("IsPositiveVote"), 1);
    ASSERT_TRUE(Gate());
    Gate()->ForceClose();
    // Still 1 from the first round; closing the gate adds no address.
    EXPECT_EQ(opened.size(), 1u) << "the gate closed: nothing opened";
}

TEST_F(Home, TheLanguageBoxesTickTheStoredLanguageOrEnglish) {
    auto* group = Engine::GameObject::CreateUI("Languages");
    // Inactive until the boxes and the callback are set, because the first choice is made and
    // announced on activation.
    group->SetActive(false);
    auto* boxes = group->AddComponent<LanguageSelectGroup>();
    std::vector<Engine::UI::Image*> images;
    for (int i = 0; i < 10; ++i) {
        images.push_back(Engine::GameObject::CreateUI("Box", group->transform())->AddComponent<Engine::UI::Image>());
        boxes->CheckBoxes.emplace_back(images.back());
    }
    std::string heard;
    boxes->OnChecked = [&](const std::string& code) { heard = code; };
    group->SetActive(true);
    StepFrames(1);
    // No language was stored, so the group falls back to box 1, English, and also saves and
    // reports that choice.
    EXPECT_EQ(boxes->CheckedIndex(), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("LANG"), "en");
    EXPECT_EQ(heard, "en");
    // The tick is shown through transparency: alpha 1 for the chosen box and 0 for the others.
    EXPECT_FLOAT_EQ(images[1]->color().a, 1);
    EXPECT_FLOAT_EQ(images[0]->color().a, 0);
    boxes->Check(6);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("LANG"), "ru");
    EXPECT_FLOAT_EQ(images[1]->color().a, 0);
    EXPECT_FLOAT_EQ(images[6]->color().a, 1);
    // Ten boxes have indices 0 to 9, so 10 is just past the end and the stored language stays as
    // it was.
    boxes->Check(10);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("LANG"), "ru") << "no such box";
}
}  // namespace
