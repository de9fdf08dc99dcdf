/*
 * Checks the components that switch their object off after a time or when its particles are done,
 * and the return of pooled ones to their pool. Frames of 0.25 s are exact in binary, so the sums
 * meet the limits without rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "shell/delayedcalls/TimedDisable.h"
#include "shell/particles/ParticleEffect.h"
#include "shell/pool/PooledObject.h"
#include "support/EngineTest.h"

namespace {
class TimedDisables : public ZelqTest::EngineTest {};
}  // namespace

TEST_F(TimedDisables, TimedDisableGoesBackToItsPoolAfterItsTimeAndCountsAgainFromZero) {
    auto* pool = Engine::GameObject::Create("Pool");
    auto* go = Engine::GameObject::Create("Spark");
    auto* timed = go->AddComponent<TimedDisable>();
    timed->DisableTime = 2;
    timed->pool = pool->transform();
    // The limit has to be exceeded: 8 × 0.25 = 2.0 equals DisableTime and the object stays on
    // until the ninth frame.
    StepFrames(8, 0.25f);  // 2.0 s: not yet past
    EXPECT_TRUE(go->activeSelf());
    StepFrames(1, 0.25f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform()->parent(), pool->transform());
    go->SetActive(true);
    EXPECT_EQ(timed->timer, 0.0f);
    // Without the reset on enabling, the old count would switch the object off within these
    // frames.
    StepFrames(8, 0.25f);
    EXPECT_TRUE(go->activeSelf());
}

TEST_F(TimedDisables, ParticleDisableWaitsForItsParticlesAndComplainsWithoutThem) {
    auto* go = Engine::GameObject::Create("Burst");
    auto* fx = Engine::GameObject::Create("Particles", go->transform())->AddComponent<ParticleEffect>();
    fx->duration = 1;
    go->AddComponent<ParticleSystemDisable>();
    // 0.75 s is inside the effect's duration of 1, and the next three frames bring it to 1.5 s.
    StepFrames(3, 0.25f);
    EXPECT_TRUE(go->activeSelf());
    StepFrames(3, 0.25f);
    EXPECT_FALSE(go->activeSelf());

    Engine::GameObject::Create("Empty")->AddComponent<ParticleSystemDisable>();
    EXPECT_TRUE(Logs().Contains("ParticleSystemDisable Empty could not find any particle systems!"));
}

TEST_F(TimedDisables, TimedSwitchOffsAfterTheirSecondsOfGameTime) {
    auto* pool = Engine::GameObject::Create("Pool");
    auto* a = Engine::GameObject::Create("A");
    // Inactive while it is set up, so Seconds is in place before the component is enabled.
    a->SetActive(false);
    a->AddComponent<DisableInSec>()->Seconds = 1;
    a->SetActive(true);
    auto* b = Engine::GameObject::Create("B");
    b->SetActive(false);
    b->AddComponent<PooledObject>()->pool = pool->transform();
    b->AddComponent<SuicideScript>()->Lifetime = 1.5f;
    b->SetActive(true);
    auto* c = Engine::GameObject::Create("C");
    c->AddComponent<SuicideScript>()->Lifetime = 0.5f;  // not pooled: stays
    StepFrames(3, 0.25f);
    EXPECT_TRUE(a->activeSelf());
    // Now at 1.25 s: past A's 1 s and short of B's 1.5 s, which the next two frames pass at 1.75
    // s.
    StepFrames(2, 0.25f);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    StepFrames(2, 0.25f);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->transform()->parent(), pool->transform());
    EXPECT_TRUE(c->activeSelf());
}
