// The page buttons of the album screen and the small demo controllers.
#include <gtest/gtest.h>

#include <fstream>

#include "colouring/engine/configs/PageConfig.h"
#include "colouring/page/CampaignController.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/pages/StartDrawing.h"
#include "colouring/pages/demo/LoadingTextController.h"
#include "colouring/pages/demo/MoveScrollContentButtonController.h"
#include "colouring/pages/demo/NextPageIconRotation.h"
#include "colouring/pages/demo/OpenURLButtonController.h"
#include "colouring/pages/demo/SplitScreenSwitcher.h"
#include "colouring/support/StudioTest.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/image/ImageFile.h"
#include "engine/render/Sprite.h"
#include "engine/system/OpenUrl.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "shell/gate/ParentalGate.h"

namespace {
using Chromix::Demo::ColoringBook::StartDrawing;
using PlayMode = CampaignController::PlayMode;

// Builds page buttons by hand, with the fields a scene would fill in, on top of the engine, sound
// and localization setup of StudioTest::Fixture.
class PageButton : public StudioTest::Fixture {
protected:
    // The caller keeps its own shared pointer to the page, so a test can later compare the
    // selected page with it. The mode and argument differ from what CampaignController shows after
    // Reset, so a press that handed them over can be told from one that did nothing.
    StartDrawing* Button(std::shared_ptr<Chromix::Canvas::Configs::PageConfig> page) {
        auto* go = Engine::GameObject::CreateUI("Page");
        go->AddComponent<Engine::UI::Button>();
        auto* button = go->AddComponent<StartDrawing>();
        button->m_BG = Engine::GameObject::CreateUI("BG", go->transform())->AddComponent<Engine::UI::Image>();
        button->m_Color = Engine::GameObject::CreateUI("Color", go->transform())->AddComponent<Engine::UI::Image>();
        button->m_Contour = Engine::GameObject::CreateUI("Contour", go->transform())->AddComponent<Engine::UI::Image>();
        button->Page = std::move(page);
        button->PictureName = "pic4";
        button->PlayMode = PlayMode::TimeInSeconds;
        button->PlayModeArgument = 75;
        return button;
    }
};

TEST_F(PageButton, APressHandsThePageOverWithAVoiceOnceOnly) {
    auto page = Page("Animals_Owl");
    auto* button = Button(page);
    StepFrames(2);  // the button builds its icon by itself
    button->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    // Shared pointers are compared, so this must be the very config the button was given, not an
    // equal copy.
    EXPECT_EQ(Chromix::Canvas::AppData::SelectedPageConfig(), page);
    EXPECT_EQ(GameStateHolder::CurrentPicture(), "pic4");
    EXPECT_EQ(CampaignController::Instance()->Mode, PlayMode::TimeInSeconds);
    EXPECT_FLOAT_EQ(CampaignController::Instance()->Argument, 75);
    // PlayingVoices only asks about the names in VoiceNames(), so a voice missing from that list
    // would go unnoticed here.
    const auto voices = PlayingVoices();
    ASSERT_EQ(voices.size(), 1u);
    // One of these ten may play, so the test accepts whichever was picked. A new cheer has to be
    // added both here and in VoiceNames().
    const std::vector<std::string> cheers = {"69", "71", "95", "120", "165", "166", "297", "310", "452", "954"};
    EXPECT_NE(std::find(cheers.begin(), cheers.end(), voices[0]), cheers.end());

    // Clears the traces of the first press: the voice, the selected page and the campaign mode. No
    // frame has passed, so the two-second clip would still be playing and the final check for
    // silence would fail without this.
    Zelq::AudioController::Release(Zelq::StreamGroup::VOICE);
    Chromix::Canvas::AppData::SelectedPageConfig() = nullptr;
    CampaignController::Instance()->Reset();
    button->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    EXPECT_EQ(Chromix::Canvas::AppData::SelectedPageConfig(), nullptr) << "a button acts once";
    EXPECT_EQ(CampaignController::Instance()->Mode, PlayMode::Normal);
    EXPECT_TRUE(PlayingVoices().empty());
}

TEST_F(PageButton, ThePaintedIconShowsOverThePreviewOnceThePageWasSaved) {
    auto page = Page("Animals_Pig");
    auto* button = Button(page);
    button->GetIcons();
    // Page() makes its preview and line drawing 32 by 24, and fills the line drawing with a flat
    // grey of 40, which is the value read from the contour below.
    EXPECT_EQ(button->m_BG->sprite()->texture()->width(), 32) << "the coloured preview";
    EXPECT_EQ(button->m_Contour->sprite()->texture()->GetPixel(1, 1).r, 40) << "the line drawing";
    EXPECT_FLOAT_EQ(button->m_Color->color().a, 0) << "not painted yet";

    // The saved icon goes to the path the page itself names. Its 256 pixels of width tell it apart
    // from the 32 of the preview, and the tolerance of 4 on green leaves room for small changes
    // through saving and loading.
    ASSERT_TRUE(Engine::SaveImageFile(page->IconSavePath(), Engine::Image(256, 256, {10, 200, 90, 255}), 100));
    button->GetIcons();
    EXPECT_FLOAT_EQ(button->m_Color->color().a, 1);
    ASSERT_TRUE(button->m_Color->sprite());
    EXPECT_EQ(button->m_Color->sprite()->rect().width, 256);
    EXPECT_NEAR(button->m_Color->sprite()->texture()->GetPixel(100, 100).g, 200, 4);

    // The stream is a temporary, so the file is emptied, written and closed by the end of this
    // statement, before GetIcons reads it.
    std::ofstream(page->IconSavePath()) << "broken";
    button->GetIcons();
    EXPECT_FLOAT_EQ(button->m_Color->color().a, 0) << "an icon that does not decode is not shown";
}

TEST_F(PageButton, ABlankPageKeepsWhatTheButtonShowed) {
    auto blank = std::make_shared<Chromix::Canvas::Configs::BlankPageConfig>();
    blank->UniqueId = "blank";
    auto* button = Button(blank);
    // A sprite of the test's own, so the comparison after GetIcons shows that the very same object
    // is still in place.
    auto kept = Engine::Sprite::Create(Engine::Texture2D::Create(4, 4));
    button->m_BG->SetSprite(kept);
    button->GetIcons();
    EXPECT_EQ(button->m_BG->sprite(), kept);
}

TEST_F(PageButton, TheScreenAspectValueFollowsTheWindowShape) {
    auto* button = Button(Page("p"));
    // Both expected values fit 0.4675 minus half the width-to-height ratio: 1920/1080 is 1.7778
    // and gives about -0.4214, while 1024/768 is 1.3333 and gives about -0.1992.
    for (auto [w, h, expected] : std::vector<std::tuple<int, int, float>>{{1920, 1080, -0.42139f}, {1024, 768, -0.19917f}}) {
        Engine::Screen::SetSize(w, h);
        // Called again after each change of screen size, so that ScreenAspect gives the value for
        // the new shape.
        button->SetIconAspect();
        EXPECT_NEAR(button->ScreenAspect(), expected, 1e-4f) << w << "x" << h;
    }
}

// Adds nothing to the fixture; it gives the controller tests a suite name of their own.
class DemoControllers : public StudioTest::Fixture {};

TEST_F(DemoControllers, TheLoadingTextCountsUpToThreeDotsTwiceASecond) {
    auto* go = Engine::GameObject::CreateUI("Loading");
    auto* text = go->AddComponent<Engine::UI::Text>();
    go->AddComponent<Chromix::Demo::ColoringBook::LoadingTextController>()->text = text;
    StepFrames(1, 0.25f);  // it starts counting here
    std::vector<std::string> seen = {text->text()};
    for (int i = 0; i < 5; ++i) {
        // Two frames of a quarter second make one sample every half second, the pace at which a
        // dot is added.
        StepFrames(2, 0.25f);
        seen.push_back(text->text());
    }
    // The cycle has four texts, so six samples run past the wrap from three dots to none and show
    // that the count starts again.
    EXPECT_EQ(seen, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."}));
}

TEST_F(DemoControllers, TheScrollButtonPushesTheListAndIsOffWhereItLocks) {
    auto* view = Engine::GameObject::CreateUI("View");
    view->rectTransform()->SetSizeDelta({400, 200});
    auto* scroll = view->AddComponent<Engine::UI::ScrollRect>();
    scroll->vertical = false;
    auto* content = Engine::GameObject::CreateUI("Content", view->transform())->rectTransform();
    // Anchored and pivoted at its left edge, the content rests at x 0 with its start in view.
    // Being 1600 wide in a view of 400, it has 1200 units to travel.
    content->SetAnchorMin({0, 0.5f});
    content->SetAnchorMax({0, 0.5f});
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({1600, 200});
    scroll->SetContent(content);
    auto* go = Engine::GameObject::CreateUI("Next");
    auto* button = go->AddComponent<Engine::UI::Button>();
    auto* push = go->AddComponent<Chromix::Demo::ColoringBook::MoveScrollContentButtonController>();
    push->ScrollRect = scroll;
    push->button = button;
    // A negative x velocity moves the content left, towards its later items.
    push->VelocityPerClick = {-900, 0};
    push->LockOnPosition = {0, 0};
    StepFrames(1);
    EXPECT_FALSE(button->interactable()) << "resting at the lock position";
    // Called directly instead of through the button, which is off at this moment.
    push->OnClick();
    EXPECT_FLOAT_EQ(scroll->velocity().x, -900);
    StepFrames(5);
    // With 1200 units of travel, 0.001 stands for 1.2 units, enough to show that the list has left
    // the lock position.
    EXPECT_GT(scroll->horizontalNormalizedPosition(), 0.001f);
    EXPECT_TRUE(button->interactable());
}

TEST_F(DemoControllers, TheArrowTurnsWithTheListAndTheSplitSwitchHidesTheSingleView) {
    auto* content = Engine::GameObject::CreateUI("Content")->rectTransform();
    auto* arrow = Engine::GameObject::CreateUI("Arrow");
    auto* turn = arrow->AddComponent<Chromix::Demo::ColoringBook::NextPageIconRotation>();
    turn->ContentRect = content;
    // An offset of 515 on y has to come out as a quarter turn about z. The frame after it gives
    // the component the chance to follow the content.
    content->SetAnchoredPosition({0, 515});
    StepFrames(1);
    EXPECT_FLOAT_EQ(arrow->transform()->localEulerAngles().z, 90);

    auto* single = Engine::GameObject::Create("Single");
    auto* switcher = Engine::GameObject::Create("Switch")->AddComponent<Chromix::Demo::ColoringBook::SplitScreenSwitcher>();
    switcher->SingleViewObjects = {single};
    // No frame is stepped between these calls and their checks, so the switch has to take effect
    // within the call.
    switcher->ShowSpleetScreen(true);
    EXPECT_FALSE(single->activeSelf());
    switcher->ShowSpleetScreen(false);
    EXPECT_TRUE(single->activeSelf());
}

TEST_F(DemoControllers, ALinkButtonAsksAGrownUpBeforeTheLinkOpens) {
    // Stands in for the popup asset under the name it is loaded by, with the question text as the
    // one field filled in.
    Engine::Resources::RegisterTemplate("ParentCheckPopup", [](Engine::Transform* parent) {
        auto* root = Engine::GameObject::CreateUI("ParentCheckPopup", parent);
        auto* popup = root->AddComponent<ParentCheckPopup>();
        popup->QuestionText = Engine::GameObject::CreateUI("Question", root->transform())->AddComponent<Engine::UI::Text>();
        return root;
    });
    std::vector<std::string> opened;
    // Records each address instead of opening a browser, and returns true as a successful opening
    // would.
    Engine::System::SetUrlOpenerForTests([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    auto* canvas = Engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<Engine::UI::Canvas>();
    auto* go = Engine::GameObject::CreateUI("Link", canvas->transform());
    go->AddComponent<Engine::UI::Button>();
    auto* link = go->AddComponent<Chromix::Demo::ColoringBook::OpenURLButtonController>();
    link->Url = "https://example.org/help";
    StepFrames(1);
    go->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    // The press alone must open nothing; the address may only arrive after the right answer below.
    EXPECT_TRUE(opened.empty());
    auto popups = canvas->GetComponentsInChildren<ParentCheckPopup>();
    ASSERT_EQ(popups.size(), 1u) << "the gate stands over the button's canvas";
    // The link is checked with no frame in between, so it has to open within this call.
    popups[0]->RightAnswer();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/help"});
}
}  // namespace
