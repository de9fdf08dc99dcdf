// World particles: a burst of reused child sprites that live, fall and fade, then are gone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

// Plays a burst of six particles and reads back the child sprites it puts in the scene. Make
// builds a system whose particles live 0.5 s with no spread, so the number of frames stepped tells
// how much of a life has passed. Alive finds the renderers under the system's object, and is empty
// once the burst is over although the children stay for reuse.
class Particles : public ZelqTest::EngineTest {
protected:
    Engine::ParticleSystem* Make() {
        auto* go = Engine::GameObject::Create("Burst");
        auto* p = go->AddComponent<Engine::ParticleSystem>();
        // An 8 by 8 texture at 8 pixels per unit is one unit wide, so a particle's scale is its
        // width.
        p->main = {.burstCount = 6,
                   .startLifetime = 0.5f,
                   .lifetimeSpread = 0,
                   .fadeOut = true,
                   .sprite = Engine::Sprite::Create(Engine::Texture2D::Create(8, 8, {255, 255, 255, 255}), {0, 0, 8, 8},
                                                    {0.5f, 0.5f}, 8)};
        return p;
    }
    static std::vector<Engine::SpriteRenderer*> Alive(Engine::ParticleSystem* p) {
        return p->gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>();
    }
};

TEST_F(Particles, ABurstLivesItsLifetimeInTheWorldFallingAndFading) {
    auto* p = Make();
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->AliveCount(), 6);
    ASSERT_EQ(Alive(p).size(), 6u);
    p->transform()->SetPosition({50, 50, 0});  // born particles stay where they are
    StepFrames(20, 0.02f);
    auto* first = Alive(p)[0];
    EXPECT_LT(first->transform()->position().x, 10.0f);
    EXPECT_LT(first->color.a, 1.0f);
    // Twenty frames of 0.02 s are 80% of the life: the width is 0.4 - 0.3 * 0.8 = 0.16.
    EXPECT_NEAR(first->sprite()->size().x * first->transform()->lossyScale().x, 0.4f + (0.1f - 0.4f) * 0.8f, 0.02f);
    StepFrames(10, 0.02f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(Alive(p).empty());

    p->Play();  // the same children are used again
    EXPECT_EQ(p->gameObject()->transform()->childCount(), 6);
    p->Clear();
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(Particles, APausedGameFreezesThem) {
    auto* p = Make();
    p->Play();
    Engine::Time::SetTimeScale(0);
    StepFrames(100, 0.02f);
    EXPECT_EQ(p->AliveCount(), 6);
    Engine::Time::SetTimeScale(1);
}

}  // namespace
