// The word cards and the pieces around them: N right cards first and distinct distractors of other
// signs after them (and an end when too few distinct cards exist), finds, wrong picks and the
// hint; the cards' wobble and pulse, the fading button, the demonstration's order and the sign
// list's memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestScene.h"
#include "games/letters/Buttons.h"
#include "games/letters/DoBouncing.h"
#include "games/letters/GameController.h"
#include "games/letters/ScrollRectController.h"
#include "games/letters/SignData.h"
#include "games/letters/WordPanel.h"
#include "games/letters/WritingTutorial.h"
#include "support/EngineTest.h"

namespace {
using namespace LearnEnglishLettersAndNumbers;

// Builds the parts a card refers to before the card itself, so all its references can be set in
// one go. The button sits on the picture, not on the card's root.
SelectablePanel* MakeCard(int i) {
    auto* go = Engine::GameObject::CreateUI("Card " + std::to_string(i));
    auto* picture = Engine::GameObject::CreateUI("Picture", go->transform());
    auto* image = picture->AddComponent<Engine::UI::Image>();
    picture->AddComponent<Engine::UI::Button>();
    auto* capital = Engine::GameObject::CreateUI("Capital", go->transform())->AddComponent<Engine::UI::Text>();
    auto* rest = Engine::GameObject::CreateUI("Rest", go->transform())->AddComponent<Engine::UI::Text>();
    Engine::BuildScope scope;  // fields set before the card wakes, as a scene builder does
    auto* card = go->AddComponent<SelectablePanel>();
    card->_image = image;
    card->_capitalLetterImage = capital;
    card->_leftoverWordImage = rest;
    // The alpha of a card at rest; Reset must bring it back to this value after a find has raised
    // it to 1.
    card->_startFadeValue = 0.8f;
    return card;
}

// A sign whose word cards are `words` (voice names).
SignData* MakeSign(Sign sign, const std::vector<std::string>& words) {
    auto* data = Engine::GameObject::Create("Sign " + Glyph(sign))->AddComponent<SignData>();
    data->_sign = sign;
    // Each word is split into its first letter and the rest, while the voice text keeps it whole,
    // and that is what tests compare. A word must not be empty, since substr(1) throws on an empty
    // string.
    for (const auto& w : words)
        data->_patterns.push_back({._capitalLetter = w.substr(0, 1), ._leftoverWord = w.substr(1), ._voiceText = w});
    data->gameObject()->SetActive(false);
    return data;
}

// Make builds the game without a scene, Open deals the cards for a sign, and the tests then report
// clicks by calling the controller directly. Nothing here depends on screen positions or real
// input.
class WordCards : public ZelqTest::EngineTest {
protected:
    void Make(int cards, const std::vector<std::pair<Sign, std::vector<std::string>>>& signs) {
        // Held until the end of Make, so the controller wakes with its signs, cards and screen all
        // set. MakeCard opens a scope of its own inside this one.
        Engine::BuildScope scope;
        screen = Engine::GameObject::Create("Cards Screen");
        auto* go = Engine::GameObject::Create("Game");
        game = go->AddComponent<GameController>();
        for (auto& [sign, words] : signs) game->_signData.emplace_back(MakeSign(sign, words));
        for (int i = 0; i < cards; ++i) {
            auto* card = MakeCard(i);
            card->transform()->SetParent(screen->transform());
            game->_selectablePanels.emplace_back(card);
        }
        game->_selectSuitableSignCanvas = screen;
    }
    void Open(Sign sign) {
        // The card menu takes no sign as an argument. It deals for the sign opened last, so the
        // filling menu has to come first.
        game->GoToFillSignMenu(sign);
        game->GoToSelectSuitableSignMenu();
    }
    // The index is a place in the controller's list, which is reordered with each deal: Card(0) is
    // the first right card and need not be the object named "Card 0". A pointer taken from here
    // still follows the same card.
    SelectablePanel* Card(size_t i) { return game->_selectablePanels[i].Get(); }
    // Voice texts in the order of the list, with hidden cards left out, so the length is also the
    // number of cards dealt.
    std::vector<std::string> Shown() {
        std::vector<std::string> out;
        for (auto& p : game->_selectablePanels)
            if (p && p->gameObject()->activeSelf()) out.push_back(p->VoiceText());
        return out;
    }
    Engine::GameObject* screen = nullptr;
    GameController* game = nullptr;
};

TEST_F(WordCards, TheRightCardsComeFirstThenDistinctDistractorsOfOtherSigns) {
    // Two of the six places go to the words of A, and the other four are drawn from the five words
    // of B, C and D, so there is always one to spare.
    Make(6, {{Sign::A, {"apple", "ant"}}, {Sign::B, {"ball", "bear"}}, {Sign::C, {"cat", "car"}}, {Sign::D, {"dog"}}});
    // Collects the object that took the first place on each visit, to show that the cards are
    // shuffled although the order of the words is fixed.
    std::set<std::string> firstPlaces;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Engine::Random::InitState(seed);
        Open(Sign::A);
        ASSERT_EQ(game->CurrentPatternCount(), 2);
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), 6u);
        EXPECT_EQ(shown[0], "apple");
        EXPECT_EQ(shown[1], "ant");
        // A set drops duplicates, so six entries mean six different words.
        EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 6u) << "no card twice";
        firstPlaces.insert(Card(0)->gameObject()->name());
        // Leaves the cards so that the next Open is a new visit with a new deal.
        game->GoToSelectSignMenu();
    }
    EXPECT_GT(firstPlaces.size(), 1u) << "the right cards move from visit to visit";
}

TEST_F(WordCards, TooFewDistinctCardsLeaveTheRestHiddenInsteadOfDrawingForever) {
    // B and C offer the same word, so after the two right cards only one distractor can be dealt.
    // The other three cards have to stay hidden, as a search for a further word would never end.
    Make(6, {{Sign::A, {"apple", "ant"}}, {Sign::B, {"ball"}}, {Sign::C, {"ball"}}});  // one distinct distractor
    Open(Sign::A);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"apple", "ant", "ball"}));
    for (size_t i = 3; i < 6; ++i) EXPECT_FALSE(Card(i)->IsActive()) << "a hidden card takes no hits";
}

TEST_F(WordCards, FindsCountWrongPicksWobbleAndTheLastFindStopsEveryCard) {
    Make(4, {{Sign::A, {"apple", "ant"}}, {Sign::B, {"ball", "bear"}}});
    Open(Sign::A);
    // With two right cards at 0 and 1, places 2 and 3 hold distractors. The pointer is kept
    // because the same card is clicked again further down.
    SelectablePanel* wrong = Card(3);
    game->SelectablePanelOnClicked(wrong);
    EXPECT_FALSE(wrong->IsActive()) << "no hits while it wobbles";
    // 40 x 0.02 = 0.8 s, long enough for the wobble to finish and give the card its hits back.
    StepFrames(40, 0.02f);
    EXPECT_TRUE(wrong->IsActive()) << "and back afterwards";
    EXPECT_EQ(game->AlreadyCorrectPatternCount(), 0);
    game->SelectablePanelOnClicked(Card(1));
    EXPECT_EQ(game->AlreadyCorrectPatternCount(), 1);
    EXPECT_FALSE(Card(1)->IsActive()) << "a found card takes no more hits";
    // The order matters: the wobble must still be running when the last find forbids all cards,
    // because its end would otherwise switch this card on again.
    game->SelectablePanelOnClicked(wrong);  // wobbling again when the last card is found
    game->SelectablePanelOnClicked(Card(0));
    EXPECT_EQ(game->AlreadyCorrectPatternCount(), 2);
    StepFrames(40, 0.02f);
    // After the wobble's time has passed, the found cards and the distractors alike must still
    // refuse hits.
    for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(Card(i)->IsActive()) << i;
    EXPECT_TRUE(wrong->WasInteractionForbidden());
}

TEST_F(WordCards, FiveIdleSecondsPointAtTheNextRightCardUntilItIsFound) {
    Make(4, {{Sign::A, {"apple", "ant"}}, {Sign::B, {"ball", "bear"}}});
    Open(Sign::A);
    // 39 x 0.125 = 4.875 s, just under the five idle seconds. The two frames after it bring the
    // time to 5.125 s.
    StepFrames(39, 0.125f);
    EXPECT_FALSE(Card(0)->IsHelping());
    StepFrames(2, 0.125f);
    EXPECT_TRUE(Card(0)->IsHelping());
    game->SelectablePanelOnClicked(Card(0));
    EXPECT_FALSE(Card(0)->IsHelping()) << "found: the pulse ends";
    // The wait starts from zero with the find, so the same 4.875 s must again pass without a hint.
    StepFrames(39, 0.125f);
    EXPECT_FALSE(Card(1)->IsHelping()) << "a find starts the wait again";
    StepFrames(2, 0.125f);
    // The hint skips the card already found and goes to the next right one, never to the
    // distractor behind it.
    EXPECT_TRUE(Card(1)->IsHelping());
    EXPECT_FALSE(Card(2)->IsHelping());
}

TEST_F(WordCards, ACardForbiddenWhileItWobblesStaysWithoutHitsAndResetBringsItBack) {
    Make(1, {{Sign::A, {"apple"}}});
    SelectablePanel* card = Card(0);
    // Taken before any animation, as the value both the wobble and Reset have to return to.
    const Engine::Vector3 scale = card->transform()->localScale();
    card->MakeIncorrect();
    // Only 0.06 s, so the card is caught in the middle of its wobble, already smaller.
    StepFrames(3, 0.02f);
    EXPECT_LT(card->transform()->localScale().x, scale.x);
    // Forbidding does not cut the animation short. The scale still returns to its start, but the
    // end of the wobble no longer switches the hits on.
    card->ForbidInteraction();
    StepFrames(40, 0.02f);
    EXPECT_FALSE(card->IsActive());
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, scale.x) << "shrunk and back";
    // A find still animates on a forbidden card: it grows by the multiplier and becomes fully
    // opaque.
    card->MakeCorrect();
    StepFrames(40, 0.02f);
    EXPECT_NEAR(card->transform()->localScale().x, scale.x * card->_scaleMultiplier, 1e-4f);
    EXPECT_FLOAT_EQ(card->Alpha(), 1.0f);
    // No frames pass before the checks, so Reset must set hits, scale and alpha at once and also
    // lift the earlier ban.
    card->Reset();
    EXPECT_TRUE(card->IsActive());
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, scale.x);
    EXPECT_FLOAT_EQ(card->Alpha(), 0.8f);
}

TEST_F(WordCards, AHintAgainRestartsThePulseAndShakesTheCardAgain) {
    Make(1, {{Sign::A, {"apple"}}});
    SelectablePanel* card = Card(0);
    card->Helper(true);
    StepFrames(5, 0.02f);
    EXPECT_NE(card->transform()->localEulerAngles().z, 0.0f) << "shaking";
    // 1.2 s more, enough for the shake to end. The hint itself goes on until the card is found.
    StepFrames(60, 0.02f);
    EXPECT_NEAR(card->transform()->localEulerAngles().z, 0.0f, 1e-3f) << "the shake ends upright";
    // Asking for help on a card that is already helping must not be ignored, or a child who stays
    // idle would see the shake only once.
    card->Helper(true);
    StepFrames(5, 0.02f);
    EXPECT_NE(card->transform()->localEulerAngles().z, 0.0f) << "shaking again";
    EXPECT_TRUE(card->IsHelping());
    card->MakeCorrect();
    EXPECT_FALSE(card->IsHelping());
}

// The two directions differ: hits go away in the call to Disable itself, but come back only when
// the fade in is over. A button that is half visible therefore cannot be pressed.
TEST_F(WordCards, ADisabledFadingButtonTakesNoHitsAtOnceAndAnEnabledOneOnlyAfterItsFade) {
    auto* go = Engine::GameObject::CreateUI("Next");
    go->AddComponent<Engine::UI::Image>();
    go->AddComponent<Engine::UI::Button>();
    auto* button = go->AddComponent<FadingClickedButton>();
    button->Disable();
    EXPECT_FALSE(button->TakesHits());
    button->Enable();
    EXPECT_FALSE(button->TakesHits()) << "not while it fades in";
    // 30 x 0.02 = 0.6 s, longer than the fade in.
    StepFrames(30, 0.02f);
    EXPECT_TRUE(button->TakesHits());
    button->Disable();
    EXPECT_FALSE(button->TakesHits());
}

TEST_F(WordCards, TheDemonstrationShowsEveryStrokeInOrderAndAnnouncesItsEnd) {
    auto* sign = MakeSign(Sign::L, {"lion"});
    // The strokes form an L, first down and then right, half a second each. The finger's final x
    // of 2 can only come from the second one.
    for (auto stroke : {std::vector<Engine::Vector3>{{0, 3, 0}, {0, 0, 0}}, std::vector<Engine::Vector3>{{0, 0, 0}, {2, 0, 0}}}) {
        Interval interval;
        interval._pointTransforms = stroke;
        interval._tutorialDuration = 0.5f;
        sign->_parts.push_back(Part{{interval}});
    }
    auto* finger = Engine::GameObject::Create("Finger")->AddComponent<WritingTutorial>();
    finger->_delay = 0.25f;
    int completions = 0;
    finger->Completed.AddListener([&] { ++completions; });
    finger->Play(sign);
    // Completed is announced once as soon as Play is called and a second time when the last stroke
    // has been shown, so later checks count from 1.
    EXPECT_EQ(completions, 1) << "tracing may start at once";
    ASSERT_FALSE(sign->_parts[1]._intervals.front().PathPoints.empty()) << "every stroke is sampled";
    // The times are 0.25 + 0.5 + 0.25 = 1 s. Ten frames are 1.25 s, which lies inside the second
    // stroke.
    StepFrames(10, 0.125f);  // a pause, the first stroke and a pause: one second
    EXPECT_EQ(finger->CurrentPartIndex(), 1);
    StepFrames(10, 0.125f);
    EXPECT_EQ(completions, 2);
    EXPECT_NEAR(finger->transform()->position().x, 2, 0.01f);
    finger->PlayFirstInterval(1);
    EXPECT_TRUE(finger->IsPlaying());
    finger->Stop();
    EXPECT_FALSE(finger->IsPlaying());
    // 1.25 s is more than a pause and a stroke together, so a demonstration that was still running
    // would have completed by now.
    StepFrames(10, 0.125f);
    EXPECT_EQ(completions, 2) << "a stopped demonstration does not complete";
}

TEST_F(WordCards, ABouncingDecorationGrowsAndShrinksEndlessly) {
    auto* go = Engine::GameObject::Create("Picture");
    auto* bounce = go->AddComponent<DoBouncing>();
    bounce->_bounceScale = {1.5f, 1.5f, 1};
    bounce->_bounceTime = 0.5f;
    // Five frames are one to start and four of 0.125 s, which is the half second of the way out.
    StepFrames(5, 0.125f);  // the first frame starts it; then half a second out
    EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 1e-4f);
    // Another half second leads back to the size at the start, and the next four frames out again,
    // so the movement does not stop after one round.
    StepFrames(4, 0.125f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f, 1e-4f);
    StepFrames(4, 0.125f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.5f, 1e-4f);
}

class SignList : public ZelqTest::EngineTest {
protected:
    // A scene with a list ten times as wide as its view, so every position can be reached.
    void Visit(const std::function<void(Engine::UI::ScrollRect*)>& play) {
        // The builder uses only members, not `play`, because it stays registered after Visit
        // returns.
        Engine::SceneManager::Register("Letters", [this] {
            auto* canvas = ZelqTest::MakeCanvas("Canvas");
            auto* view = ZelqTest::MakeBox("View", canvas->transform(), {100, 100}, {200, 200});
            auto* content = ZelqTest::MakeBox("Row", view->transform(), {0, 0}, {2000, 200});
            auto* scroll = view->AddComponent<Engine::UI::ScrollRect>();
            scroll->vertical = false;
            scroll->SetViewport(view->rectTransform());
            scroll->SetContent(content->rectTransform());
            memory = view->AddComponent<ScrollRectController>();
            memory->_scrollRect = scroll;
            memory->_duration = 2;
            memory->_interval = 0.5f;
            list = scroll;
        });
        // Each load builds new objects and points `memory` and `list` at them, so pointers from an
        // earlier visit must not be used.
        Engine::SceneManager::LoadSceneImmediate("Letters");
        StepFrames(1);
        play(list);
        memory->gameObject()->SetActive(false);  // leaving stores the position
    }
    ScrollRectController* memory = nullptr;
    Engine::UI::ScrollRect* list = nullptr;
};

TEST_F(SignList, TheFirstVisitShowsTheWholeListOnceThenVisitsComeBackWhereTheChildLeftIt) {
    Visit([&](Engine::UI::ScrollRect* scroll) {
        // The list ends where it began, so its end position says nothing about the trip. The
        // furthest point reached has to be recorded on the way.
        float furthest = 0;
        for (int i = 0; i < 30; ++i) {  // 3.5 s: there, a pause, and back
            StepFrames(1, 0.125f);
            furthest = std::max(furthest, scroll->horizontalNormalizedPosition());
        }
        EXPECT_GT(furthest, 0.98f) << "the list shows its end";
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 0.02f);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("IsShowcaseOccuredLetters"), 1);
        // Set only after the showcase is over, since the running animation would overwrite the
        // position.
        scroll->SetHorizontalNormalizedPosition(0.6f);  // the child scrolls
    });
    EXPECT_NEAR(Engine::PlayerPrefs::GetFloat("ScrollRectValue"), 0.6f, 1e-4f);
    Visit([&](Engine::UI::ScrollRect* scroll) {
        // The stored flag keeps the showcase from running again, so the position must still be 0.6
        // after 1.25 s.
        StepFrames(10, 0.125f);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.6f, 1e-3f) << "back where it was left";
        scroll->SetHorizontalNormalizedPosition(0);
    });
    // A stored 0 is also where a first visit begins. Only the flag tells the two apart, so the
    // list has to stay still for the whole 2.5 s.
    Visit([&](Engine::UI::ScrollRect* scroll) {
        const float before = scroll->horizontalNormalizedPosition();
        StepFrames(20, 0.125f);
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), before) << "left at 0 after the showcase ran: nothing moves";
    });
}

}  // namespace
