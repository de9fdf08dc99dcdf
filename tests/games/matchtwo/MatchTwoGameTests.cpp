// The memory pairs game on a stepped clock: the grid and its centring, the preview, the lock after
// a wrong pair, a found pair taken away, the four growing games and the overlay, the location
// chosen unlike the last one, and the pictures the twins share.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "games/matchtwo/MatchTwoGame.h"
#include "games/matchtwo/MatchTwoObject.h"
#include "engine/core/Random.h"
#include "games/GamesTest.h"

namespace {
using MathTwoGames::MatchTwoGame;
using MathTwoGames::MatchTwoObject;

// The key SetUp registers BuildCard under and Open instantiates from, so both must use the same
// one.
constexpr const char* CARD = "Tests/MatchTwoCard";
// Follows from the 100 by 125 pixel face at 100 pixels a unit; the grid test derives its expected
// pitch from these, so a new face size in BuildCard must be matched here.
constexpr float CARD_W = 1.0f, CARD_H = 1.25f;               // world units of the face background
// Open deals these out by location index modulo 3, and each name also needs a clip registered in
// SetUp for the sound checks to find it playing.
constexpr const char* SOUNDS[] = {"Birds", "Sea", "Night"};  // one a location

// A plain white sprite with its pivot in the middle. The name is what tells one sprite from
// another in the tests, since the pixels are alike.
std::shared_ptr<Engine::Sprite> Sprite(int w, int h, const std::string& name) {
    auto s = Engine::Sprite::Create(Engine::Texture2D::Create(w, h, {255, 255, 255, 255}), {0, 0, float(w), float(h)},
                                    {0.5f, 0.5f}, 100);
    s->name = name;
    return s;
}

// A card as the scene's template lays it out: the card, its root, and the three pictures.
Engine::GameObject* BuildCard(Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("Card", parent);
    auto* card = go->AddComponent<MatchTwoObject>();
    // One idle state is enough here: the tests read the Hide flag back from the animator and never
    // look at an animation.
    auto controller = std::make_shared<Engine::AnimatorController>("Card");
    controller->AddParameter({.name = "Active", .type = Engine::AnimatorParameterType::Bool});
    controller->AddParameter({.name = "Hide", .type = Engine::AnimatorParameterType::Bool});
    controller->AddState({.name = "Idle"});
    auto* animator = go->AddComponent<Engine::Animator>();
    animator->SetController(controller);
    card->m_Animator = animator;
    auto* root = Engine::GameObject::Create("Root", go->transform());
    card->m_Root = root->transform();
    card->m_CardLogo = Engine::GameObject::Create("Back", root->transform())->AddComponent<Engine::SpriteRenderer>();
    auto* face = Engine::GameObject::Create("Face", root->transform())->AddComponent<Engine::SpriteRenderer>();
    // This size fixes CARD_W and CARD_H; the face variants made in Open have the same 100 by 125
    // pixels, so swapping faces does not change the card's size.
    face->SetSprite(Sprite(100, 125, "face"));
    card->m_MainPicture = face;
    card->m_Picture = Engine::GameObject::Create("Picture", root->transform())->AddComponent<Engine::SpriteRenderer>();
    return go;
}

class MatchTwo : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Engine::Resources::RegisterTemplate(CARD, BuildCard);
        for (const char* sound : {"Move", "Swish 1", "Swish 2", "Birds", "Sea", "Night"}) Clip(sound, 0.5f);
    }
    // The scene: a centre off the origin, the card template, and `locations` locations of six
    // pictures each with their own backgrounds; `setup` changes the controller before it starts.
    void Open(int locations = 2, const std::function<void(MatchTwoGame&)>& setup = {}) {
        // The builder takes copies of `locations` and `setup`, so it stays usable after Open has
        // returned, for instance when Continue plays the scene again.
        OpenScene("MatchTwo", [this, locations, setup] {
            auto* center = Engine::GameObject::Create("Center");
            center->transform()->SetPosition({0.5f, -0.25f, 0});
            auto* prefab = Engine::Resources::Instantiate(CARD);
            // The template instance is switched off so that it does not take part in the scene as
            // a card of its own.
            prefab->SetActive(false);
            auto* go = Engine::GameObject::Create("MatchTwoGame");
            // The host stays inactive while its fields are filled and `setup` runs; activating it
            // on line order alone, before the lists are complete, would let the game start on a
            // half-built configuration.
            go->SetActive(false);
            auto* g = go->AddComponent<MatchTwoGame>();
            g->m_Center = center->transform();
            g->m_MatchTwoObjectPrefab = prefab->GetComponent<MatchTwoObject>();
            for (int l = 0; l < locations; ++l) {
                MatchTwoGame::GameLocation location;
                auto* bg = Engine::GameObject::Create("Location " + std::to_string(l));
                // Backgrounds begin switched off, so an active one later shows which location the
                // game chose.
                bg->SetActive(false);
                location.m_LocationBG = bg;
                location.m_CardLogo = Sprite(4, 5, "back " + std::to_string(l));
                // Names are unique across locations: picture 3 of location 1 is "picture 13". Six
                // pictures leave enough for five pairs without a repeat.
                for (int p = 0; p < 6; ++p) location.m_Pictures.push_back(Sprite(4, 4, "picture " + std::to_string(l * 10 + p)));
                location.m_Sound = SOUNDS[l % 3];
                g->m_GamesLocations.push_back(std::move(location));
            }
            for (int b = 0; b < 5; ++b) g->m_PictureBGVariants.push_back(Sprite(100, 125, "face " + std::to_string(b)));
            if (setup) setup(*g);
            go->SetActive(true);
            game = g;
        });
        // The first game is dealt by the end of this frame, and the tests count their 1.5 s to the
        // preview from here.
        Step();
    }
    // Resolves the game's references afresh on each call and leaves out those that no longer lead
    // to a card, so callers never get a null pointer. The order is that of CurrentCards.
    std::vector<MatchTwoObject*> Cards() const {
        std::vector<MatchTwoObject*> out;
        for (auto& ref : game->CurrentCards())
            if (auto* c = ref.Get()) out.push_back(c);
        return out;
    }
    // Seconds of game time in frames of 1/8 s.
    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / ShellTest::FRAME))); }
    // From the game's start: the preview comes after 1.5 s and lasts the game's preview time.
    void WaitOutPreview() { Wait(1.5f + game->m_TimeToShow + ShellTest::FRAME); }
    std::pair<MatchTwoObject*, MatchTwoObject*> APair(int index) const {
        std::vector<MatchTwoObject*> twins;
        for (auto* c : Cards())
            if (c->Index() == index) twins.push_back(c);
        // The checked access throws when fewer than two cards carry the index, which fails the
        // test instead of reading past the end.
        return {twins.at(0), twins.at(1)};
    }
    // Compares each card with the first one and returns two nulls when they all share an index, so
    // the caller has to check the result before using it.
    std::pair<MatchTwoObject*, MatchTwoObject*> TwoOfDifferentPairs() const {
        auto cards = Cards();
        for (auto* c : cards)
            if (c->Index() != cards.front()->Index()) return {cards.front(), c};
        return {nullptr, nullptr};
    }
    // Finds every pair of the running game, one after the other.
    void FindAllPairs() {
        // Relies on the dealt pairs being numbered from 0 without gaps: six cards mean indices 0,
        // 1 and 2. The preview must be over, or the taps are ignored.
        const int pairs = static_cast<int>(Cards().size()) / 2;
        for (int k = 0; k < pairs; ++k) {
            auto [a, b] = APair(k);
            a->OnClick();
            b->OnClick();
            // One frame passes after each pair, including the last, so one frame of the wait that
            // follows the final match is already spent when this returns.
            Step();
        }
    }
    // Set by the scene builder and owned by the scene; each new Open points it at a new game, so
    // pointers taken from an earlier one must not be kept.
    MatchTwoGame* game = nullptr;
};

TEST(MatchTwoGrid, LaysFourToTenCardsInTwoRows) {
    struct Case {
        int cards, rows, columns;
    };
    // Even counts from 4 to 10 fill two rows with half the cards in each, 9 makes a square of
    // three, and no cards give an empty grid.
    for (Case c : {Case{4, 2, 2}, Case{6, 2, 3}, Case{8, 2, 4}, Case{10, 2, 5}, Case{9, 3, 3}, Case{0, 0, 0}}) {
        const auto size = MatchTwoGame::CalculateSize(c.cards);
        EXPECT_EQ(size.rows, c.rows) << c.cards;
        EXPECT_EQ(size.columns, c.columns) << c.cards;
    }
}

TEST_F(MatchTwo, CentresEachGridOnTheCentreAtTheCardsPitch) {
    for (int pairs = 2; pairs <= 5; ++pairs) {
        // The pair count is set before the game starts, because the first deal already uses it.
        Open(2, [pairs](MatchTwoGame& g) { g.m_CurrentCountPicture = pairs; });
        ASSERT_EQ(Cards().size(), static_cast<size_t>(2 * pairs));
        EXPECT_EQ(game->Rows(), 2);
        EXPECT_EQ(game->Columns(), pairs);
        // The pitch is the scaled card plus a quarter of it as a gap. At scale 2.3 that is 2.875
        // across and 3.59375 up.
        const float pitchX = CARD_W * game->m_Scale * 1.25f, pitchY = CARD_H * game->m_Scale * 1.25f;
        std::set<std::pair<long, long>> cells;
        Engine::Vector3 sum{};
        for (auto* c : Cards()) {
            const Engine::Vector3 p = c->transform()->localPosition();
            sum = sum + p;
            // Every card sits on a cell of the pitch, at the game's scale.
            const float column = p.x / pitchX + static_cast<float>(pairs - 1) / 2, row = p.y / pitchY + 0.5f;
            // With three pairs, x positions of minus one pitch, zero and plus one pitch become
            // columns 0, 1 and 2; rows half a pitch below and above the centre become 0 and 1.
            EXPECT_NEAR(column, std::round(column), 1e-4f);
            EXPECT_NEAR(row, std::round(row), 1e-4f);
            // Two cards on the same cell would collapse into one entry, leaving the set smaller
            // than the number of cards.
            cells.insert({std::lround(column), std::lround(row)});
            EXPECT_FLOAT_EQ(c->transform()->localScale().x, game->m_Scale);
            EXPECT_EQ(c->transform()->parent(), game->m_Center.Get());
        }
        EXPECT_EQ(cells.size(), Cards().size()) << "one card a cell";
        // A grid shifted by a whole pitch would still pass the rounding checks above; the zero
        // sums rule that out.
        EXPECT_NEAR(sum.x, 0, 1e-4f) << "centred across";
        EXPECT_NEAR(sum.y, 0, 1e-4f) << "centred up and down";
    }
}

TEST_F(MatchTwo, ShowsEveryFaceForThePreviewAndThenWaitsForTaps) {
    Open();
    auto cards = Cards();
    ASSERT_EQ(cards.size(), 4u);
    for (auto* c : cards) EXPECT_FALSE(c->Active() || c->ClickAllowed()) << "face down and locked before the preview";
    // Stopping one frame short and then stepping that frame pins the turn to exactly 1.5 s,
    // neither earlier nor later.
    Wait(1.5f - ShellTest::FRAME);
    EXPECT_FALSE(cards[0]->Active());
    Wait(ShellTest::FRAME);
    for (auto* c : cards) EXPECT_TRUE(c->Active()) << "faces up 1.5 s after the start";
    cards[0]->OnClick();
    EXPECT_TRUE(cards[0]->Active()) << "no taps during the preview";
    // Three seconds is the first game's preview time, written out so that a changed default is
    // noticed.
    Wait(3 - ShellTest::FRAME);
    EXPECT_TRUE(cards[0]->Active());
    Wait(ShellTest::FRAME);
    for (auto* c : cards) EXPECT_TRUE(!c->Active() && c->ClickAllowed()) << "down after the 3 s preview, ready for taps";
}

TEST_F(MatchTwo, AWrongPairLocksEveryCardForASecondThenTurnsBack) {
    Open();
    WaitOutPreview();
    auto [a, b] = TwoOfDifferentPairs();
    ASSERT_TRUE(a && b);
    a->OnClick();
    EXPECT_TRUE(a->Active());
    EXPECT_EQ(game->CurrentObject(), a);
    // The second tap on the same card must not count as the second half of a pair, or the card
    // would be compared with itself.
    a->OnClick();
    EXPECT_TRUE(a->Active()) << "a card face up does not react";
    b->OnClick();
    EXPECT_TRUE(b->Active());
    for (auto* c : Cards()) EXPECT_FALSE(c->ClickAllowed()) << "every card is locked while the wrong pair shows";
    Wait(1 - ShellTest::FRAME);
    const auto cards = Cards();
    // Four cards are dealt and two are taken, so the search is sure to find one and the result can
    // be dereferenced.
    auto* other = *std::find_if(cards.begin(), cards.end(), [&](auto* c) { return c != a && c != b; });
    other->OnClick();
    EXPECT_FALSE(other->Active()) << "still locked just before the second is over";
    EXPECT_TRUE(a->Active() && b->Active());
    Wait(ShellTest::FRAME);
    EXPECT_FALSE(a->Active() || b->Active()) << "both turn back after 1 s";
    for (auto* c : Cards()) EXPECT_TRUE(c->ClickAllowed()) << "and every card reacts again";
    // The first pick has to be forgotten along with the lock; otherwise the next tap would be
    // compared with a card that is face down again.
    EXPECT_EQ(game->CurrentObject(), nullptr);
    b->OnClick();
    EXPECT_TRUE(b->Active());
    EXPECT_EQ(game->CurrentObject(), b) << "a new pair starts";
}

TEST_F(MatchTwo, AFoundPairStaysUpAndGoesAwayAfterASecond) {
    // Three pairs leave four cards outside the match, which are needed to see that a found pair
    // locks nothing but itself.
    Open(2, [](MatchTwoGame& g) { g.m_CurrentCountPicture = 3; });
    WaitOutPreview();
    auto [a, b] = APair(1);
    a->OnClick();
    b->OnClick();
    EXPECT_TRUE(a->Active() && b->Active());
    EXPECT_FALSE(a->ClickAllowed() || b->ClickAllowed());
    // The pick is cleared at the match itself, not after the second, so the player can begin the
    // next pair while this one still shows.
    EXPECT_EQ(game->CurrentObject(), nullptr);
    for (auto* c : Cards())
        if (c != a && c != b) {
            EXPECT_TRUE(c->ClickAllowed()) << "the others are not locked";
        }
    auto* animator = a->m_Animator.Get();
    Wait(1 - ShellTest::FRAME);
    EXPECT_FALSE(animator->GetBool("Hide"));
    Wait(ShellTest::FRAME);
    EXPECT_TRUE(animator->GetBool("Hide")) << "taken away 1 s after the match";
}

TEST_F(MatchTwo, PlaysFourGrowingGamesThenShowsTheOverlay) {
    Open();
    struct Expected {
        int pairs;
        float scale, preview;
    };
    // Each game adds a pair and takes 0.15 off the scale, while the preview stays at 3 s for the
    // first two games and then grows by a second a game.
    const Expected games[] = {{2, 2.3f, 3}, {3, 2.15f, 3}, {4, 2.0f, 4}, {5, 1.85f, 5}};
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(static_cast<int>(Cards().size()), 2 * games[g].pairs);
        EXPECT_EQ(game->m_CurrentCountPicture, games[g].pairs);
        EXPECT_NEAR(game->m_Scale, games[g].scale, 1e-5f);
        EXPECT_FLOAT_EQ(game->m_TimeToShow, games[g].preview);
        WaitOutPreview();
        FindAllPairs();
        // The counter goes up with the last match, before the cards turn down.
        EXPECT_EQ(game->m_GamesCounter, g + 1);
        // These 10 frames and the one inside FindAllPairs make 11, so the next single frame is the
        // twelfth and completes 1.5 s.
        Wait(1.5f - 2 * ShellTest::FRAME);  // the search took a frame
        EXPECT_TRUE(Cards().front()->Active()) << "the last pair is still up just before 1.5 s";
        Wait(ShellTest::FRAME);
        for (auto* c : Cards()) EXPECT_FALSE(c->Active() || c->ClickAllowed()) << "every card turns down and locks";
        // The next game is dealt a second after the cards turn down; after the fourth the same
        // wait brings the overlay.
        Wait(1);
    }
    EXPECT_TRUE(Congratulation::IsShown()) << "four games, then well done";
    EXPECT_EQ(Congratulation::Instance()->m_OKButton->safeTarget, "FunGamesMenu");
    EXPECT_TRUE(Congratulation::Instance()->m_ContinueButton->gameObject()->activeSelf());
    EXPECT_EQ(static_cast<int>(Cards().size()), 10) << "no fifth game starts";
    Congratulation::Instance()->m_ContinueButton->onClick.Invoke();
    // The scene change has to run to its end before the active scene can be checked.
    FinishSwitch();
    Step(2);
    EXPECT_EQ(ActiveScene(), "MatchTwo") << "continue plays the scene again";
}

TEST_F(MatchTwo, LaterGamesKeepTheLargestGameAsItIs) {
    Open(2, [](MatchTwoGame& g) {
        g.m_CurrentCountPicture = 5;
        g.m_Scale = 1.85f;
        g.m_TimeToShow = 5;
        // Two games are played below, so an end at three keeps the overlay away and lets the deal
        // after each be examined.
        g.m_GamesForEnd = 3;
    });
    for (int g = 0; g < 2; ++g) {
        WaitOutPreview();
        FindAllPairs();
        // Covers the 1.5 s before the cards turn down and the 1 s before the next deal. Five pairs
        // is the ceiling, so pairs, scale and preview must come back unchanged.
        Wait(2.5f);
        EXPECT_EQ(static_cast<int>(Cards().size()), 10);
        EXPECT_NEAR(game->m_Scale, 1.85f, 1e-5f);
        EXPECT_FLOAT_EQ(game->m_TimeToShow, 5);
    }
    EXPECT_FALSE(Congratulation::IsShown());
}

TEST_F(MatchTwo, TwinsShareTheirPictureAndFaceAndEachPairHasItsOwn) {
    Open();
    std::map<int, std::set<std::string>> pictures, faces, backs;
    // The pool is read instead of the dealt cards: it already holds five pairs while the first
    // game deals two of them.
    for (auto& ref : game->Pool()) {
        auto* c = ref.Get();
        pictures[c->Index()].insert(c->m_Picture->sprite()->name);
        faces[c->Index()].insert(c->m_MainPicture->sprite()->name);
        // Backs are gathered under the single key 0 because they should be the same for the whole
        // pool, not for each pair.
        backs[0].insert(c->m_CardLogo->sprite()->name);
    }
    ASSERT_EQ(pictures.size(), 5u) << "five pairs in the pool";
    std::set<std::string> all;
    for (auto& [k, names] : pictures) {
        EXPECT_EQ(names.size(), 1u) << "pair " << k;
        // Faces are compared within a pair only; unlike the pictures, nothing here asks that two
        // pairs have different faces.
        EXPECT_EQ(faces[k].size(), 1u) << "pair " << k;
        all.insert(*names.begin());
    }
    EXPECT_EQ(all.size(), 5u) << "no two pairs share a picture";
    EXPECT_EQ(backs[0].size(), 1u) << "one back for every card";
    EXPECT_EQ(*backs[0].begin(), "back " + std::to_string(game->LocationIndex()));
}

TEST_F(MatchTwo, ChoosesALocationOtherThanTheLastAndRemembersIt) {
    // A choice that ignored the stored location would avoid number 1 in all twelve runs with a
    // chance of about (2/3)^12, under one percent.
    for (int run = 0; run < 12; ++run) {
        Engine::Random::InitState(run);
        // Written again in each run because Open stores its own choice under the same key.
        Engine::PlayerPrefs::SetInt(MatchTwoGame::LOCATION_SAVE_KEY, 1);
        Open(3);
        EXPECT_NE(game->LocationIndex(), 1);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(MatchTwoGame::LOCATION_SAVE_KEY, -1), game->LocationIndex());
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(game->m_GamesLocations[static_cast<size_t>(l)].LocationBG()->activeSelf(), l == game->LocationIndex());
        EXPECT_TRUE(Zelq::AudioController::IsSoundPlaying(SOUNDS[game->LocationIndex()], Zelq::StreamGroup::FX));
    }
    Engine::PlayerPrefs::DeleteKey(MatchTwoGame::LOCATION_SAVE_KEY);
    for (int run = 0; run < 12; ++run) {
        Engine::Random::InitState(100 + run);
        Open(3);
        // A missing key reads as 0, so location 0 is left out on the very first play too.
        EXPECT_NE(game->LocationIndex(), 0) << "nothing stored counts as the first played last";
        Engine::PlayerPrefs::DeleteKey(MatchTwoGame::LOCATION_SAVE_KEY);
    }
}

TEST_F(MatchTwo, WithOneLocationOnlyItIsPlayedAgain) {
    // The stored 0 is the one location there is, and 3 lies beyond the list; neither may leave the
    // game without a location to play.
    for (int saved : {0, 3}) {
        Engine::PlayerPrefs::SetInt(MatchTwoGame::LOCATION_SAVE_KEY, saved);
        Open(1);
        EXPECT_EQ(game->LocationIndex(), 0);
        EXPECT_EQ(Cards().size(), 4u) << "the game starts as usual";
        EXPECT_TRUE(game->m_GamesLocations[0].LocationBG()->activeSelf());
    }
}

TEST_F(MatchTwo, WhenSwitchedOffTheCardsNoLongerReachTheGameAndTheSoundStops) {
    Open();
    const std::string sound = SOUNDS[game->LocationIndex()];
    ASSERT_TRUE(Zelq::AudioController::IsSoundPlaying(sound, Zelq::StreamGroup::FX));
    game->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(Zelq::AudioController::IsSoundPlaying(sound, Zelq::StreamGroup::FX));
    auto [a, b] = APair(0);
    // The preview has not run, so the cards are still locked; they are unlocked by hand to let the
    // taps through.
    a->SetClick(true);
    b->SetClick(true);
    a->OnClick();
    b->OnClick();
    EXPECT_TRUE(a->Active() && b->Active()) << "the cards still turn";
    EXPECT_EQ(game->CurrentObject(), nullptr) << "but the game hears nothing";
    EXPECT_EQ(game->m_GamesCounter, 0);
}

}  // namespace
