/*
 * Shows, hides and interrupts a panel by triggers, and checks its progress, alpha and scale while
 * game time stands still.
 */
#include <gtest/gtest.h>

#include "engine/anim/PanelAnimator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "support/EngineTest.h"

using namespace Engine;

class PanelAnimatorTest : public ZelqTest::EngineTest {};

TEST_F(PanelAnimatorTest, ShowAndHideRunOnRealTimeAndReverseFromWhereTheyAre) {
    Time::SetTimeScale(0);
    auto* go = GameObject::CreateUI("Panel");
    auto* group = go->AddComponent<UI::CanvasGroup>();
    auto* animator = go->AddComponent<PanelAnimator>();
    animator->target = go->transform();
    animator->group = group;
    animator->duration = 0.2f;
    animator->hiddenScale = 0.5f;

    animator->SetTrigger("Show");
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f) << "a show starts from hidden";
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // 0.1 s of the 0.2 s duration is progress 0.5; easing out gives 1 - 0.5 * 0.5 = 0.75 for
    // alpha.
    StepFrames(5, 0.02f);
    EXPECT_FLOAT_EQ(animator->Progress(), 0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.75f) << "eased out";

    animator->SetTrigger("Hide");
    // Hiding goes on from 0.5: 0.04 s of 0.2 s takes off 0.2 and leaves 0.3.
    StepFrames(2, 0.02f);
    EXPECT_NEAR(animator->Progress(), 0.3f, 1e-5f);
    animator->SetTrigger("Jump");  // not a trigger of this animator
    // These 0.2 s are more than the remaining 0.3 needs, so progress must stop at 0.
    StepFrames(10, 0.02f);
    EXPECT_FLOAT_EQ(animator->Progress(), 0.0f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}
