/*
 * Checks how scenes are registered, loaded and unloaded, both directly and through an
 * AsyncOperation that the caller can hold back. The builders given to Register each create one
 * marker object, so looking it up by name shows whether the scene's content is there. The fixture
 * registers InitScene before Menu, and the build index test relies on that order.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "support/EngineTest.h"

using namespace Engine;

class SceneLoading : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("InitScene", [] { GameObject::Create("init"); });
        SceneManager::Register("Menu", [] { GameObject::Create("menu"); });
    }
};

TEST_F(SceneLoading, BuildIndexFollowsRegistration) {
    EXPECT_EQ(SceneManager::BuildIndexOf("InitScene"), 0);
    EXPECT_EQ(SceneManager::BuildIndexOf("Menu"), 1);
    EXPECT_EQ(SceneManager::BuildIndexOf("Nope"), -1);
    EXPECT_EQ(SceneManager::NameOfBuildIndex(1), "Menu");
}

TEST_F(SceneLoading, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    SceneManager::LoadSceneImmediate("InitScene");
    std::vector<std::string> events;
    auto s1 =
        SceneManager::sceneUnloaded().Subscribe([&](Scene s) { events.push_back("unloaded " + std::to_string(s.handle())); });
    auto s2 = SceneManager::activeSceneChanged().Subscribe([&](Scene, Scene n) { events.push_back("active " + n.name()); });
    auto s3 = SceneManager::sceneLoaded().Subscribe([&](Scene s, LoadSceneMode) { events.push_back("loaded " + s.name()); });

    auto op = SceneManager::LoadSceneAsync("Menu");
    ASSERT_TRUE(op);
    // Has to be set before a frame is stepped, as the load could otherwise finish in that very
    // frame.
    op->SetAllowSceneActivation(false);
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    StepFrames(5);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "InitScene");

    bool completed = false;
    // Added while the operation is still held back, so the callback is due in the frame that
    // completes the load.
    op->OnCompleted([&](AsyncOperation&) { completed = true; });
    op->SetAllowSceneActivation(true);
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    // The order is old scene unloaded, new scene active, new scene loaded. The first entry's text
    // holds a handle number, so it is covered by the count alone.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1], "active Menu");
    EXPECT_EQ(events[2], "loaded Menu");
    EXPECT_EQ(GameObject::Find("init"), nullptr);
}

TEST_F(SceneLoading, UnknownSceneIsRefusedWithAnError) {
    // A refused load gives a null operation, so a caller has to check the result before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
    EXPECT_TRUE(Logs().Contains("Scene 'Missing' couldn't be loaded"));
}

TEST_F(SceneLoading, AdditiveLoadAndAsyncUnload) {
    SceneManager::LoadSceneImmediate("InitScene");
    SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    // LoadScene is followed by a frame before its result is checked, which LoadSceneImmediate does
    // not need. An additive load leaves InitScene both loaded and active.
    StepFrames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "InitScene");
    auto op = SceneManager::UnloadSceneAsync(SceneManager::GetSceneByName("Menu"));
    ASSERT_TRUE(op);
    // The unload is also finished after one frame, and the scene's objects go with it.
    StepFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(GameObject::Find("menu"), nullptr);
}
