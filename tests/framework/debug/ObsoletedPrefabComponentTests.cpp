/*
 * Loads a scene holding an obsolete object and checks that within one frame the component logs the
 * object's name, the scene's name and the comment, then switches its object off.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/debug/ObsoletedPrefabComponent.h"
#include "support/EngineTest.h"

using namespace Zelq;

class ObsoletedContent : public ZelqTest::EngineTest {};

TEST_F(ObsoletedContent, ObsoletedContentLogsAndHidesItself) {
    Engine::SceneManager::Register("Garden", [] {
        auto* old = Engine::GameObject::Create("OldTree");
        old->AddComponent<Utility::ObsoletedPrefabComponent>()->comment = "use Tree";
    });
    Engine::SceneManager::LoadSceneImmediate("Garden");
    StepFrames(1);
    EXPECT_TRUE(Logs().Contains("Game object OldTree on scene Garden are obsoleted: use Tree"));
    Engine::GameObject* old = nullptr;
    // Goes through the scene's root list, which still holds the object although it is inactive by
    // now.
    for (auto* c : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (c->name() == "OldTree") old = c;
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(old->activeSelf());
}
