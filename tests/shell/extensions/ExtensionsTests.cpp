/*
 * Checks small helpers for vectors, lists, movement, tweens, sprites and ranges. Most are plain
 * calls with a known answer; the movement and tween tests step frames because their results build
 * up over time.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/image/Png.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "shell/extensions/Extensions.h"
#include "support/EngineTest.h"

using Engine::Vector3;

class GameExtensions : public ZelqTest::EngineTest {};

TEST_F(GameExtensions, InverseLerpCountsEqualAxesAsZero) {
    // By axis: 5 of 10 is 0.5, the equal y ends count as 0, and 5 of 20 is 0.25. The mean is 0.75
    // / 3 = 0.25.
    EXPECT_FLOAT_EQ(Extensions::InverseLerp(Vector3{5, 5, 5}, Vector3{0, 5, 0}, Vector3{10, 5, 20}), 0.25f);
}

TEST_F(GameExtensions, ShiftLeftRotates) {
    std::vector<char> v{'a', 'b', 'c', 'd'};
    EXPECT_EQ(IEnumerableExtensions::ShiftLeft(v, 1), (std::vector<char>{'b', 'c', 'd', 'a'}));
    EXPECT_EQ(IEnumerableExtensions::ShiftLeft(v, 0), v);
    // The shift wraps at the length, so 4 acts as 0, and -1 below acts as 3.
    EXPECT_EQ(IEnumerableExtensions::ShiftLeft(v, 4), v);
    EXPECT_EQ(IEnumerableExtensions::ShiftLeft(v, -1), (std::vector<char>{'d', 'a', 'b', 'c'}));
}

TEST_F(GameExtensions, MoveEndsOneFrameAfterArrival) {
    auto* go = Engine::GameObject::Create("mover");
    struct Host : Engine::Component {};
    auto* host = go->AddComponent<Host>();
    auto h = Engine::StartRoutine(host, Extensions::Move(go->transform(), {1, 0, 0}, 30.0f));
    // A speed of 30 units a second covers 30 / 60 = 0.5 in each frame.
    StepFrames(2, 1.0f / 60.0f);  // 0.5 then 1.0: arrived in the second frame
    EXPECT_FLOAT_EQ(go->transform()->position().x, 1.0f);
    // The routine sees its arrival only when it is resumed, so it ends in the next frame.
    EXPECT_TRUE(Engine::IsRunning(h));
    StepFrames(1);
    EXPECT_FALSE(Engine::IsRunning(h));
}

TEST_F(GameExtensions, KillIfValidKillsOnceWithoutCompleting) {
    float value = 0;
    bool completed = false;
    auto t = Engine::Tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    t.OnComplete([&] { completed = true; });
    StepFrames(10);
    TweenUtils::KillIfValid(t);
    float stopped = value;
    // A handle already killed, like the empty one at the end, has to be accepted quietly.
    TweenUtils::KillIfValid(t);
    StepFrames(100);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(value, stopped);
    TweenUtils::KillIfValid(Engine::TweenHandle{});
}

TEST_F(GameExtensions, SpritesFromEncodedBytesAndBase64) {
    Engine::Image img(3, 2, {255, 0, 0, 255});
    auto png = Engine::EncodePng(img);
    auto sprite = SpriteUtils::GenerateSprite(png);
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->rect().width, 3);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100);
    // "iVBOR" is how every PNG starts in Base64; a broken text gives no sprite.
    EXPECT_EQ(SpriteUtils::GenerateSprite(std::string_view("not base64!")), nullptr);
}

TEST_F(GameExtensions, RangeAndCircleTests) {
    EXPECT_TRUE(Extensions::InRangeExclude(2, 1, 3));
    EXPECT_FALSE(Extensions::InRangeExclude(3, 1, 3));
    EXPECT_TRUE(Extensions::InRangeInclude(3.0f, 1.0f, 3.0f));
    // Only x and y count: 3 and 4 give a distance of exactly 5, and the edge is inside. With z =
    // 100 included the point would be far out.
    EXPECT_TRUE(Extensions::InsideCircle({3, 4, 100}, {0, 0, 0}, 5));
    // The root of 9 + 16.81 is about 5.08, just outside.
    EXPECT_FALSE(Extensions::InsideCircle({3, 4.1f, 0}, {0, 0, 0}, 5));
    // The angle runs from the second point to the first; the other way round it would be -135.
    EXPECT_FLOAT_EQ(Utils::LookAt2D({1, 1, 0}, {0, 0, 0}), 45.0f);
}
