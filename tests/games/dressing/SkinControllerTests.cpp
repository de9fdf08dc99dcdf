// The outfit put on when the component first runs: every pair on both skeletons, a later pair for
// a slot winning, an attachment the skeleton lacks left to the skeleton, and nothing without one.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "games/dressing/SkinController.h"
#include "support/EngineTest.h"

namespace {
using Dressing::Skin;
using Dressing::SkinController;

// A skeleton with three slots: body shows "teddy" and shirt "red" by default, while hat starts
// empty. Each test can thus tell a changed slot from an untouched one.
std::shared_ptr<const Engine::SkeletonData> Character() {
    auto data = std::make_shared<Engine::SkeletonData>();
    data->name = "Teddy";
    data->slots = {{.name = "body", .attachment = "teddy"}, {.name = "shirt", .attachment = "red"}, {.name = "hat"}};
    Engine::Skeleton::Skin skin;
    auto sprite = [](const char* name) {
        auto s = Engine::Sprite::Create(Engine::Texture2D::Create(4, 4, {255, 255, 255, 255}));
        // The sprite carries the attachment's name, which is how Shown() reports what a slot
        // displays.
        s->name = name;
        return s;
    };
    for (const char* a : {"teddy"}) skin.Add("body", a, {.sprite = sprite(a)});
    for (const char* a : {"red", "blue"}) skin.Add("shirt", a, {.sprite = sprite(a)});
    for (const char* a : {"crown", "cap"}) skin.Add("hat", a, {.sprite = sprite(a)});
    data->skins.push_back(std::move(skin));
    return data;
}

Engine::SkeletonAnimation* AddSkeleton(const char* name) {
    auto* skeleton = Engine::GameObject::Create(name)->AddComponent<Engine::SkeletonAnimation>();
    skeleton->skeletonDataAsset = Character();
    // The data must be assigned first, since the skeleton is set up from it here.
    skeleton->Initialize();
    return skeleton;
}

// Gives an empty string both for a slot without a renderer and for one without a sprite, so a test
// cannot tell the two apart by it.
std::string Shown(const Engine::SkeletonAnimation* skeleton, const char* slot) {
    auto* r = skeleton->SlotRenderer(slot);
    return r && r->sprite() ? r->sprite()->name : "";
}

class Outfit : public ZelqTest::EngineTest {
protected:
    // A scene with the controller switched off until it is set up, as a scene's data would do it.
    SkinController* Open(const std::function<void(SkinController&)>& setup) {
        // The scene builder refers to locals of this call, so it has to run before Open() returns,
        // which the immediate load ensures.
        SkinController* made = nullptr;
        Engine::SceneManager::Register("Dressing", [&] {
            auto* go = Engine::GameObject::Create("Outfit");
            // Switched off before the controller is added, so that its fields are filled in before
            // it can run for the first time.
            go->SetActive(false);
            made = go->AddComponent<SkinController>();
            setup(*made);
            go->SetActive(true);
        });
        Engine::SceneManager::LoadSceneImmediate("Dressing");
        return made;
    }
};

TEST_F(Outfit, DressesBothSkeletonsInEveryPairWhenItFirstRuns) {
    Engine::SkeletonAnimation *byAnimator = nullptr, *byTracks = nullptr;
    auto* controller = Open([&](SkinController& c) {
        byAnimator = AddSkeleton("Animated");
        byTracks = AddSkeleton("Tracked");
        c.m_SkeletonMecanim = byAnimator;
        c.m_SkeletonAnimation = byTracks;
        c.m_Skin.m_SlotAttachments = {{"hat", "crown"}, {"shirt", "blue"}};
    });
    ASSERT_NE(controller, nullptr);
    // Loading the scene has filled in the pairs but not applied them; the controller does that in
    // the first frame.
    EXPECT_EQ(Shown(byAnimator, "hat"), "") << "not before the first frame";
    StepFrames(1);
    for (auto* skeleton : {byAnimator, byTracks}) {
        EXPECT_EQ(skeleton->GetAttachment("hat"), "crown");
        EXPECT_EQ(Shown(skeleton, "hat"), "crown");
        EXPECT_EQ(Shown(skeleton, "shirt"), "blue");
        EXPECT_EQ(Shown(skeleton, "body"), "teddy") << "a slot the outfit leaves alone";
    }
}

TEST_F(Outfit, ALaterPairForTheSameSlotWinsAndAnUnknownAttachmentShowsNothing) {
    Engine::SkeletonAnimation* skeleton = nullptr;
    Open([&](SkinController& c) {
        skeleton = AddSkeleton("Tracked");
        c.m_SkeletonAnimation = skeleton;
        // The pairs are applied in order, so "cap" replaces "crown". The unknown shirt clears the
        // slot and does not leave the default "red" showing, and the pair for a slot that does not
        // exist must not disturb the others.
        c.m_Skin.m_SlotAttachments = {{"hat", "crown"}, {"hat", "cap"}, {"shirt", "no such shirt"}, {"no slot", "crown"}};
    });
    StepFrames(1);
    EXPECT_EQ(Shown(skeleton, "hat"), "cap");
    EXPECT_EQ(Shown(skeleton, "shirt"), "");
}

TEST_F(Outfit, WithNoSkeletonNothingHappens) {
    auto* controller = Open([](SkinController& c) { c.m_Skin.m_SlotAttachments = {{"hat", "crown"}}; });
    StepFrames(1);
    ASSERT_NE(controller, nullptr);
    // The frame above has already run the controller once; the direct call checks that asking
    // again without a skeleton logs no error either.
    controller->SetSkin();
    EXPECT_EQ(Logs().Count(Engine::LogType::Error), 0);
}

}  // namespace
