/*
 * Checks that a rotating component adds a fixed angle per frame to its object's local rotation,
 * first with the default speed and then with a set one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "framework/warnings/EndlessRotation.h"
#include "support/EngineTest.h"

using namespace Zelq;

class Spinner : public ZelqTest::EngineTest {};

TEST_F(Spinner, EndlessRotationTurnsByItsSpeedEveryFrame) {
    auto* go = Engine::GameObject::Create("wheel");
    go->AddComponent<EndlessRotation>();
    StepFrames(60);
    // Sixty frames give 60 degrees, so the default speed is one degree per frame about z.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 60, 1e-2f);
    EXPECT_NEAR(go->transform()->localEulerAngles().x, 0, 1e-3f);

    auto* tilted = Engine::GameObject::Create("tilted");
    tilted->transform()->SetLocalEulerAngles({30, 0, 0});
    tilted->AddComponent<EndlessRotation>()->SetSpeed({0, 0, 2});
    // Ten frames at 2 degrees give the 20 expected about z, and the tilt of 30 about x must
    // survive.
    StepFrames(10);
    Engine::Vector3 e = tilted->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-2f) << "turns about its own z axis";
    EXPECT_NEAR(e.z, 20, 1e-2f);
}
