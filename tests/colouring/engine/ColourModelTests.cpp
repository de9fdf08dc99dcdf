/*
 * Pins down the numbers of the colour, looping and easing helpers with plain tests that use no
 * engine fixture. The conversions are checked both directly and through a colour object that holds
 * an RGB and an HSV side, each of which has to follow changes to the other. The random colour test
 * also relies on state kept between calls: the hue of the last colour handed out.
 */
#include <gtest/gtest.h>

#include <limits>

#include <cmath>

#include "colouring/engine/tools/PointColor.h"
#include "colouring/engine/tools/ColorUtil.h"
#include "colouring/engine/undo/MathUtil.h"
#include "colouring/engine/controllers/Tween.h"
#include "support/EngineTest.h"

namespace {
using namespace Chromix;
using namespace Chromix::Utils;

TEST(ColorUtil, RgbToHsvTable) {
    struct Case {
        float r, g, b, h, s, v;
    } cases[] = {
        {1, 0, 0, 0, 1, 1},  {0, 0, 1, 2.0f / 3, 1, 1},
        {0, 0, 0, -1, 0, 0}, {0.5f, 0.5f, 0.5f, 0, 0, 0.5f},  // grey: hue 0, never NaN
        {1, 1, 1, 0, 0, 1},
    };
    for (const auto& c : cases) {
        float h, s, v;
        ColorUtil::RgbToHsv(c.r, c.g, c.b, h, s, v);
        EXPECT_FALSE(std::isnan(h));
        EXPECT_NEAR(h, c.h, 1e-5f) << c.r << "," << c.g << "," << c.b;
        EXPECT_NEAR(s, c.s, 1e-5f);
        EXPECT_NEAR(v, c.v, 1e-5f);
    }
}

TEST(ColorUtil, HueOfOneIsRedAndNegativeHueIsBlack) {
    EXPECT_EQ(ColorUtil::HsvToRgb(1.0f, 1, 1), Engine::Color(1, 0, 0, 1));
    const Engine::Color almost = ColorUtil::HsvToRgb(0.999f, 1, 1);
    EXPECT_NEAR(almost.r, 1, 1e-5f);
    EXPECT_EQ(ColorUtil::HsvToRgb(-0.2f, 1, 1), Engine::Color(0, 0, 0, 1));
    // Far out of range, where the sixth would not fit an integer: black, not undefined behaviour.
    for (float h : {1e30f, -1e30f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(ColorUtil::HsvToRgb(h, 1, 1), Engine::Color(0, 0, 0, 1)) << h;
}

TEST(ColorUtil, RandomColoursAreBrightAndFarApartInHue) {
    float last = ColorUtil::LastHue();
    for (int i = 0; i < 50; ++i) {
        const Engine::Color c = ColorUtil::GetRandomColor().ToColor();
        float h, s, v;
        ColorUtil::RgbToHsv(c.r, c.g, c.b, h, s, v);
        EXPECT_NEAR(v, 1, 0.01f);
        EXPECT_GE(s, 0.79f);
        float d = std::fabs(ColorUtil::LastHue() - last);
        // Hue is a circle, so the distance is the shorter way round: 0.95 and 0.05 differ by 0.9
        // directly but by 0.1 across the wrap.
        d = std::min(d, 1 - d);
        EXPECT_GE(d, 0.2f - 1e-4f);
        last = ColorUtil::LastHue();
    }
}

TEST(PointColor, SettingTheHeldValueLeavesTheOtherSide) {
    Tools::PointColor c;  // RGB white, HSV (0.5, 0.97, 0.97)
    c.SetR(1);
    EXPECT_FLOAT_EQ(c.H(), 0.5f);
    // Unlike SetR(1) above, this changes a value, so the HSV side is worked out again from (1, 0,
    // 1) and the starting hue of 0.5 is lost.
    c.SetG(0);
    EXPECT_NEAR(c.H(), 5.0f / 6, 1e-5f);  // magenta
    c.SetH(0);
    EXPECT_NEAR(c.R(), 1, 1e-5f);
    EXPECT_NEAR(c.B(), 0, 1e-5f);
    auto white = Tools::PointColor::White();
    white->SetS(1);  // from grey's hue 0: red, not garbage
    EXPECT_EQ(white->Color(), Engine::Color(1, 0, 0, 1));
}

TEST(MathUtil, LoopsAndWraps) {
    // The upper bound is outside the range: 9 + 1 reaches 10 and becomes 0, and stepping down from
    // 0 gives 9.
    EXPECT_EQ(MathUtil::IncrementIntLoop(9, 0, 10), 0);
    EXPECT_EQ(MathUtil::DecrementIntLoop(0, 0, 10), 9);
    EXPECT_NEAR(MathUtil::LoopValue(-0.3f, 0, 1), 0.7f, 1e-6f);
    EXPECT_NEAR(MathUtil::LoopValue(1.5f, 0, 1), 0.5f, 1e-6f);
    EXPECT_NEAR(MathUtil::LoopValue(2, 0, 1), 0, 1e-6f);
    EXPECT_EQ(MathUtil::LoopValue(0.4f, 0, 1), 0.4f);
}

TEST(Tween, EndsMatchAndOutInMeetsAtTheMiddle) {
    for (int i = 0; i < Tween::METHOD_COUNT; ++i) {
        const auto type = static_cast<TweenType>(i);
        // The third number is the change, not the end value: from 2 with a change of 10 the tween
        // has to arrive at 12.
        EXPECT_NEAR(Tween::ChangeFloat(0, 2, 10, 1, type), 2, 0.02f) << i;
        EXPECT_NEAR(Tween::ChangeFloat(1, 2, 10, 1, type), 12, 0.02f) << i;
    }
    EXPECT_NEAR(Tween::ChangeFloat(0.5f, 0, 10, 1, TweenType::EaseOutInQuad), 5, 1e-4f);
    // A quarter of the change at half the time: 0.5 squared times 10.
    EXPECT_NEAR(Tween::ChangeFloat(0.5f, 0, 10, 1, TweenType::EaseInQuad), 2.5f, 1e-4f);
}
}  // namespace
