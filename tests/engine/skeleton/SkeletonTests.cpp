/*
 * Builds a small two-slot hand in code and drives its skeleton animation with stepped frames. The
 * skin picks the sprite of a slot's attachment, while the playing animation moves, turns and fades
 * the slots' child objects. Tracks play one entry at a time with others queued behind it, and the
 * tests read results from the slot renderers, the track entries and the callbacks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class Skeletons : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        ZelqTest::EngineTest::SetUp();
        auto data = std::make_shared<SkeletonData>();
        data->name = "hand";
        // The tip rests at y = 1, and animation offsets are added to that resting position.
        data->slots = {{"palm", "palm"}, {"tip", "nail", {0, 1}}};
        auto sprite = [](int w) { return Sprite::Create(Texture2D::Create(w, 4, {255, 255, 255, 255})); };
        palmSprite = sprite(4);
        nailSprite = sprite(2);
        starSprite = sprite(6);
        Skeleton::Skin def;
        def.Add("palm", "palm", {palmSprite});
        def.Add("tip", "nail", {nailSprite});
        // Holds an entry for the tip only, so the palm has to fall back to the default skin.
        Skeleton::Skin party{"party"};
        party.Add("tip", "nail", {starSprite});
        data->skins = {def, party};
        // Tap lowers the tip by 1 and fades it to alpha 0.5 at 0.25 s, then returns by 0.5 s. Idle
        // has no keys and serves for its length; Wave turns the palm from -10 to 10 degrees.
        data->animations = {
            {"Tap", 0.5f, {{"tip", {{0, {0, 0}}, {0.25f, {0, -1}, 0, {1, 1}, 0.5f}, {0.5f, {0, 0}}}}}},
            {"Idle", 1.0f, {}},
            {"Wave", 0.2f, {{"palm", {{0, {}, -10}, {0.2f, {}, 10}}}}},
        };
        auto* go = GameObject::Create("Hand");
        skeleton = go->AddComponent<SkeletonAnimation>();
        skeleton->skeletonDataAsset = data;
        skeleton->Initialize();
    }
    std::shared_ptr<Sprite> palmSprite, nailSprite, starSprite;
    SkeletonAnimation* skeleton = nullptr;
};

}  // namespace

TEST_F(Skeletons, SlotsShowAttachmentsAndAnimationsMoveThem) {
    EXPECT_EQ(skeleton->transform()->childCount(), 2);
    EXPECT_EQ(skeleton->SlotRenderer("palm")->sprite(), palmSprite);
    EXPECT_EQ(skeleton->SlotRenderer("tip")->sprite(), nailSprite);
    Transform* tip = skeleton->SlotRenderer("tip")->transform();
    EXPECT_EQ(tip->localPosition().y, 1);
    skeleton->AnimationState().SetAnimation(0, "Tap", true);
    StepFrames(1, 0.125f);
    // 0.125 s is halfway to the key at 0.25 s: the offset is -0.5, so y is 1 - 0.5, and alpha is
    // halfway from 1 to 0.5.
    EXPECT_NEAR(tip->localPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(skeleton->SlotRenderer("tip")->color.a, 0.75f, 1e-5f);
    StepFrames(1, 0.125f);
    EXPECT_NEAR(tip->localPosition().y, 0.0f, 1e-5f);
    StepFrames(3, 0.125f);  // 0.625: looped to 0.125
    EXPECT_NEAR(tip->localPosition().y, 0.5f, 1e-5f);

    EXPECT_TRUE(skeleton->SetSkin("party"));
    EXPECT_EQ(skeleton->SlotRenderer("tip")->sprite(), starSprite);
    EXPECT_EQ(skeleton->SlotRenderer("palm")->sprite(), palmSprite) << "missing entries come from the default skin";
    EXPECT_FALSE(skeleton->SetSkin("nope"));
    // An empty name is a valid request that clears the slot, whereas an unknown slot name is
    // refused with false.
    EXPECT_TRUE(skeleton->SetAttachment("tip", ""));
    EXPECT_EQ(skeleton->SlotRenderer("tip")->sprite(), nullptr);
    EXPECT_FALSE(skeleton->SetAttachment("thumb", "nail"));
    skeleton->SetSortingOrder(40);
    // The given order goes to the first slot and each following slot adds one, so the tip draws
    // above the palm.
    EXPECT_EQ(skeleton->SlotRenderer("palm")->sortingOrder, 40);
    EXPECT_EQ(skeleton->SlotRenderer("tip")->sortingOrder, 41);
}

TEST_F(Skeletons, QueuedAnimationsFollowAndCompletionsAreReported) {
    std::vector<std::string> seen;
    auto& state = skeleton->AnimationState();
    auto tap = state.SetAnimation(0, "Tap", false);
    tap->Complete = [&](TrackEntry& e) { seen.push_back("complete " + e.Animation().name); };
    tap->End = [&](TrackEntry& e) { seen.push_back("end " + e.Animation().name); };
    // With a delay of 0 and a non-looping Tap ahead of it, Idle waits until Tap has reached its
    // end.
    auto idle = state.AddAnimation(0, "Idle", true, 0);
    idle->Start = [&](TrackEntry& e) { seen.push_back("start " + e.Animation().name); };
    idle->Complete = [&](TrackEntry& e) { seen.push_back("complete " + e.Animation().name); };
    StepFrames(1, 0.4f);
    EXPECT_EQ(state.GetCurrent(0), tap);
    StepFrames(1, 0.2f);  // Tap ends at 0.5; Idle starts with the 0.1 left over
    EXPECT_EQ(state.GetCurrent(0), idle);
    EXPECT_NEAR(idle->TrackTime, 0.1f, 1e-5f);
    // Idle goes from 0.1 to 2.1 s and crosses 1.0 and 2.0, so one long frame reports two
    // completions.
    StepFrames(1, 2.0f);  // two loops of Idle
    EXPECT_EQ(seen, (std::vector<std::string>{"complete Tap", "end Tap", "start Idle", "complete Idle", "complete Idle"}));
}

TEST_F(Skeletons, TimeScalesMultiplyAndUnknownNamesThrow) {
    auto& state = skeleton->AnimationState();
    auto wave = state.SetAnimation(0, "Wave", true);
    skeleton->timeScale = 0;
    StepFrames(1, 0.1f);
    EXPECT_EQ(wave->TrackTime, 0) << "time scale 0 freezes";
    skeleton->timeScale = 2;
    state.TimeScale = 0.5f;
    wave->TimeScale = 0.5f;
    StepFrames(1, 0.2f);
    // The three scales multiply: 0.2 s * 2 * 0.5 * 0.5 = 0.1 s. That is the middle of Wave's 0.2
    // s, where the turn from -10 to 10 passes 0.
    EXPECT_NEAR(wave->TrackTime, 0.1f, 1e-5f);
    EXPECT_NEAR(skeleton->SlotRenderer("palm")->transform()->localEulerAngles().z, 0, 1e-4f);

    EXPECT_THROW((void)state.SetAnimation(0, "Twist_CounterClockWise", true), ArgumentException);
    EXPECT_EQ(state.GetCurrent(0), wave) << "a refused name changes nothing";
    EXPECT_THROW((void)state.AddAnimation(0, "Nope", false, 0), ArgumentException);
    ASSERT_NE(skeleton->Data()->FindAnimation("Tap"), nullptr);
    EXPECT_EQ(skeleton->Data()->FindAnimation("Tap")->Duration(), 0.5f);
    // A lookup on the data answers an unknown name with nullptr, while playing or queueing one
    // throws.
    EXPECT_EQ(skeleton->Data()->FindAnimation("Nope"), nullptr);
}
