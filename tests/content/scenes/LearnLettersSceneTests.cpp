// The letters and numbers scenes' data: every sign of both scenes has strokes whose samples are at
// most 51 and all more than 0.1 apart, word cards with pictures (a letter's words start with it),
// and every voice the game plays is written in content/Voices.tsv.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>
#include <string>

#include "content/ContentRegistry.h"
#include "content/kit/Kit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Texture2D.h"
#include "games/letters/FillingController.h"
#include "games/letters/GameController.h"
#include "games/letters/LettersAudio.h"
#include "games/letters/SignContent.h"
#include "games/letters/WritingTutorial.h"
#include "support/EngineTest.h"

namespace {
using namespace LearnEnglishLettersAndNumbers;

std::set<std::string> VoiceNames() {
    std::ifstream in(std::filesystem::path(ZELQ_TEST_SOURCES) / ".." / "content" / "Voices.tsv");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') names.insert(line.substr(0, line.find('\t')));
    return names;
}

class LettersScenes : public ZelqTest::EngineTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Content::RegisterScenes();
        Content::RegisterTemplates();
        m_Backend = Engine::Platform::CreateHeadless(1280, 1024);
    }
    void TearDown() override {
        if (auto* r = m_Backend->Renderer()) Engine::Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    template <class T>
    static T* Find() {
        for (auto* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            if (auto found = root->GetComponentsInChildren<T>(); !found.empty()) return found.front();
        return nullptr;
    }
    // The scene of this case, opened; its game controller.
    GameController* Open() {
        Engine::SceneManager::LoadSceneImmediate(GetParam().first);
        StepFrames(2);
        return Find<GameController>();
    }
    std::unique_ptr<Engine::Platform::Backend> m_Backend;
};

TEST_P(LettersScenes, EverySignIsSampledFinelyHasPicturedWordsAndSpokenVoices) {
    const auto [scene, signs] = GetParam();
    auto* game = Open();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(static_cast<int>(game->_signData.size()), signs);
    const std::set<std::string> voices = VoiceNames();
    auto* audio = game->_audioController.Get();
    for (const auto& name : {audio->_fillSignTutorial, audio->_selectSignTutorial, audio->_findCorrectWordClip})
        EXPECT_TRUE(voices.count(name)) << name;
    for (const auto& name : audio->_sucessPhrases) EXPECT_TRUE(voices.count(name)) << name;

    for (auto& ref : game->_signData) {
        SignData* sign = ref.Get();
        const std::string glyph = Glyph(sign->SignEnum());
        EXPECT_TRUE(voices.count(audio->SignVoice(sign->SignEnum()))) << glyph;
        game->_writingTutorial->InitFigure(sign);
        ASSERT_FALSE(sign->Parts().empty()) << glyph;
        for (size_t p = 0; p < sign->Parts().size(); ++p) {
            const auto& points = sign->Parts()[p]._intervals.front().PathPoints;
            EXPECT_GE(points.size(), 10u) << glyph << " stroke " << p + 1 << " is long enough to trace";
            EXPECT_LE(points.size(), 51u) << glyph << " stroke " << p + 1;
            for (size_t i = 1; i < points.size(); ++i)
                EXPECT_GT(Engine::Vector2::Distance(points[i - 1], points[i]), 0.1f)
                    << glyph << " stroke " << p + 1 << " point " << i;
        }
        const auto& cards = sign->GetAllSelectablePanelData();
        ASSERT_FALSE(cards.empty()) << glyph << " has word cards";
        for (const auto& card : cards) {
            EXPECT_NE(card.Sprite, nullptr) << glyph << " " << card.VoiceText;
            EXPECT_TRUE(voices.count(card.VoiceText)) << card.VoiceText;
            if (!IsDigit(sign->SignEnum())) {
                EXPECT_EQ(card.CapitalLetter, glyph) << card.VoiceText << " starts with its letter";
            }
        }
    }
    EXPECT_GE(static_cast<int>(game->_selectablePanels.size()), 4);
}

// Every sign can be traced to its end by a finger that follows its strokes point by point, the pen
// marker keeping up as it does frame by frame.
TEST_P(LettersScenes, EverySignIsTracedToItsEndAlongItsStrokes) {
    const auto [scene, signs] = GetParam();
    auto* game = Open();
    ASSERT_NE(game, nullptr);
    auto* filling = game->_fillingController.Get();
    std::vector<Sign> completed;
    filling->OnFillingCompleted.AddListener([&](Sign s) { completed.push_back(s); });
    for (auto& ref : game->_signData) {
        SignData* sign = ref.Get();
        game->GoToFillSignMenu(sign->SignEnum());  // shows the sign and arms its tracing
        ASSERT_TRUE(filling->IsInitialized());
        for (size_t p = 0; p < sign->Parts().size() && filling->IsInitialized(); ++p) {
            EXPECT_EQ(filling->CurrentPartIndex(), static_cast<int>(p)) << Glyph(sign->SignEnum());
            const auto points = sign->Parts()[p]._intervals.front().PathPoints;
            for (Engine::Vector2 point : points) {
                if (static_cast<size_t>(filling->CurrentPartIndex()) != p) break;
                filling->DisplayFillPointer(filling->CurrentInterval()->FillAmount());
                filling->Judge(point);
            }
        }
        EXPECT_FALSE(filling->IsInitialized()) << Glyph(sign->SignEnum()) << " is traced";
        StepFrames(1, 0.01f);  // drawn as the child sees it
        if (const char* dir = std::getenv("ZELQ_SAVE_SHOTS"))
            Engine::SaveImageFile(
                std::filesystem::path(dir) / (std::string(scene) + "_traced_" + Glyph(sign->SignEnum()) + ".png"),
                m_Backend->ReadPixels());
        StepFrames(1, 0.35f);  // the last stroke fills up (and the word cards follow the praise)
        ASSERT_FALSE(completed.empty());
        EXPECT_EQ(completed.back(), sign->SignEnum());
        // Praised, the word cards open; from there back to the list for the next sign.
        ASSERT_TRUE(StepUntil([&] { return game->_selectSuitableSignCanvas->activeInHierarchy(); }, 900, 0.05f));
        game->GoToSelectSignMenu();
    }
    EXPECT_EQ(static_cast<int>(completed.size()), signs);
}

INSTANTIATE_TEST_SUITE_P(Both, LettersScenes,
                         ::testing::Values(std::pair{"LearnEnglishLetter", 26}, std::pair{"LearnNumbers", 10}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
