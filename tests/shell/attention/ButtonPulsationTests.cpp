/*
 * Checks that a button's pulse runs on unscaled time and begins afresh each time its object is
 * switched on.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "shell/attention/ButtonPulsationAnimation.h"
#include "support/EngineTest.h"

namespace {
class ButtonPulsation : public ZelqTest::EngineTest {};
}  // namespace

TEST_F(ButtonPulsation, PulsationRestartsWhenReenabledAndRunsWhilePaused) {
    auto* go = Engine::GameObject::Create("Button");
    go->AddComponent<ButtonPulsationAnimation>();
    Engine::Time::SetTimeScale(0);
    StepFrames(1, 0.125f);  // half of the first grow, on real time
    EXPECT_NEAR(go->transform()->localScale().x, 1.15f, 1e-4f) << "grows on real time, with the default out-quad ease";
    go->SetActive(false);
    // The scale is put back by hand. A cycle that merely resumed would finish its grow in the next
    // frame and pass 1.15, so reaching 1.15 again proves a restart.
    go->transform()->SetLocalScale({1, 1, 1});
    go->SetActive(true);
    StepFrames(1, 0.125f);
    EXPECT_NEAR(go->transform()->localScale().x, 1.15f, 1e-4f) << "the cycle starts over";
}
