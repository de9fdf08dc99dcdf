// Celebration bubbles: the pool under the emitter, one bubble a second, rising, popping with one
// sound, and the lifetimes; and the small particle effect of the pop.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "shell/congratulation/Bubbles.h"
#include "shell/congratulation/UIParticleSystem.h"
#include "shell/music/ShellAudioTest.h"

using WellDone::BubbleEmitter;
using WellDone::InteractiveBubble;

namespace {

constexpr const char* BUBBLE = "Test/Bubble";

Engine::GameObject* BuildBubble(Engine::Transform* parent) {
    auto* root = Engine::GameObject::CreateUI("Bubble", parent);
    // Kept inactive while it is put together, so the bubble does not come to life before its
    // fields are set. Copies start inactive too, and the tests or the emitter switch them on.
    root->SetActive(false);
    auto* bubble = root->AddComponent<InteractiveBubble>();
    bubble->_Transform = root->rectTransform();
    bubble->_Image = root->AddComponent<Engine::UI::Image>();
    bubble->_ColorForBubbles = {Engine::Color{1, 0, 0, 1}, Engine::Color{0, 0, 1, 1}};
    auto* burst = Engine::GameObject::CreateUI("Explosion", root->transform());
    // The burst plays when it is enabled, so it waits switched off until the pop needs it.
    burst->SetActive(false);
    bubble->_Explosion = burst->AddComponent<UIParticleSystem>();
    return root;
}

class Bubbles : public ShellTest::ShellAudioTest {
protected:
    void SetUp() override {
        ShellAudioTest::SetUp();
        for (const char* pop : {"pop 1", "pop 2", "pop 3"}) Clip(pop, 0.5f);
        Engine::Resources::RegisterTemplate(BUBBLE, BuildBubble);
        Engine::Time::SetFixedDeltaTime(ShellTest::FRAME);  // one fixed step a frame
    }
    BubbleEmitter* MakeEmitter() {
        auto* go = Engine::GameObject::CreateUI("emitter");
        // Inactive until its size, position and template are in place. The SetActive(true) at the
        // end is what starts the emitter, and the first bubble is already up when this returns.
        go->SetActive(false);
        go->rectTransform()->SetSizeDelta({1000, 100});
        go->rectTransform()->SetAnchoredPosition({0, -40});
        auto* emitter = go->AddComponent<BubbleEmitter>();
        emitter->_Transform = go->rectTransform();
        emitter->_BubbleTemplate = Engine::Resources::Instantiate(BUBBLE)->GetComponent<InteractiveBubble>();
        go->SetActive(true);
        return emitter;
    }
    static std::vector<InteractiveBubble*> Flying(BubbleEmitter* e) {
        return e->bubbles().GetObjects(PlayIC::PoolObjecState::Active);
    }
    // Sums over the three clips because a pop may use any one of them. A result of 1 therefore
    // means one sound, whichever it was.
    static int PopsPlaying() {
        int n = 0;
        for (const char* pop : {"pop 1", "pop 2", "pop 3"})
            n += static_cast<int>(Group(Zelq::Audio::AudioGroupSettings::FX)->GetPlaying(pop).IsLive());
        return n;
    }
};

TEST_F(Bubbles, TheEmitterSendsOneBubbleASecondFromAPoolUnderItself) {
    // A fixed seed makes the random picks repeat from run to run. The checks below still test
    // ranges, so they do not depend on this seed.
    Engine::Random::InitState(3);
    BubbleEmitter* emitter = MakeEmitter();
    EXPECT_EQ(emitter->bubbles().Count(), BubbleEmitter::POOL_SIZE);
    // This is half of the 1000 units set in MakeEmitter, which is why the start positions below
    // may lie between -500 and 500.
    EXPECT_FLOAT_EQ(emitter->width(), 500.0f);
    for (auto* b : emitter->bubbles().GetObjects(PlayIC::PoolObjecState::All))
        EXPECT_EQ(b->transform()->parent(), emitter->transform());
    ASSERT_EQ(Flying(emitter).size(), 1u) << "the first bubble goes up at once";
    InteractiveBubble* first = Flying(emitter)[0];
    EXPECT_GE(first->Position().x, -500.0f);
    EXPECT_LE(first->Position().x, 500.0f);
    EXPECT_FLOAT_EQ(first->Position().y, -40.0f);
    const float scale = first->transform()->localScale().x;
    EXPECT_GE(scale, 1.0f);
    EXPECT_LE(scale, 2.5f);
    const auto tint = first->_Image->color();
    // The template offers pure red and pure blue, so one of the two channels must be full.
    EXPECT_TRUE(tint.r == 1.0f || tint.b == 1.0f);
    EXPECT_GE(first->_HorizontalMoveDirection, -1.0f);
    EXPECT_LE(first->_HorizontalMoveDirection, 1.0f);

    Step(8);  // one second
    EXPECT_EQ(Flying(emitter).size(), 2u);
    EXPECT_NEAR(first->Position().y, -40.0f + 100.0f, 1e-3f) << "100 units a second up";

    emitter->gameObject()->SetActive(false);
    // Two seconds pass while hidden. Had the routine gone on, more bubbles would be counted below;
    // instead there is the one that goes up at the restart.
    Step(16);
    emitter->gameObject()->SetActive(true);
    EXPECT_EQ(Flying(emitter).size(), 1u) << "hiding switched every bubble off; the routine starts again";
}

TEST_F(Bubbles, AnUntouchedBubbleLastsTenSeconds) {
    auto* bubble = Engine::Resources::Instantiate(BUBBLE)->GetComponent<InteractiveBubble>();
    bubble->gameObject()->SetActive(true);
    // The lifetime ends with the 80th frame, 80 × 0.125 = 10 s, so the bubble is checked one frame
    // before that and again on it.
    Step(79);  // 9.875 s
    EXPECT_TRUE(bubble->gameObject()->activeSelf());
    // A frame lifts the bubble by 100 × 0.125 = 12.5 units, which makes 987.5 after 79 frames. The
    // sideways drift is a quarter of that times the direction, so at most 246.875 either way.
    EXPECT_NEAR(bubble->Position().y, 79 * 12.5f, 1e-2f);
    EXPECT_NEAR(bubble->Position().x, 79 * 12.5f * 0.25f * bubble->_HorizontalMoveDirection, 1e-2f);
    Step(1);
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
}

TEST_F(Bubbles, ThePoolMakesOneMoreCopyWhenEveryBubbleIsUp) {
    BubbleEmitter* emitter = MakeEmitter();
    // Uses up the whole pool by hand, so the bubble due a second later finds no free copy and the
    // pool has to grow by one.
    for (auto* b : emitter->bubbles().GetObjects(PlayIC::PoolObjecState::All)) b->gameObject()->SetActive(true);
    Step(8);
    EXPECT_EQ(emitter->bubbles().Count(), BubbleEmitter::POOL_SIZE + 1);
    EXPECT_EQ(Flying(emitter).size(), BubbleEmitter::POOL_SIZE + 1u);
}

TEST_F(Bubbles, APopPlaysOneSoundBurstsAndEndsTwoSecondsLater) {
    BubbleEmitter* emitter = MakeEmitter();
    InteractiveBubble* bubble = Flying(emitter)[0];
    Step(2);
    bubble->Explosion();
    EXPECT_FALSE(bubble->canClick());
    // The bubble turns invisible and stops taking touches, but its object stays active: the burst
    // is a child of it and would vanish along with it.
    EXPECT_FALSE(bubble->_Image->raycastTarget);
    EXPECT_FLOAT_EQ(bubble->_Image->color().a, 0.0f);
    EXPECT_TRUE(bubble->_Explosion->gameObject()->activeSelf());
    EXPECT_TRUE(bubble->_Explosion->IsAlive());
    EXPECT_EQ(PopsPlaying(), 1);
    bubble->Explosion();
    EXPECT_EQ(PopsPlaying(), 1) << "a second touch does nothing";
    // Fifteen frames are 1.875 s and the sixteenth completes the two seconds. The bubble had flown
    // for just 0.25 s, so the ten-second lifetime cannot be what ends it.
    Step(15);
    EXPECT_TRUE(bubble->gameObject()->activeSelf());
    Step(1);
    EXPECT_FALSE(bubble->gameObject()->activeSelf());
    // The burst must be switched off as well, since switching it on is what plays it at the next
    // pop.
    EXPECT_FALSE(bubble->_Explosion->gameObject()->activeSelf());

    // Reused from the pool, it is whole again and pops once more.
    while (!bubble->gameObject()->activeSelf()) Step();
    // The same object has come round again from the pool. If the popped state were left in place,
    // it would rise unseen and ignore touches.
    EXPECT_TRUE(bubble->canClick());
    EXPECT_TRUE(bubble->_Image->raycastTarget);
    EXPECT_FLOAT_EQ(bubble->_Image->color().a, 1.0f);
}

TEST_F(Bubbles, ATouchOnTheBubblePopsItThroughItsTrigger) {
    auto* go = Engine::Resources::Instantiate(BUBBLE);
    auto* bubble = go->GetComponent<InteractiveBubble>();
    auto* trigger = go->AddComponent<WellDone::PointerDownTrigger>();
    // Wired while the object is still inactive, as a template would be. The test then calls the
    // trigger's handler directly, so no canvas or raycast is involved.
    trigger->onPointerDown.AddListener(Engine::Action::Bind(bubble, &InteractiveBubble::Explosion));
    go->SetActive(true);
    Engine::UI::PointerEventData press;
    trigger->OnPointerDown(press);
    EXPECT_FALSE(bubble->canClick());
    EXPECT_EQ(PopsPlaying(), 1);
}

// ---- UIParticleSystem ---------------------------------------------------------------------------

class Particles : public ZelqTest::EngineTest {
protected:
    UIParticleSystem* Make() {
        auto* go = Engine::GameObject::CreateUI("fx");
        // Left inactive so a test can change the settings first; enabling the object is what plays
        // the effect with them.
        go->SetActive(false);
        auto* fx = go->AddComponent<UIParticleSystem>();
        fx->burstCount = 6;
        fx->lifetime = 0.5f;
        fx->startSize = 40;
        fx->endSize = 10;
        fx->colors = {Engine::Color{1, 0.5f, 0, 1}};
        return fx;
    }
    // A particle is a child object, and a dead one stays as an inactive child for reuse. The
    // active flag therefore tells the living from the dead.
    static std::vector<Engine::GameObject*> Live(UIParticleSystem* fx) {
        std::vector<Engine::GameObject*> out;
        for (auto& child : fx->gameObject()->children())
            if (child->activeSelf()) out.push_back(child.get());
        return out;
    }
};

TEST_F(Particles, ABurstFliesOutShrinksFadesAndDies) {
    UIParticleSystem* fx = Make();
    fx->gameObject()->SetActive(true);  // plays on enable
    ASSERT_EQ(Live(fx).size(), 6u);
    EXPECT_FALSE(fx->IsEmitting()) << "a burst only";
    EXPECT_TRUE(fx->IsAlive());
    // Half of the 0.5 s lifetime: the size is midway between 40 and 10, so 25, and the alpha has
    // dropped from 1 to 0.5 while the red channel keeps its value.
    StepFrames(1, 0.25f);
    for (auto* p : Live(fx)) {
        EXPECT_FLOAT_EQ(p->rectTransform()->sizeDelta().x, 25.0f);
        EXPECT_FLOAT_EQ(p->GetComponent<Engine::UI::Image>()->color().a, 0.5f);
        EXPECT_FLOAT_EQ(p->GetComponent<Engine::UI::Image>()->color().r, 1.0f);
        const float d = p->rectTransform()->anchoredPosition().Magnitude();
        // Start speeds lie between 150 and 350 units a second, so after a quarter second a
        // particle is 37.5 to 87.5 units out. The small margins allow for rounding.
        EXPECT_GE(d, 150 * 0.25f - 1e-3f);
        EXPECT_LE(d, 350 * 0.25f + 1e-3f);
        EXPECT_FALSE(p->GetComponent<Engine::UI::Image>()->raycastTarget);
    }
    StepFrames(1, 0.25f);
    EXPECT_TRUE(Live(fx).empty());
    EXPECT_FALSE(fx->IsAlive());

    fx->Play();
    // Without reuse the second burst would bring the number of children to twelve.
    EXPECT_EQ(fx->gameObject()->children().size(), 6u) << "dead particles are reused";
    fx->gameObject()->SetActive(false);
    EXPECT_EQ(fx->AliveCount(), 0) << "switching off clears";
}

TEST_F(Particles, ContinuousEmissionRunsForItsDurationOrUntilStopped) {
    UIParticleSystem* fx = Make();
    fx->burstCount = 0;
    fx->rateOverTime = 8;
    fx->duration = 1.0f;
    fx->lifetime = 5;
    fx->gameObject()->SetActive(true);
    EXPECT_TRUE(fx->IsEmitting());
    // Eight a second is one particle for each 0.125 s frame. Twelve frames in all would give
    // twelve, but the duration ends emission after the eighth.
    StepFrames(4, 0.125f);
    EXPECT_EQ(fx->AliveCount(), 4);
    StepFrames(8, 0.125f);
    EXPECT_EQ(fx->AliveCount(), 8) << "eight a second for one second";
    EXPECT_FALSE(fx->IsEmitting());
    EXPECT_TRUE(fx->IsAlive());

    fx->duration = 0;  // until stopped
    // Drops the eight particles of the first run, so the next count starts from zero.
    fx->Clear();
    fx->Play();
    // Twenty frames last 2.5 s, half the lifetime of 5 s, so none has died and the count equals
    // the number emitted.
    StepFrames(20, 0.125f);
    EXPECT_EQ(fx->AliveCount(), 20);
    // Stopping ends the emission but leaves the living particles to run out their time, so the
    // count holds and the effect is still alive.
    fx->Stop();
    StepFrames(4, 0.125f);
    EXPECT_EQ(fx->AliveCount(), 20);
    EXPECT_TRUE(fx->IsAlive());
}

TEST_F(Particles, ATrailEmitsByTheDistanceMovedAndItsParticlesStayWhereTheyWereLeft) {
    UIParticleSystem* fx = Make();
    // Keeps the burst of six set in Make from firing on enable, so the particles counted below
    // come from movement alone.
    fx->playOnEnable = false;
    fx->rateOverDistance = 5;  // five per 100 units
    fx->stayWhereEmitted = true;
    // With no speed of their own, particles could change place just by being dragged along with
    // the emitter, which is what the position check looks for.
    fx->minSpeed = fx->maxSpeed = 0;
    fx->lifetime = 10;
    fx->gameObject()->SetActive(true);
    auto* rt = fx->gameObject()->rectTransform();
    // The first position serves as the starting point for measuring. Counted as a move, it would
    // emit particles at once.
    rt->SetPosition({500, 500, 0});  // where it shows up does not count
    StepFrames(1, 0.1f);
    EXPECT_EQ(fx->AliveCount(), 0);
    // Five for 100 units is one for every 20, so 40 units give two and the later 60 give three
    // more.
    rt->SetPosition({540, 500, 0});
    StepFrames(1, 0.1f);
    EXPECT_EQ(fx->AliveCount(), 2) << "40 units: two";
    auto* first = Live(fx).front();
    const Engine::Vector3 left = first->transform()->position();
    rt->SetPosition({600, 500, 0});
    StepFrames(1, 0.1f);
    EXPECT_EQ(fx->AliveCount(), 5) << "60 more: three more";
    EXPECT_NEAR(first->transform()->position().x, left.x, 1e-3f) << "a particle stays where it was emitted";
    // A jump of 5000 units would call for 250 particles at this rate; the limit for one frame cuts
    // that down.
    rt->SetPosition({5600, 500, 0});
    StepFrames(1, 0.1f);
    EXPECT_EQ(fx->AliveCount(), 5 + UIParticleSystem::MAX_PER_FRAME) << "a long jump emits a burst, not hundreds";
}

}  // namespace
