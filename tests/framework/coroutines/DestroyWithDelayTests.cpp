/*
 * Checks that a delayed destroy keeps its object until the delay has passed and then removes it,
 * watched through a Ref that reads false once the object is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/coroutines/DestroyWithDelay.h"
#include "support/EngineTest.h"

using namespace Zelq;

class DelayedDestroy : public ZelqTest::EngineTest {};

TEST_F(DelayedDestroy, DestroyWithDelayRemovesItsObjectLater) {
    auto* go = Engine::GameObject::Create("spark");
    auto* d = go->AddComponent<Utility::DestroyWithDelay>();
    d->seconds = 0.5f;
    Engine::Ref<Engine::GameObject> ref = go;
    d->OnStart();
    // The first 20 frames must end before the 0.5 s delay is up, and 40 frames in total must
    // outlast it.
    StepFrames(20);
    EXPECT_TRUE(ref);
    StepFrames(20);
    EXPECT_FALSE(ref);
}
