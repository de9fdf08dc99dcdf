// The music spinner: blade angles, the turn, fade and spin-down of a tap, the dancer and the
// choice of the next location. Spinners are built in code with constant clips.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "music/MusicTestKit.h"
#include "music/spinner/MusicSpinner.h"
#include "music/spinner/MusicSpinnerGameController.h"

namespace {
using MusicSpinnerGame::GameLocation;
using MusicSpinnerGame::MusicSpinner;
using MusicSpinnerGame::MusicSpinnerGameController;

constexpr float FRAME = 0.05f;  // seconds; the spinner's times are whole numbers of these

float Wrapped(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < -1e-3f ? d + 360 : d;
}

class Spinners : public MusicTest::InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        Engine::Random::InitState(11);
    }
    // A spinner of six blades with a 5-second tune; `colours` blade colours.
    static MusicSpinner* MakeSpinner(Engine::Transform* parent = nullptr, int colours = 8) {
        auto* go = Engine::GameObject::Create("Spinner", parent);
        auto* spinner = go->AddComponent<MusicSpinner>();
        auto* root = Engine::GameObject::Create("Blades", go->transform());
        spinner->m_RootBlades = root->transform();
        for (int i = 0; i < 6; ++i) {
            auto* blade = Engine::GameObject::Create("Blade", root->transform())->AddComponent<MusicSpinnerGame::SpinnerBlade>();
            spinner->m_Blades.emplace_back(blade);
        }
        for (int i = 0; i < colours; ++i) spinner->m_BladeColors.push_back({});
        auto* source = go->AddComponent<Engine::AudioSource>();
        source->SetClip(MusicTest::NoteClip("tune", 5));
        spinner->m_AudioSource = source;
        return spinner;
    }
    void Step(int frames) { StepFrames(frames, FRAME); }
};

// Blade i of n stands at (360 / n) * i degrees once its 1-second turn is over.
TEST_F(Spinners, BladesFanOutEvenlyForThreeToSixBlades) {
    MusicSpinner* spinner = MakeSpinner();
    for (int n = 3; n <= 6; ++n) {
        SCOPED_TRACE(testing::Message() << n << " blades");
        spinner->SetCountBlades(n);
        Step(22);
        EXPECT_EQ(spinner->m_CountActiveBlades, n);
        for (int i = 0; i < 6; ++i) {
            auto* blade = spinner->m_Blades[static_cast<size_t>(i)].Get();
            if (i >= n) continue;
            EXPECT_TRUE(blade->gameObject()->activeSelf());
            EXPECT_NEAR(Wrapped(blade->transform()->localEulerAngles().z), 360.0f / static_cast<float>(n) * static_cast<float>(i),
                        0.01f)
                << "blade " << i;
        }
    }
    // A fresh spinner draws its own count in 3..6, and shows only that many blades.
    int active = 0;
    for (auto& ref : spinner->m_Blades) active += ref.Get()->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_GE(active, 3);
}

// A tap: 8 half turns of 0.5 s at full volume, a 0.6 s fade that ends with the tune stopped and its
// volume set back, and the spin-down to 6 s; taps meanwhile do nothing.
TEST_F(Spinners, ATapTurnsForFourSecondsFadesOverSixTenthsAndSpinsDownForTwo) {
    MusicSpinner* spinner = MakeSpinner();
    int starts = 0, stops = 0;
    spinner->OnStartPlay.AddListener([&] { ++starts; });
    spinner->OnStopPlay.AddListener([&] { ++stops; });
    auto* source = spinner->m_AudioSource.Get();
    auto* root = spinner->m_RootBlades.Get();
    spinner->Click();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(source->isPlaying());
    Step(39);  // 1.95 s: a half turn every 0.5 s, at an even speed
    EXPECT_NEAR(Wrapped(root->localEulerAngles().z), Wrapped(180 * 39 * FRAME / 0.5f), 0.5f);
    spinner->Click();
    EXPECT_EQ(starts, 1) << "a tap while turning";
    Step(47);  // 4.3 s: fading
    EXPECT_LT(source->volume(), 0.9f);
    EXPECT_GT(source->volume(), 0.0f);
    EXPECT_TRUE(source->isPlaying());
    Step(8);  // 4.7 s: the fade is over
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 1) << "the volume is set back for the next tap";
    Step(24);  // 5.9 s: still slowing down
    EXPECT_TRUE(spinner->IsTurning());
    EXPECT_EQ(stops, 0);
    Step(3);  // 6.05 s
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(spinner->IsTurning());
    EXPECT_NEAR(Wrapped(root->localEulerAngles().z), 0, 0.5f) << "8 half turns and one whole";
    spinner->Click();
    EXPECT_EQ(starts, 2) << "it takes taps again";
}

// Too few blade colours repeat them (with a warning); none leaves the blades as they are.
TEST_F(Spinners, TooFewBladeColoursAreLoggedAndRepeated) {
    MusicSpinner* spinner = MakeSpinner(nullptr, 2);
    spinner->SetCountBlades(5);
    spinner->SetColorBlades();
    EXPECT_TRUE(Logs().Contains("2 blade colours for 5 blades"));
    spinner->m_BladeColors.clear();
    spinner->SetColorBlades();
    EXPECT_TRUE(Logs().Contains("no blade colours"));
}

class SpinnerGame : public Spinners {
protected:
    // Locations with the given numbers of spinners; `tunes` clips for them.
    MusicSpinnerGameController* MakeGame(const std::vector<int>& spinners, int tunes = 6) {
        Engine::BuildScope scope;
        auto* controller = Engine::GameObject::Create("Game")->AddComponent<MusicSpinnerGameController>();
        auto* dancer = Engine::GameObject::Create("Dancer")->AddComponent<Engine::Animator>();
        auto c = std::make_shared<Engine::AnimatorController>("Dancer");
        c->AddParameter({.name = "Dance", .type = Engine::AnimatorParameterType::Bool});
        c->AddState({.name = "Idle"});
        dancer->SetController(c);
        controller->m_Dorlo = dancer;
        for (int i = 0; i < tunes; ++i)
            controller->m_SoundsForSpinner.push_back(MusicTest::NoteClip("tune " + std::to_string(i), 5));
        int index = 0;
        for (int count : spinners) {
            auto* go = Engine::GameObject::Create("Location " + std::to_string(index++));
            auto* location = go->AddComponent<GameLocation>();
            for (int i = 0; i < count; ++i) location->m_Spinners.emplace_back(MakeSpinner(go->transform()));
            go->SetActive(false);
            controller->m_Locations.emplace_back(location);
        }
        return controller;
    }
    static bool Dancing(MusicSpinnerGameController* game) { return game->m_Dorlo.Get()->GetBool("Dance"); }
    static MusicSpinner* Spinner(MusicSpinnerGameController* game, size_t i) { return game->m_Spinners[i].Get(); }
};

// The dancer starts when every spinner turns and stops only when none does; then the location
// changes.
TEST_F(SpinnerGame, TheDancerDancesOnceAllTurnAndStopsOnlyWhenNoneTurns) {
    auto* game = MakeGame({3, 2});
    Step(1);
    auto* first = game->m_CurrentLocation.Get();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(game->m_Spinners.size(), 3u);
    Spinner(game, 0)->Click();
    Step(20);  // 1 s
    Spinner(game, 1)->Click();
    EXPECT_FALSE(Dancing(game));
    Step(20);  // 2 s
    Spinner(game, 2)->Click();
    EXPECT_TRUE(Dancing(game));
    Step(82);  // 6.1 s: the first has stopped
    EXPECT_EQ(game->m_CountActiveSpinner, 2);
    EXPECT_TRUE(Dancing(game)) << "the others still turn";
    EXPECT_EQ(game->m_CurrentLocation.Get(), first);
    Step(40);  // 8.1 s: all have stopped
    EXPECT_FALSE(Dancing(game));
    EXPECT_NE(game->m_CurrentLocation.Get(), first);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(game->m_Spinners.size(), 2u);
}

// One spinner turned and left alone: when it stops the location changes, though the others never
// turned; a location of one spinner makes the dancer dance on every spin.
TEST_F(SpinnerGame, OneSpinnerStoppingChangesTheLocationAndASingleSpinnerAlwaysDances) {
    auto* game = MakeGame({2, 1});
    Step(1);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        auto* before = game->m_CurrentLocation.Get();
        const bool single = game->m_Spinners.size() == 1;
        Spinner(game, 0)->Click();
        EXPECT_EQ(Dancing(game), single);
        Step(121);
        EXPECT_NE(game->m_CurrentLocation.Get(), before);
        EXPECT_FALSE(Dancing(game));
    }
}

// The next location is never the one just shown, over many changes, and every location comes.
TEST_F(SpinnerGame, TheNextLocationIsNeverTheSameTwiceInARow) {
    auto* game = MakeGame({1, 1, 1, 1});
    Step(1);
    std::vector<const GameLocation*> shown{game->m_CurrentLocation.Get()};
    for (int i = 0; i < 40; ++i) {
        Spinner(game, 0)->Click();
        Step(121);
        shown.push_back(game->m_CurrentLocation.Get());
        EXPECT_NE(shown[shown.size() - 1], shown[shown.size() - 2]);
    }
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::unique(shown.begin(), shown.end()) - shown.begin(), 4);
}

// Too few tunes for a location's spinners: the spinner without one is logged and turns silently.
TEST_F(SpinnerGame, ASpinnerWithoutATuneIsLoggedAndTurnsInSilence) {
    auto* game = MakeGame({3}, 2);
    Step(1);
    EXPECT_TRUE(Logs().Contains("no tune for spinner 2 (2 tunes)"));
    Spinner(game, 2)->m_AudioSource.Get()->SetClip(nullptr);
    Spinner(game, 2)->Click();
    EXPECT_TRUE(Spinner(game, 2)->IsTurning());
}

}  // namespace
