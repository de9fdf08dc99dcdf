// The rate-me dialog's parts: stars lighting up to the chosen one and telling the module, the rate
// button locked until a star (or a satisfied press when it ignores the stars) and growing once one
// is chosen, the close button, the panel's fade and its hiding under another view, and the
// counter of shown dialogs.
#include <gtest/gtest.h>

#include "../EngagementTestKit.h"
#include "engagement/rateme/RateMeComponents.h"
#include "engagement/rateme/RateMeModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/views/OrderedViewsManager.h"

namespace {
using namespace RateMePlugin;

// The helpers build the smallest objects the dialog's scripts can run on. The parts do not hold
// pointers to one another here: they meet through static events and the state of RateMeModule, so
// a test can raise an event in place of a real press.
class RateMeParts : public EngagementTest::ServicesTest {
protected:
    // The image is added before the script, which uses it as starImage. The x position matters,
    // because it decides which stars count as left of the chosen one.
    static StarScript* Star(float x, bool positive) {
        auto* go = Engine::GameObject::CreateUI("Star");
        go->AddComponent<Engine::UI::Image>();
        go->transform()->SetPosition({x, 0, 0});
        auto* star = go->AddComponent<StarScript>();
        star->positive = positive;
        return star;
    }
    static float Alpha(const StarScript* s) { return s->starImage->color().a; }
    // Returns the button so that a test can add the script under test to the same object, where
    // the script finds the button as its btn.
    static Engine::UI::Button* Button(const std::string& name) {
        auto* go = Engine::GameObject::CreateUI(name);
        go->AddComponent<Engine::UI::Image>();
        return go->AddComponent<Engine::UI::Button>();
    }
};

TEST_F(RateMeParts, TheChosenStarAndThoseLeftOfItLightUpAndTheModuleHearsTheAnswer) {
    std::vector<StarScript*> stars;
    // The fourth and fifth stars are the satisfied ones, and x grows with the index.
    for (int i = 0; i < 5; ++i) stars.push_back(Star(static_cast<float>(i), i >= 3));
    for (auto* s : stars) EXPECT_FLOAT_EQ(Alpha(s), PanelScript::target_alpha) << "all dim at first";

    Engine::UI::PointerEventData press;
    stars[2]->OnPointerDown(press);
    // With index 2 pressed, stars 0 to 2 are at full alpha, and 3 and 4 stay at target_alpha.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Alpha(stars[i]), i <= 2 ? 1.0f : PanelScript::target_alpha) << i;
    EXPECT_FALSE(RateMeModule::positive());
    // The unsatisfied star was pressed first, so this also shows that a later star replaces the
    // earlier answer.
    stars[4]->OnPointerDown(press);
    EXPECT_TRUE(RateMeModule::positive());
    EXPECT_TRUE(RateMeModule::HasPendingAutoRate()) << "a satisfied star rates by itself after a second";
}

TEST_F(RateMeParts, TheRateButtonWaitsForAStarUnlessItIgnoresThem) {
    int rated = 0;
    // The event is static and both buttons of this test raise it, so the count runs on: 1 after
    // the first button and 2 after the second.
    RateButtonScript::OnRateClicked() += Engine::Action([&] { ++rated; });
    auto* locked = Button("Rate")->gameObject()->AddComponent<RateButtonScript>();
    auto* button = locked->btn.Get();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->interactable());
    // Invoked directly, without a pointer press, so the lock has to hold for the event itself and
    // not just for the button's look.
    button->onClick.Invoke();
    EXPECT_EQ(rated, 0) << "no star yet";
    // Raises the star event with an unsatisfied answer. Any choice unlocks the button, not just a
    // good one.
    StarScript::OnStarClicked().Invoke(false, 0);
    EXPECT_TRUE(button->interactable());
    button->onClick.Invoke();
    EXPECT_EQ(rated, 1);

    // Set up before it is enabled, as a scene's data sets it.
    auto* freeObject = Button("Rate anyway")->gameObject();
    freeObject->SetActive(false);
    auto* free = freeObject->AddComponent<RateButtonScript>();
    free->ignoreStars = true;
    freeObject->SetActive(true);
    // Cleared first, so the true found after the press can only come from the press.
    RateMeModule::SetPositive(false);
    free->btn->onClick.Invoke();
    EXPECT_TRUE(RateMeModule::positive()) << "a press without stars is a satisfied answer";
    EXPECT_EQ(rated, 2);
}

TEST_F(RateMeParts, TheGrowingButtonBouncesToItsSizeOnceAStarIsChosen) {
    auto* grow = Button("Rate")->gameObject()->AddComponent<RateMeButton>();
    // The fields are filled in before the first frame is stepped, so the sizes are in place when
    // the button takes its initial one.
    grow->m_RectTransform = grow->gameObject()->rectTransform();
    grow->m_InitialSize = {180, 180};
    grow->m_ActiveSize = {230, 230};
    StepFrames(1);
    EXPECT_EQ(grow->gameObject()->rectTransform()->sizeDelta(), (Engine::Vector2{180, 180}));
    EXPECT_TRUE(grow->btn->interactable()) << "it does not wait for a star";
    StarScript::OnStarClicked().Invoke(true, 0);
    // Half a second in ten steps, by which time the bounce must have settled at 230. The size is
    // animated, so it is compared with a small tolerance.
    StepFrames(10, 0.05f);
    EXPECT_NEAR(grow->gameObject()->rectTransform()->sizeDelta().x, 230, 0.01f);
}

TEST_F(RateMeParts, CloseAnswersItsListenersOrLeadsToTheFirstScene) {
    for (const char* name : {"InitScene", "MainMenu", "RateMeScene"})
        Engine::SceneManager::Register(name, [name] { Engine::GameObject::Create(std::string("in ") + name); });
    // The test starts in the dialog's scene, so MainMenu can become active only through the close
    // button.
    Engine::SceneManager::LoadSceneImmediate("RateMeScene");
    Zelq::ZelqSettingsData settings;
    settings.first_scene_name = "MainMenu";
    Zelq::ZelqSettings::Set(settings);
    auto* close = Button("Close")->gameObject()->AddComponent<CloseButton>();
    // This half must come first. Once the module is used it listens to the close button, and the
    // branch without listeners can no longer be reached.
    close->OnClick();
    // The switch runs over several frames. The limit of 100 keeps a switch that fails from hanging
    // the test, and the check below then reports the scene it stopped in.
    StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, 100, 0.1f);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "MainMenu") << "no one listened";

    (void)RateMeModule::dialogState();  // the module listens from its first use on
    // A new button, since the first one belonged to the scene that was left.
    auto* again = Button("Close")->gameObject()->AddComponent<CloseButton>();
    again->OnClick();
    EXPECT_EQ(RateMeModule::countOfCloseDialog(), 1);
}

TEST_F(RateMeParts, ThePanelFadesInAndHidesUnderAViewAbove) {
    auto* go = Engine::GameObject::CreateUI("Dim");
    // Opaque at first, so an alpha of 0 right after the panel is added shows that the panel itself
    // cleared it.
    go->AddComponent<Engine::UI::Image>()->SetColor({0, 0, 0, 1});
    auto* panel = go->AddComponent<RateMePanel>();
    EXPECT_FLOAT_EQ(panel->background->color().a, 0);
    StepFrames(5, 0.1f);
    // 0.5 s gives about half of target_alpha, so the whole fade takes about one second.
    EXPECT_NEAR(panel->background->color().a, PanelScript::target_alpha / 2, 0.05f);
    // Now at 1.1 s, past the end of the fade: the alpha must stop at target_alpha and not run
    // beyond it.
    StepFrames(6, 0.1f);
    EXPECT_FLOAT_EQ(panel->background->color().a, PanelScript::target_alpha);
    // Hiding is done by scale. The object stays active with a size of zero, and showing it sets
    // the scale back to one.
    panel->OnVisibilityChanged(false);
    EXPECT_EQ(go->transform()->localScale(), (Engine::Vector3{0, 0, 0}));
    panel->OnVisibilityChanged(true);
    EXPECT_EQ(go->transform()->localScale(), (Engine::Vector3{1, 1, 1}));
}

TEST_F(RateMeParts, TheCallerCountsClosedDialogsAndASatisfiedAnswerEndsTheCount) {
    Engine::PlayerPrefs::SetInt(RateMeCaller::SAVE_KEY_NUMBER_OFFERS, 0);
    auto* caller = Engine::GameObject::Create("Caller")->AddComponent<RateMeCaller>();
    // Gives the caller a frame to start before the first close is announced.
    StepFrames(1);
    RateMeModule::OnCloseDialogue().Invoke(false);
    // The default of -1 sets a missing key apart from a stored 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(RateMeCaller::SAVE_KEY_NUMBER_OFFERS, -1), 1);
    RateMeModule::OnCloseDialogue().Invoke(false);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(RateMeCaller::SAVE_KEY_NUMBER_OFFERS, -1), 2);
    // Counting on from 0 would store 1, so finding the maximum shows that a satisfied answer
    // writes the limit itself, whatever the counter holds.
    caller->m_OffersCounter = 0;
    RateMeModule::OnCloseDialogue().Invoke(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(RateMeCaller::SAVE_KEY_NUMBER_OFFERS, -1), RateMeCaller::MAX_NUMBER_OF_OFFERS);
}

}  // namespace
