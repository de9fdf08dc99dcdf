// Objects that turn by themselves and string weights the child pulls.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "shell/playkit/animation/RotateAroundZ.h"
#include "shell/playkit/drag/GuitarSpringView.h"
#include "support/EngineTest.h"

namespace {
class Motion : public ZelqTest::EngineTest {};
}  // namespace

TEST_F(Motion, RotateAroundZTurnsClockwise) {
    auto* go = Engine::GameObject::Create("Wheel");
    go->AddComponent<RotateAroundZ>()->speed = 90;
    StepFrames(2, 0.5f);
    // Two frames of 0.5 s at 90 degrees per second turn it by 90; clockwise is negative, and the
    // angle is not wrapped to 270.
    EXPECT_FLOAT_EQ(go->transform()->localEulerAngles().z, -90.0f);
}

TEST_F(Motion, TheGuitarWeightLetsGoByItselfBeyondItsRadius) {
    Engine::Screen::SetSize(1000, 1000);
    auto* camGo = Engine::GameObject::Create("Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Engine::Camera>()->orthographicSize = 5;  // 100 pixels per unit, centre (500, 500)
    auto* go = Engine::GameObject::Create("Weight");
    auto* spring = go->AddComponent<Engine::SpringJoint2D>();
    auto* view = go->AddComponent<GuitarSpringView>();
    StepFrames(1);
    // At 100 pixels per unit, x = 550 lies (550 - 500) / 100 = 0.5 units right of the centre. The
    // frame after it processes the queued press before OnMouseDown is called by hand.
    Engine::Input::QueuePointerDown(0, {550, 500});
    StepFrames(1);
    view->OnMouseDown();
    EXPECT_FALSE(spring->enabled()) << "the spring rests while the finger holds the weight";
    StepFrames(1);
    EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-4f);
    // x = 700 maps to 2 units from the start. The weight moves there first and is released a frame
    // later, which is why two frames are checked separately.
    Engine::Input::QueuePointerMove(0, {700, 500});
    StepFrames(1);  // 2 units away: still moves this frame
    EXPECT_NEAR(go->transform()->position().x, 2.0f, 1e-4f);
    StepFrames(1);  // and lets go
    EXPECT_FALSE(view->IsMouseDown);
    EXPECT_TRUE(spring->enabled());
}
