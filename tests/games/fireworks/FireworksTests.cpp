// The fireworks on a stepped clock (frames of 1/8 s) with injected touches: which finger moves are
// recorded and with what time, the spark's run at the pace of the drawing, the burst, the fuse hiss
// across fuses, the touch index handed on at a launch, and a burst with no idle particles.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Input.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "games/GamesTest.h"
#include "games/fireworks/Firework.h"
#include "games/fireworks/FireworkCreator.h"
#include "games/fireworks/FireworkParticles.h"
#include "games/fireworks/FireworksController.h"
#include "games/fireworks/LineRendererController.h"

namespace {
using Engine::Vector2;
using Engine::Vector3;
using Fireworks::FireworkCreator;
using ShellTest::FRAME;

constexpr const char* BURST = "Tests/FireworkBurst";

Engine::GameObject* BuildBurst(Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("Burst", parent);
    auto* particles = go->AddComponent<Engine::ParticleSystem>();
    // Each particle lives exactly 1.5 s because the spread is zero, so a burst is still playing
    // when the one-second flash of its creator has already ended.
    particles->main = {.burstCount = 12, .duration = 0.1f, .startLifetime = 1.5f, .lifetimeSpread = 0};
    return go;
}

// A test calls Open once, queues touches with Down, Move and Up, and lets time pass with Step.
// Checks then read the state of the creators directly, through the pointers the scene builder left
// in `particles` and `all`.
class FireworksGame : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Engine::Resources::RegisterTemplate(BURST, BuildBurst);
        for (const char* sound : {FireworkCreator::WICK_SOUND, FireworkCreator::EXPLOSION_SOUND}) Clip(sound, 2.0f);
    }
    // `creators` creators with touch indices 0, 1, ... sharing one pool of `systems` bursts.
    void Open(int creators, int systems = 2) {
        // The two counts are captured by value and `this` for the members, so the builder fills
        // `particles` and `all` while the scene is being made. Both are usable only after Open.
        OpenScene("Fireworks", [this, creators, systems] {
            auto* particlesObject = Engine::GameObject::Create("Particles");
            // Kept inactive while its list of bursts is filled. It wakes when it is activated
            // below, and by then the pool has something to hand out.
            particlesObject->SetActive(false);
            particles = particlesObject->AddComponent<Fireworks::FireworkParticles>();
            for (int i = 0; i < systems; ++i) {
                auto* burst = Engine::Resources::Instantiate(BURST);
                burst->SetActive(false);
                particles->m_FireworksPrefabs.emplace_back(burst->GetComponent<Engine::ParticleSystem>());
            }
            particlesObject->SetActive(true);
            auto* controllerObject = Engine::GameObject::Create("Controller");
            // The controller waits in the same way until every creator is in m_FireworkCreators.
            // Activated earlier, it would start with an empty or partial list.
            controllerObject->SetActive(false);
            auto* controller = controllerObject->AddComponent<Fireworks::FireworksController>();
            // All the flashes share this one sprite, and each has a single colour, so there is
            // only one look a firework can take and no choice can change a result.
            auto flash = Engine::Sprite::Create(Engine::Texture2D::Create(8, 8, {255, 255, 255, 255}));
            for (int i = 0; i < creators; ++i) {
                auto* go = Engine::GameObject::Create("Creator " + std::to_string(i));
                auto* creator = go->AddComponent<FireworkCreator>();
                creator->TouchIndex = i;
                creator->m_Camera = Engine::Camera::main();
                auto* line = Engine::GameObject::Create("Line", go->transform());
                auto* lineController = line->AddComponent<Fireworks::LineRendererController>();
                lineController->m_LineRenderer = line->AddComponent<Engine::LineRenderer>();
                lineController->m_Colors = {Engine::Color{1, 0, 0, 1}, Engine::Color{0, 1, 0, 1}};
                creator->m_LineRendererController = lineController;
                creator->m_TrailParticle =
                    Engine::GameObject::Create("Spark", go->transform())->AddComponent<Engine::ParticleSystem>();
                auto* flashObject = Engine::GameObject::Create("Flash", go->transform());
                auto* firework = flashObject->AddComponent<Fireworks::Firework>();
                firework->m_SpriteRenderer = flashObject->AddComponent<Engine::SpriteRenderer>();
                firework->m_Sprites = {flash};
                firework->m_Colors = {Engine::Color{1, 1, 0, 1}};
                // Hidden from the start, so that activeSelf turning true in a test means that this
                // burst was really shown.
                flashObject->SetActive(false);
                creator->m_Firework = firework;
                creator->m_FireworkParticles = particles;
                controller->m_FireworkCreators.emplace_back(creator);
                all.push_back(creator);
            }
            controllerObject->SetActive(true);
        });
        // One frame runs before the test touches anything, so the first queued touch meets a scene
        // that is already running.
        Step();
    }
    // Touches are given in world units and turned into screen points. They are only queued here
    // and reach the creators in the next Step, which is why each batch of them is followed by one.
    static void Down(int finger, Vector3 world) { Engine::Input::QueuePointerDown(finger, Screen(world)); }
    static void Move(int finger, Vector3 world) { Engine::Input::QueuePointerMove(finger, Screen(world)); }
    static void Up(int finger, Vector3 world) { Engine::Input::QueuePointerUp(finger, Screen(world)); }
    // The hiss is one static sound shared by all creators. It exists from the start in a paused
    // state, so being live or playing is not enough: it counts as heard only when it is also not
    // paused.
    static bool Hissing() { return FireworkCreator::WickSound().IsPlaying() && !FireworkCreator::WickSound().IsPaused(); }
    // Counts the systems the pool has handed out, not the particles in them.
    static int PlayingBursts(const Fireworks::FireworkParticles* p) {
        return static_cast<int>(p->Pool().GetObjects(PlayIC::PoolObjecState::Active).size());
    }
    static int Vertices(FireworkCreator* c) { return c->m_LineRendererController->PositionCount(); }
    static Vector3 SparkAt(FireworkCreator* c) { return c->m_TrailParticle->transform()->position(); }
    Fireworks::FireworkParticles* particles = nullptr;
    std::vector<FireworkCreator*> all;
};

// TouchMoved is called directly for the moves, so the distances are exact and do not pass through
// the screen conversion. Only the first touch goes through the input queue.
TEST_F(FireworksGame, RecordsMovesOnlyBetweenTheTwoDistancesAndAtMostAQuarterSecondEach) {
    Open(1);
    auto* c = all[0];
    Down(0, {0, 0, 0});
    Step();
    ASSERT_TRUE(c->IsTouched());
    ASSERT_EQ(c->TouchPositions().size(), 1u);
    EXPECT_EQ(Vertices(c), 1);
    // Offsets are added to the recorded point and not to {0, 0}, because the way through screen
    // coordinates may shift it a little.
    const Vector2 origin = c->TouchPositions().front();
    Step();  // one frame with the finger still
    // The refused moves come first and leave the last recorded point at the origin. The accepted
    // one must be the final case, since it moves that reference to x = 0.25 and would change the
    // distances of any case after it.
    struct Case {
        Vector2 to;
        bool recorded;
    };
    // From the last recorded point: 0.1 or less, and 10 or more, are not recorded.
    for (Case k : {Case{{0.1f, 0}, false}, Case{{0, 0.05f}, false}, Case{{0, 10}, false}, Case{{-10.5f, 0}, false},
                   Case{{0.25f, 0}, true}}) {
        const size_t before = c->TouchPositions().size();
        c->TouchMoved(origin + k.to);
        EXPECT_EQ(c->TouchPositions().size(), before + (k.recorded ? 1 : 0)) << k.to.x << "," << k.to.y;
    }
    ASSERT_EQ(c->Durations().size(), 1u);
    EXPECT_FLOAT_EQ(c->Durations()[0], FRAME) << "the frame the move took";
    // The last point is at 0.25, so this move is 10.25 - 0.25 = 10 long, and the upper limit
    // itself is excluded.
    c->TouchMoved(origin + Vector2{10.25f, 0});
    EXPECT_EQ(c->TouchPositions().size(), 2u) << "10 units from the last point";
    Step(5);  // a pause of 0.625 s
    // The distance is 2 - 0.25 = 1.75, so the move is recorded. Its time would be 5 x 0.125 =
    // 0.625 s and is cut to 0.25.
    c->TouchMoved(origin + Vector2{2, 0});
    ASSERT_EQ(c->Durations().size(), 2u);
    EXPECT_FLOAT_EQ(c->Durations()[1], 0.25f) << "a long pause counts as a quarter second";
    EXPECT_EQ(Vertices(c), 3);
    // No frame has passed since the move before, so this one is recorded with a time of zero.
    c->TouchMoved(origin + Vector2{3, 0});
    EXPECT_FLOAT_EQ(c->Durations()[2], 0) << "the time is counted from the last recorded move";
}

// The recorded times are 0.125, 0.25 and 0.25 s, so the fuse burns for 0.625 s, which is five
// frames after the launch frame. The spark is paced by these times and not by the length of the
// pieces.
TEST_F(FireworksGame, TheSparkRunsTheFuseAtTheDrawingsPaceThenItBursts) {
    Open(1);
    auto* c = all[0];
    int launched = 0, burnt = 0, complete = 0;
    // The events are static and fire for any creator. The plain counters are enough because this
    // scene has only one.
    auto a = FireworkCreator::OnLaunchStart().Subscribe([&](FireworkCreator*) { ++launched; });
    auto b = FireworkCreator::OnWickComplete().Subscribe([&](FireworkCreator*) { ++burnt; });
    auto d = FireworkCreator::OnLaunchComplete().Subscribe([&](FireworkCreator*) { ++complete; });
    // The pieces are 2, about 2.24 and 2 units long, all between the two recording distances, so
    // each move adds one point.
    const Vector3 p0{-3, 0, 0}, p1{-1, 0, 0}, p2{1, 1, 0}, p3{3, 1, 0};
    Down(0, p0);
    Step();
    Move(0, p1);  // quickly: one frame
    Step();
    Step();
    Move(0, p2);  // two frames
    Step();
    // Together with the frame that delivers the move this makes seven frames, 0.875 s, of which
    // only a quarter second is kept.
    Step(6);
    Move(0, p3);  // a long pause: a quarter second in the run
    Step();
    ASSERT_EQ(c->Durations(), (std::vector<float>{FRAME, 2 * FRAME, 0.25f}));
    // The finger lifts on the last recorded point, so no fifth point appears and the line still
    // has four vertices at the launch.
    Up(0, p3);
    Step();
    EXPECT_TRUE(c->IsLaunch() && c->IsWickBurning());
    EXPECT_FALSE(c->IsTouched());
    EXPECT_EQ(launched, 1);
    EXPECT_TRUE(c->m_TrailParticle->isPlaying());
    EXPECT_NEAR(SparkAt(c).x, p0.x, 0.02f) << "the spark starts at the fuse's first point";
    EXPECT_EQ(Vertices(c), 4);
    Step();  // 0.125 s: the first move took one frame
    EXPECT_NEAR(SparkAt(c).x, p1.x, 0.02f);
    EXPECT_EQ(Vertices(c), 3) << "the burnt part is gone";
    // At 0.25 s the second move is half over: x is midway between -1 and 1, y midway between 0 and
    // 1.
    Step();  // half of the second move
    EXPECT_NEAR(SparkAt(c).x, 0, 0.02f);
    EXPECT_NEAR(SparkAt(c).y, 0.5f, 0.02f);
    // At 0.375 s the second move is over and only its end and the last point are left on the line.
    Step();
    EXPECT_EQ(Vertices(c), 2);
    Step();
    EXPECT_TRUE(c->IsWickBurning()) << "the quarter second is not over";
    // At 0.625 s the fuse is used up. In this same frame the line and the recorded lists are
    // emptied, the flash appears, a burst leaves the pool and the explosion sounds.
    Step();
    EXPECT_FALSE(c->IsWickBurning());
    EXPECT_EQ(burnt, 1);
    EXPECT_EQ(Vertices(c), 0);
    EXPECT_TRUE(c->TouchPositions().empty() && c->Durations().empty());
    EXPECT_TRUE(c->IsLaunch()) << "the burst shows";
    auto* flash = c->m_Firework.Get();
    EXPECT_TRUE(flash->gameObject()->activeSelf());
    EXPECT_NEAR(flash->transform()->position().x, p3.x, 1e-4f) << "at the fuse's end";
    EXPECT_EQ(PlayingBursts(particles), 1);
    EXPECT_TRUE(Zelq::AudioController::IsSoundPlaying(FireworkCreator::EXPLOSION_SOUND, Zelq::StreamGroup::FX));
    // Seven frames are 0.875 s, just short of the flash's full second; the eighth completes it.
    Step(7);
    EXPECT_TRUE(c->IsLaunch());
    Step();  // 1 s of flash
    EXPECT_FALSE(c->IsLaunch());
    EXPECT_FALSE(flash->gameObject()->activeSelf());
    EXPECT_EQ(complete, 1);
    Down(0, p0);
    Step();
    EXPECT_TRUE(c->IsTouched()) << "ready for the next fuse";
}

// A tap records one point and no move, so the fuse has no running time and burns out in the frame
// in which the finger lifts.
TEST_F(FireworksGame, ATapBurstsAtOnceWhereTheFingerWas) {
    Open(1);
    auto* c = all[0];
    Tap({2, -1, 0});
    Step();
    EXPECT_TRUE(c->IsTouched());
    Step();  // the finger lifts
    EXPECT_FALSE(c->IsWickBurning());
    EXPECT_TRUE(c->IsLaunch());
    EXPECT_TRUE(c->m_Firework->gameObject()->activeSelf());
    EXPECT_NEAR(c->m_Firework->transform()->position().x, 2, 1e-4f);
    EXPECT_EQ(PlayingBursts(particles), 1);
}

TEST_F(FireworksGame, TwoFingersDrawTwoFusesAndANewFingerDrawsWhileAFuseBurns) {
    Open(2);
    Down(0, {-3, 0, 0});
    Down(1, {3, 0, 0});
    Step();
    for (int i = 1; i <= 4; ++i) {
        Move(0, {-3, 0.5f * static_cast<float>(i), 0});
        Move(1, {3, -0.5f * static_cast<float>(i), 0});
        Step();
    }
    EXPECT_EQ(all[0]->TouchPositions().size(), 5u);
    EXPECT_EQ(all[1]->TouchPositions().size(), 5u);
    EXPECT_NEAR(all[0]->TouchPositions().back().y, 2, 0.02f);
    EXPECT_NEAR(all[1]->TouchPositions().back().y, -2, 0.02f);
    Up(0, {-3, 2, 0});
    Up(1, {3, -2, 0});
    Step();
    EXPECT_TRUE(all[0]->IsWickBurning() && all[1]->IsWickBurning());
    // The fuses have four moves of one frame each, so they burn 0.5 s, and the flash adds 1 s.
    // That makes exactly twelve frames, after which both creators are free again.
    Step(12);
    // One finger alone: its creator launches and the free one takes its place at index 0.
    Down(2, {0, -3, 0});
    Step();
    EXPECT_TRUE(all[0]->IsTouched() || all[1]->IsTouched());
    // Which creator holds index 0 now depends on how the two launches exchanged the indices, so
    // the test looks it up and does not assume it.
    const int drawing = all[0]->IsTouched() ? 0 : 1;
    // Three moves of one frame give a fuse of three frames. It is therefore still burning when the
    // next finger comes down, one frame after the launch.
    for (int i = 1; i <= 3; ++i) {
        Move(2, {static_cast<float>(i), -3, 0});
        Step();
    }
    Up(2, {3, -3, 0});
    Step();
    EXPECT_TRUE(all[drawing]->IsWickBurning());
    ASSERT_EQ(all[drawing]->TouchIndex, 1) << "its index went to the free creator";
    EXPECT_EQ(all[1 - drawing]->TouchIndex, 0);
    Down(3, {-2, 3, 0});
    Step();
    EXPECT_TRUE(all[1 - drawing]->IsTouched()) << "the next finger draws at once while the fuse burns";
    Move(3, {-1, 3, 0});
    Step();
    EXPECT_EQ(all[1 - drawing]->TouchPositions().size(), 2u);
}

TEST_F(FireworksGame, TheFuseHissesFromTheFirstLaunchUntilTheLastFuseHasBurnt) {
    Open(2);
    Step();
    EXPECT_TRUE(FireworkCreator::WickSound().IsLive()) << "made at the start";
    EXPECT_FALSE(Hissing()) << "and paused";
    // A long fuse and, a little later, a short one.
    Down(0, {-4, 0, 0});
    Step();
    // Eight moves of one frame each make a fuse that burns for one second.
    for (int i = 1; i <= 8; ++i) {
        Move(0, {-4 + 0.5f * static_cast<float>(i), 0, 0});
        Step();
    }
    Up(0, {0, 0, 0});
    Step();
    EXPECT_TRUE(Hissing());
    // This finger is alone on the screen. The launch before it gave index 0 to the free creator,
    // so all[1] draws the second fuse.
    Down(1, {2, 2, 0});
    Step();
    Move(1, {2.5f, 2, 0});
    Step();
    Up(1, {2.5f, 2, 0});
    Step();
    // The short fuse has a single one-frame move and is over by now. The long one has burnt five
    // of its eight frames.
    Step(2);
    EXPECT_FALSE(all[1]->IsWickBurning()) << "the short fuse is gone";
    EXPECT_TRUE(all[0]->IsWickBurning());
    EXPECT_TRUE(Hissing()) << "while another burns";
    // About three frames are left; the limit of 40 only keeps a fuse that never ends from hanging
    // the test.
    ASSERT_TRUE(StepUntil([&] { return !all[0]->IsWickBurning(); }, 40, FRAME));
    EXPECT_FALSE(Hissing()) << "silent once the last fuse has burnt";
}

TEST_F(FireworksGame, WithEveryBurstStillPlayingTheFlashShowsAlone) {
    // Two creators share a pool of one system. Both fingers lift without having moved, so both
    // fireworks burst in the same frame and the second finds the pool empty.
    Open(2, 1);
    Down(0, {-2, 0, 0});
    Down(1, {2, 0, 0});
    Step();
    Up(0, {-2, 0, 0});
    Up(1, {2, 0, 0});
    Step();
    EXPECT_TRUE(all[0]->m_Firework->gameObject()->activeSelf());
    EXPECT_TRUE(all[1]->m_Firework->gameObject()->activeSelf()) << "both flashes show";
    EXPECT_EQ(PlayingBursts(particles), 1) << "the one particle system went to the first burst";
}

}  // namespace
