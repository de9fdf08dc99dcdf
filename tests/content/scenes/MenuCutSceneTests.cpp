// The intro scene plays its shapes through to the colouring home once, and skips there the same day.
#include <gtest/gtest.h>

#include "content/scenes/MenuCutScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "shell/cutscene/CutScene.h"
#include "support/EngineTest.h"

namespace {
// The one test plays the intro twice: the first run is loaded directly and must reach
// FunGamesMenu, the second goes through SceneLoaderBase and must get there much sooner. The date
// key stored in PlayerPrefs during the first run has to survive into the second, so both stay in
// one test.
class MenuCutSceneContent : public ZelqTest::EngineTest {
protected:
    static bool In(const char* scene) { return Engine::SceneManager::GetActiveScene().name() == scene; }
};
}  // namespace

TEST_F(MenuCutSceneContent, PlaysItsShapesThenLeadsHomeAndSkipsTheSecondTimeThatDay) {
    // Empty builders let these scenes be loaded by name without their real content.
    Engine::SceneManager::Register("InitScene", [] {});
    Engine::SceneManager::Register("FunGamesMenu", [] {});
    Content::Scenes::RegisterMenuCutScene();
    Engine::SceneManager::LoadSceneImmediate("MenuCutScene");
    StepFrames(1, 0.125f);
    auto* sun = Engine::GameObject::Find("Sun");
    ASSERT_NE(sun, nullptr);
    float startY = sun->transform()->position().y;
    EXPECT_FALSE(Engine::GameObject::Find("FakeFade")) << "the cover is off once the intro starts";
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(CutScene::CUTSCENE_DATE_KEY));
    StepFrames(24, 0.125f);  // 3 s
    EXPECT_GT(sun->transform()->position().y, startY + 2) << "the sun rises";
    ASSERT_TRUE(StepUntil([] { return In("FunGamesMenu"); }, 200, 0.125f));

    // The menu can be active while the loader is still finishing, and the switch below has to be
    // accepted.
    ASSERT_TRUE(StepUntil([] { return !Zelq::SceneManagement::SceneLoaderBase::IsLoadingLevel(); }, 100, 0.125f));
    ASSERT_TRUE(Zelq::SceneManagement::SceneLoaderBase::SwitchToScene("MenuCutScene"));
    ASSERT_TRUE(StepUntil([] { return In("MenuCutScene"); }, 100, 0.125f));
    // 40 frames of 0.125 s allow 5 s, against 25 s for the first run.
    EXPECT_TRUE(StepUntil([] { return In("FunGamesMenu"); }, 40, 0.125f)) << "the same day it goes straight on";
}
