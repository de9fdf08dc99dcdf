/*
 * Tests the finger pool and its helpers: reading animation lengths, handing out fingers, setting
 * animations, shuffling and stopping tutorials. Most of this state is static and starts with
 * FingerManager::Init, which makes a probe copy of the template, stores the lengths in FingerUtils
 * and removes the copy. Fingers can be taken from the pool after that, and tutorials take theirs
 * from the same pool.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "shell/playkit/finger/FingerManager.h"
#include "shell/playkit/finger/FingerTutorial.h"
#include "shell/playkit/finger/FingerUtils.h"
#include "shell/playkit/finger/GestureSteps.h"
#include "support/EngineTest.h"
#include "FingerTestSupport.h"

using namespace Zelq_Tutorials;

namespace {
// Registers no template and calls no Init, because the failure test needs to begin without either.
// Tests that want a working pool do both themselves, in that order.
class Fingers : public ZelqTest::EngineTest {};
}  // namespace

TEST_F(Fingers, InitReadsEveryGestureLengthOnce) {
    PlayKitTest::RegisterTestFinger();
    FingerManager::Init();
    ASSERT_TRUE(FingerManager::IsInited());
    EXPECT_EQ(FingerUtils::TAP_ANIM_LENGTH, 0.5f);
    EXPECT_EQ(FingerUtils::TAP_DOWN_ANIM_LENGTH, 0.25f);
    EXPECT_EQ(FingerUtils::TAP_UP_ANIM_LENGTH, 0.375f);
    EXPECT_EQ(FingerUtils::SWIPE_ANIM_LEENGTH, 0.75f);
    EXPECT_EQ(FingerUtils::SHAKE_ANIM_LENGTH, 0.625f);
    EXPECT_EQ(FingerUtils::ZOOM_ANIM_LENGTH, 0.875f);
    EXPECT_EQ(FingerUtils::DOUBLE_TAP_ANIM_LENGTH, 1.125f);
    EXPECT_EQ(FingerUtils::TWIST_ANIM_LENGTH, 1.25f);
    EXPECT_EQ(FingerUtils::POINT_ANIM_LENGTH, 1.375f);
    EXPECT_EQ(FingerUtils::WIPE_ANIM_LENGTH, 1.5f);
    EXPECT_EQ(FingerUtils::CIRCLE_ANIM_LENGTH, 1.625f);
    EXPECT_EQ(FingerUtils::INFINITY_LENGTH, 1000);
    // A value that no animation has. If the second Init read the lengths again, 0.5 would come
    // back.
    FingerUtils::TAP_ANIM_LENGTH = 9;
    FingerManager::Init();
    EXPECT_EQ(FingerUtils::TAP_ANIM_LENGTH, 9) << "a second Init does nothing";
    // Checked without stepping a frame, so the copy must be gone when Init returns, not at the end
    // of the frame.
    EXPECT_EQ(Engine::Object::LiveCount(), 0) << "the probe copy is gone";
    EXPECT_TRUE(FingerManager::Fingers().empty()) << "the probe copy is not a pooled finger";
}

// Fails Init twice, first with no template and then with one animation missing. Neither failure
// marks the manager as initialised, so Init can be tried again after each.
TEST_F(Fingers, InitFailuresLogAndLeaveThePoolUnusable) {
    FingerManager::Init();
    EXPECT_FALSE(FingerManager::IsInited());
    EXPECT_TRUE(Logs().Contains("FingerManager: the finger template \"FingerTutorial/Prefabs/FingerPrefab\" is missing"));
    EXPECT_EQ(FingerManager::GetAvaliableFinger(), nullptr);
    EXPECT_TRUE(Logs().Contains(FingerUtils::NOT_INITIALISED));

    PlayKitTest::RegisterTestFinger("Wipe");
    FingerManager::Init();
    EXPECT_FALSE(FingerManager::IsInited());
    // Lengths are stored one by one as they are read. Point comes before Wipe and keeps its 1.375,
    // while Wipe stays at 0, so a failed Init can leave some lengths filled in.
    EXPECT_EQ(FingerUtils::POINT_ANIM_LENGTH, 1.375f) << "lengths read before the missing name stay";
    EXPECT_EQ(FingerUtils::WIPE_ANIM_LENGTH, 0);
    EXPECT_TRUE(Logs().Contains("FingerManager: Animation not found: Wipe"));

    // Unlike SetSkeletonAnimation, which logs a null skeleton and returns, this call throws. The
    // message checked next is logged before the exception leaves.
    EXPECT_THROW((void)FingerUtils::GetAnimLength(nullptr, "Tap"), Engine::NullReferenceException);
    EXPECT_EQ(Logs().Messages(Engine::LogType::Error).back(),
              "Finger Manager Is Not Initialised. Call  \"FingerManager.Init()\" in the main thread once");
}

TEST_F(Fingers, ThePoolHandsOutTheOldestFreeFingerAndDropsDestroyedOnes) {
    PlayKitTest::RegisterTestFinger();
    FingerManager::Init();
    Finger* a = FingerManager::GetAvaliableFinger();
    Finger* b = FingerManager::GetAvaliableFinger();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_FALSE(a->isAvaliable());
    EXPECT_FALSE(a->gameObject()->activeSelf()) << "a new finger starts busy and hidden";
    Finger* c = FingerManager::GetAvaliableFinger();
    // b is released before a, yet a is handed out next. The pool goes by the order in which
    // fingers were made, not by when they became free.
    b->Release();
    a->Release();
    EXPECT_EQ(FingerManager::GetAvaliableFinger(), a);
    // Two destroyed entries in a row are dropped and a new finger is made.
    Engine::Destroy(a->gameObject());
    Engine::Destroy(b->gameObject());
    // The frame lets the two destructions take effect before the pool is asked again.
    StepFrames(1);
    // Keeps c out of reach. With a and b destroyed no finger is free, so the pool has to make d,
    // and c and d are the 2 that remain.
    c->Occupy();
    Finger* d = FingerManager::GetAvaliableFinger();
    ASSERT_TRUE(d);
    EXPECT_NE(d, c);
    EXPECT_EQ(FingerManager::Fingers().size(), 2u);
}

TEST_F(Fingers, SetAnimationLoopsOrQueuesAndEmptyFirstNameChangesNothing) {
    PlayKitTest::RegisterTestFinger();
    FingerManager::Init();
    Finger* f = FingerManager::GetAvaliableFinger();
    // With no second animation the loop flag applies to the first. When a second is given, as in
    // the next call, the first plays once and the flag passes to the queued one.
    f->SetAnimation(FingerAnimations::Tap, FingerAnimations::None, true);
    EXPECT_EQ(PlayKitTest::Playing(f), "Tap");
    EXPECT_TRUE(PlayKitTest::Looping(f));
    EXPECT_EQ(PlayKitTest::Queued(f), "");
    f->SetAnimation(FingerAnimations::Tap_Down, FingerAnimations::Tap_Down_Idle, true);
    EXPECT_EQ(PlayKitTest::Playing(f), "Tap_Down");
    EXPECT_FALSE(PlayKitTest::Looping(f));
    EXPECT_EQ(PlayKitTest::Queued(f), "Tap_Down_Idle");
    EXPECT_TRUE(f->skeleton->AnimationState().Queue(0).front()->Loop);
    // An empty first name cancels the whole call, so "Wipe" is not queued either.
    f->SetAnimation("", "Wipe", true);
    EXPECT_EQ(PlayKitTest::Playing(f), "Tap_Down");
    FingerUtils::SetSkeletonAnimation(nullptr, "Tap", "", false, 0, 0, true);
    EXPECT_TRUE(Logs().Contains("SetAnimation: Anim is null"));
    // A delayed set waits scaled time.
    Engine::Random::InitState(3);
    FingerUtils::SetSkeletonAnimation(f->skeleton.Get(), "Shake", "", true, 0.5f, 0.5f, true);
    EXPECT_EQ(PlayKitTest::Playing(f), "Tap_Down");
    // Five frames make 0.625 s, past the 0.5 s wait. Until then the previous animation keeps
    // playing.
    StepFrames(5, 0.125f);
    EXPECT_EQ(PlayKitTest::Playing(f), "Shake");
}

TEST_F(Fingers, ShuffleCopiesWithOneDrawPerElement) {
    std::vector<int> list{1, 2, 3, 4, 5};
    Engine::Random::InitState(11);
    // The draws are counted as a difference, because the counter's value at this point does not
    // matter. Five elements cost 5 draws and an empty list costs none, which keeps later random
    // results predictable.
    const auto before = Engine::Random::DrawCount();
    auto shuffled = FingerUtils::Shuffle(list);
    EXPECT_EQ(Engine::Random::DrawCount() - before, 5u);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3, 4, 5}));
    // Sorting the result and comparing it with the ascending input proves that no element was lost
    // or doubled, without fixing a particular order.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
    const auto mid = Engine::Random::DrawCount();
    EXPECT_TRUE(FingerUtils::Shuffle(std::vector<int>{}).empty());
    EXPECT_EQ(Engine::Random::DrawCount(), mid);
}

TEST_F(Fingers, KillAllStopsEveryLiveTutorial) {
    PlayKitTest::RegisterTestFinger();
    FingerManager::Init();
    auto tap = std::make_shared<Tap>(Engine::Vector3{1, 2, 0}, false);
    tap->SetLoops(-1);
    auto first = FingerTutorial::Create(tap);
    auto second = FingerTutorial::Create(std::make_shared<Wipe>(Engine::Vector3{}));
    first->Play();
    second->Play();
    { auto dropped = FingerTutorial::Create(std::make_shared<Wipe>(Engine::Vector3{})); }
    // The third tutorial went out of scope and removed itself, leaving 2. The manager's list
    // therefore does not keep tutorials alive.
    EXPECT_EQ(FingerManager::RegisteredTutorialCount(), 2);
    FingerManager::KillAll();
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_FALSE(second->IsPlaying());
    // Stopping also returns the fingers to the pool, and the endless tap, which would not finish
    // by itself, loses its tween.
    EXPECT_TRUE(first->GetFinger()->isAvaliable());
    EXPECT_TRUE(second->GetFinger()->isAvaliable());
    EXPECT_FALSE(tap->tween().IsActive());
    EXPECT_EQ(FingerManager::RegisteredTutorialCount(), 0);
}
