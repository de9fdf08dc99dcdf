/*
 * Checks a weighted random pick in its stages: weights become running shares of their sum, and a
 * bisection finds the share that one uniform draw falls into. RandomW does both on each call,
 * while PrecalculatedRandomW takes ready shares, so fixed weights need summing only once. The
 * tests also feed in weights and shares that would otherwise divide by zero or lead past the end
 * of the array.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "framework/utils/WeightedRandom.h"
#include "support/EngineTest.h"

using Zelq::WeightedRandom;
namespace Random = Engine::Random;

namespace {
class Weighted : public ZelqTest::EngineTest {};

void ExpectFloats(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << i;
}
}  // namespace

TEST_F(Weighted, LookupsAreRunningShares) {
    // The sum is 4, so the shares are 1/4, 2/4 and 4/4. A weight of zero repeats the share before
    // it, which leaves it no interval of its own.
    ExpectFloats(WeightedRandom::CalcLookups(std::vector<float>{1, 1, 2}), {0.25f, 0.5f, 1.0f});
    ExpectFloats(WeightedRandom::CalcLookups(std::vector<float>{3}), {1.0f});
    ExpectFloats(WeightedRandom::CalcLookups(std::vector<float>{0, 2, 0, 2}), {0.0f, 0.5f, 0.5f, 1.0f});
    EXPECT_TRUE(WeightedRandom::CalcLookups(std::vector<float>{}).empty());
}

TEST_F(Weighted, ZeroOrBrokenWeightsNeverGiveNaN) {
    // A zero total would divide by zero; every entry then counts the same.
    ExpectFloats(WeightedRandom::CalcLookups(std::vector<float>{0, 0, 0, 0}), {0.25f, 0.5f, 0.75f, 1.0f});
    ExpectFloats(WeightedRandom::CalcLookups(std::vector<float>{-5, 0}), {0.5f, 1.0f});
    // NaN, negative and infinite weights count as zero, so only the two ones remain and the sum is
    // 2. In the line above this leaves a sum of zero, which leads to equal shares.
    ExpectFloats(WeightedRandom::CalcLookups(std::vector<float>{1, NAN, -1, INFINITY, 1}), {0.5f, 0.5f, 0.5f, 0.5f, 1.0f});
    Random::InitState(3);
    for (int i = 0; i < 500; ++i) {
        const int pick = WeightedRandom::RandomW(std::vector<float>{0, 0, 0});
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 3);
    }
}

TEST_F(Weighted, BinarySearchFindsTheFirstShareNotBelowTheNeedle) {
    const std::vector<float> three = {0.25f, 0.5f, 1.0f};
    const std::vector<float> four = {0.25f, 0.5f, 0.75f, 1.0f};
    struct Case {
        float needle;
        const std::vector<float>* lookups;
        int expected;
    };
    const Case cases[] = {
        {0.3f, &three, 1}, {0.0f, &three, 0},  {0.25f, &three, 0}, {0.26f, &three, 1},
        {0.5f, &three, 1}, {0.51f, &three, 2}, {1.0f, &three, 2},  {1.5f, &three, 3},  // past every share: one past the end
        {0.6f, &four, 2},  {0.1f, &four, 0},   {0.8f, &four, 3},   {0.75f, &four, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(WeightedRandom::BinarySearch(c.needle, *c.lookups), c.expected) << c.needle;
    // Lists of one or no entry return 0 without comparing, even though 0.9 lies above the only
    // share. Longer lists give one past the end in that case.
    EXPECT_EQ(WeightedRandom::BinarySearch(0.9f, std::vector<float>{0.2f}), 0);
    EXPECT_EQ(WeightedRandom::BinarySearch(0.9f, std::vector<float>{}), 0);
}

TEST_F(Weighted, PicksFollowTheWeightsWithOneDrawEach) {
    Random::InitState(21);
    std::vector<int> counts(5);
    const std::vector<float> weights = {0, 1, 0, 3, 0};
    for (int i = 0; i < 4000; ++i) ++counts[static_cast<size_t>(WeightedRandom::RandomW(weights))];
    EXPECT_EQ(Random::DrawCount(), 4000u);
    // The shares are 0, 0.25, 0.25, 1 and 1. Items 2 and 4 repeat the share before them, and the
    // search stops at the first match.
    EXPECT_EQ(counts[0] + counts[2] + counts[4], 0) << "an item without weight is never picked";
    // The expected part is 3 of 4. With 4000 picks the standard deviation is about 0.007, so 0.03
    // leaves more than four of them.
    EXPECT_NEAR(counts[3] / 4000.0, 0.75, 0.03);

    // Each pick is the bisection of one float draw.
    const auto lookups = WeightedRandom::CalcLookups(std::vector<float>{1, 1, 2});
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        Random::InitState(seed);
        const int expected = WeightedRandom::BinarySearch(Random::value(), lookups);
        Random::InitState(seed);
        EXPECT_EQ(WeightedRandom::PrecalculatedRandomW(lookups), expected);
    }
    // The search alone would return 0 for an empty list, so the pickers have to test for it
    // themselves to answer -1.
    EXPECT_EQ(WeightedRandom::PrecalculatedRandomW(std::vector<float>{}), -1);
    EXPECT_EQ(WeightedRandom::RandomW(std::vector<float>{}), -1);
}

TEST_F(Weighted, PicksStayWithinTheArrayWhenTheLastShareFallsShort) {
    // Hand-made shares whose last entry is below 1: a high draw bisects one past the end.
    Random::InitState(8);
    std::vector<int> counts(3);
    for (int i = 0; i < 2000; ++i) {
        const int pick = WeightedRandom::PrecalculatedRandomW(std::vector<float>{0.5f, 0.9f, 0.9f});
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 3);
        ++counts[static_cast<size_t>(pick)];
    }
    // A draw of 0.95 bisects to 3. Moving it back to the last index is not enough, since item 2
    // has the same share as item 1 and so no chance of its own; the pick has to go further back.
    EXPECT_EQ(counts[2], 0) << "the last entry has no share of its own";
    EXPECT_GT(counts[1], 0);
    Random::InitState(8);
    for (int i = 0; i < 2000; ++i) ASSERT_LT(WeightedRandom::PrecalculatedRandomW(std::vector<float>{0.5f, 0.9f}), 2);
}
