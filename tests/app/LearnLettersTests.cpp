// The letters and the numbers games played as a child plays them, in the real program: a sign is
// chosen from the list, traced stroke by stroke with the finger along its strokes, praised, and its
// word cards found until the well-done overlay comes.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/StartupOrder.h"
#include "content/kit/Kit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "games/letters/FillingController.h"
#include "games/letters/GameController.h"
#include "games/letters/WordPanel.h"
#include "shell/congratulation/Congratulation.h"
#include "support/EngineTest.h"

namespace {
using namespace LearnEnglishLettersAndNumbers;
using Engine::Vector2;

struct Game {
    const char* scene;
    const char* button;
    Sign sign;
};

class LettersGame : public ZelqTest::EngineTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void TearDown() override {
        if (m_Backend)
            if (auto* r = m_Backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    void Open(const std::string& scene) {
        const auto [w, h] = GetParam();
        m_Backend = Engine::Platform::CreateHeadless(w, h);
        // The list's first-visit showcase would scroll the signs away under the finger.
        Engine::PlayerPrefs::SetInt(std::string("IsShowcaseOccured") + scene, 1);
        App::StartContent(scene);
        ASSERT_TRUE(StepUntil([&] { return Engine::SceneManager::GetActiveScene().name() == scene; }, 600));
        StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 300);
        StepFrames(90);  // the cover fades away
        game = Find<GameController>();
        ASSERT_NE(game, nullptr);
    }
    template <class T>
    static T* Find() {
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto found = root->GetComponentsInChildren<T>(); !found.empty()) return found.front();
        return nullptr;
    }
    static Vector2 At(const std::string& name) {
        auto* go = Engine::GameObject::Find(name);
        if (!go || !go->rectTransform()) return {-1, -1};
        Engine::Vector3 c[4];
        go->rectTransform()->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    static Vector2 Screen(Vector2 world) {
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void Tap(Vector2 at) {
        Engine::Input::QueuePointerDown(0, at);
        StepFrames(1);
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(2);
    }
    // The finger goes down at the stroke's start and follows its path points, one a frame.
    void TraceStroke(const Interval& interval) {
        const auto& points = interval.PathPoints;
        ASSERT_FALSE(points.empty());
        Engine::Input::QueuePointerDown(0, Screen(points.front()));
        StepFrames(1);
        for (Vector2 p : points) {
            Engine::Input::QueuePointerMove(0, Screen(p));
            StepFrames(1);
        }
        Engine::Input::QueuePointerUp(0, Screen(points.back()));
        StepFrames(1);
    }
    void Keep(const std::string& name) const {
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
            Engine::SaveImageFile(std::filesystem::path(dir) / (name + ".png"), m_Backend->ReadPixels());
    }
    void Play(const Game& g) {
        Open(g.scene);
        const std::string size = std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
        const std::string shot = std::string(g.scene) + "_" + size + "_";
        Keep(shot + "1_list");
        Tap(At(g.button));
        ASSERT_NE(game->CurrentSign(), nullptr) << "the sign's button opens its tracing";
        EXPECT_EQ(game->CurrentSign()->SignEnum(), g.sign);
        StepFrames(40);  // the hand starts to show the first stroke
        Keep(shot + "2_demonstration");

        auto* filling = Find<FillingController>();
        ASSERT_NE(filling, nullptr);
        ASSERT_TRUE(filling->IsInitialized()) << "tracing is armed while the hand shows the way";
        auto& parts = game->CurrentSign()->Parts();
        for (size_t p = 0; p < parts.size(); ++p) {
            EXPECT_EQ(filling->CurrentPartIndex(), static_cast<int>(p));
            TraceStroke(parts[p]._intervals.front());
            if (p == 0) Keep(shot + "3_first_stroke");
        }
        EXPECT_FALSE(filling->IsInitialized()) << "every stroke is traced";
        StepFrames(30);  // the last stroke fills up and the praise begins
        for (auto& part : parts) EXPECT_FLOAT_EQ(part._intervals.front().FillAmount(), 1.0f);
        auto* panel = Find<WordPanel>();
        ASSERT_NE(panel, nullptr);
        Keep(shot + "4_praise");
        // The praise and the sign's name, then the word cards by themselves.
        ASSERT_TRUE(StepUntil([&] { return game->_selectSuitableSignCanvas->activeInHierarchy(); }, 900));
        EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f) << "the word shows fully after the tracing";
        StepFrames(30);
        Keep(shot + "5_cards");

        ASSERT_GT(game->CurrentPatternCount(), 0);
        const auto cards = game->_selectablePanels;  // the right ones first
        for (int i = 0; i < game->CurrentPatternCount(); ++i) {
            auto* card = cards[static_cast<size_t>(i)].Get();
            ASSERT_NE(card, nullptr);
            Tap(At(card->gameObject()->name()));
            StepFrames(20);
        }
        EXPECT_EQ(game->AlreadyCorrectPatternCount(), game->CurrentPatternCount());
        EXPECT_FALSE(Congratulation::IsShown());
        StepFrames(130);  // two seconds after the last find
        EXPECT_TRUE(Congratulation::IsShown());
        StepFrames(60);
        Keep(shot + "6_well_done");
    }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
    GameController* game = nullptr;
};

TEST_P(LettersGame, TracingAFindsItsWordsAndEndsWithWellDone) { Play({"LearnEnglishLetter", "Choose A", Sign::A}); }

TEST_P(LettersGame, TracingOneFindsItsCardsAndEndsWithWellDone) { Play({"LearnNumbers", "Choose 1", Sign::One}); }

INSTANTIATE_TEST_SUITE_P(Screens, LettersGame, ::testing::Values(std::pair{1920, 1080}, std::pair{1280, 1024}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
}  // namespace
