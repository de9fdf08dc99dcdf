/*
 * Checks which camera GetScreen picks and how it turns that camera's orthographic view into world
 * edges, sizes and point conversions.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "framework/layout/GetScreen.h"
#include "support/EngineTest.h"

using namespace Zelq;

class ScreenBounds : public ZelqTest::EngineTest {};

// Cameras are added in rising priority: any camera, one named "Main Camera", one tagged
// MainCamera. The earlier ones stay, so each step shows the new one winning.
TEST_F(ScreenBounds, FindsTheCameraNamedMainWhenNoneIsTagged) {
    EXPECT_EQ(GetScreen::FindCamera(), nullptr);
    auto* ui = Engine::GameObject::Create("UI")->AddComponent<Engine::Camera>();
    EXPECT_EQ(GetScreen::FindCamera(), ui) << "the only camera";
    auto* named = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    EXPECT_EQ(GetScreen::FindCamera(), named);
    auto* tagged = Engine::GameObject::Create("World");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Engine::Camera>();
    EXPECT_EQ(GetScreen::FindCamera(), main);
}

TEST_F(ScreenBounds, EdgesFollowTheCamerasPositionSizeAndAspect) {
    Engine::Screen::SetSize(200, 100);
    auto* go = Engine::GameObject::Create("Main Camera");
    go->transform()->SetPosition({2, 1, -10});
    auto* cam = go->AddComponent<Engine::Camera>();
    // Half the height is 5 and half the width is 5 * 2 = 10. Around the centre (2, 1) this gives x
    // -8..12 and y -4..6.
    cam->orthographicSize = 5;
    ASSERT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_FLOAT_EQ(GetScreen::left(), -8);
    EXPECT_FLOAT_EQ(GetScreen::right(), 12);
    EXPECT_FLOAT_EQ(GetScreen::bottom(), -4);
    EXPECT_FLOAT_EQ(GetScreen::top(), 6);
    EXPECT_FLOAT_EQ(GetScreen::width(), 20);
    EXPECT_FLOAT_EQ(GetScreen::height(), 10);
    EXPECT_EQ(GetScreen::MinWorld(cam), (Engine::Vector3{-8, -4, -10}));
    EXPECT_EQ(GetScreen::MaxWorld(cam), (Engine::Vector3{12, 6, -10}));
    // The z of 10 is the distance from the camera at z -10, and pixel (200, 100) is the top right
    // corner.
    Engine::Vector3 world = GetScreen::ScreenToWorldPoint({200, 100, 10});
    EXPECT_NEAR(world.x, 12, 1e-4f);
    EXPECT_NEAR(world.y, 6, 1e-4f);
    // The camera's own x and y must land in the middle of the screen.
    Engine::Vector2 screen = GetScreen::WorldToScreenPoint({2, 1, 0});
    EXPECT_NEAR(screen.x, 100, 1e-3f);
    EXPECT_NEAR(screen.y, 50, 1e-3f);
}
