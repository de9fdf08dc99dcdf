/*
 * Pins when a RandomList shuffles itself and which element Get returns. Get compares the count
 * with last_shuffled, shuffles in place if they differ by two or more, then moves index one step,
 * modulo the count, and reads there. The seeded random source makes this visible: its draw counter
 * tells whether a shuffle ran, and replaying the seed gives the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "framework/utils/RandomList.h"
#include "support/EngineTest.h"

using Zelq::Utility::RandomList;
namespace Random = Engine::Random;

namespace {
class RandomListTest : public ZelqTest::EngineTest {};

// The order a shuffle of `items` gives after InitState(seed).
std::vector<std::string> ShuffledOrder(uint32_t seed, std::vector<std::string> items) {
    Random::InitState(seed);
    Zelq::Utils::ShuffleThis(items);
    return items;
}
}  // namespace

TEST_F(RandomListTest, CyclesOneShuffledOrderStartingAtTheSecondPosition) {
    for (uint32_t seed : {4u, 10u, 500u}) {
        const auto order = ShuffledOrder(seed, {"a", "b", "c"});
        RandomList<std::string> list{"a", "b", "c"};
        // -3 marks a list not yet shuffled. A count is at least 0, so the difference is at least 3
        // and the first Get on a filled list shuffles.
        EXPECT_EQ(list.last_shuffled, -3);
        Random::InitState(seed);
        EXPECT_EQ(list.Get(), order[1]);
        EXPECT_EQ(Random::DrawCount(), 3u) << "the first Get shuffles";
        EXPECT_EQ(list.last_shuffled, 3);
        for (int expected : {2, 0, 1, 2, 0}) EXPECT_EQ(list.Get(), order[static_cast<size_t>(expected)]);
        EXPECT_EQ(Random::DrawCount(), 3u) << "no further shuffle";
        EXPECT_EQ(std::vector<std::string>(list.begin(), list.end()), order) << "the shuffle was in place";
    }
}

TEST_F(RandomListTest, ReshufflesOnlyWhenTheCountMovesByTwoOrForced) {
    RandomList<int> list{1, 2, 3};
    Random::InitState(6);
    (void)list.Get();
    ASSERT_EQ(Random::DrawCount(), 3u);

    list.push_back(4);
    (void)list.Get();
    EXPECT_EQ(Random::DrawCount(), 3u) << "one more item keeps the order";
    list.push_back(5);
    (void)list.Get();
    EXPECT_EQ(Random::DrawCount(), 8u) << "count 5 against 3 at the shuffle: reshuffled with 5 draws";
    // The shuffle restarts the walk: index stood at 2, and a plain step would have given 3.
    EXPECT_EQ(list.index, 1);
    EXPECT_EQ(list.last_shuffled, 5);

    list.pop_back();
    (void)list.Get();
    EXPECT_EQ(Random::DrawCount(), 8u) << "one fewer keeps the order";

    // This only resets the mark; the four draws that lead from 8 to 12 happen in the next Get.
    list.ForceShuffle();
    EXPECT_EQ(list.last_shuffled, -3);
    (void)list.Get();
    EXPECT_EQ(Random::DrawCount(), 12u);
    EXPECT_EQ(list.index, 1);
}

TEST_F(RandomListTest, IndexWrapsIntoASmallerCount) {
    RandomList<int> list{1, 2, 3, 4};
    Random::InitState(2);
    (void)list.Get();
    (void)list.Get();
    (void)list.Get();  // index 3
    ASSERT_EQ(list.index, 3);
    // Going from 4 to 3 items does not reshuffle, so index 3 is now out of range and must be
    // wrapped before the read.
    list.pop_back();
    const int next = list.Get();
    EXPECT_EQ(list.index, 1) << "(3 + 1) mod 3";
    EXPECT_EQ(next, list[1]);
}

TEST_F(RandomListTest, EmptySingleAndOddIndexes) {
    RandomList<int> empty(8);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.capacity(), 8u);
    EXPECT_EQ(empty.Get(), 0);
    EXPECT_EQ(Random::DrawCount(), 0u);

    RandomList<std::string> one(std::vector<std::string>{"only"});
    for (int i = 0; i < 3; ++i) EXPECT_EQ(one.Get(), "only");
    EXPECT_EQ(one.index, 0);

    RandomList<int> list{1, 2, 3};
    (void)list.Get();
    // The Get above has already shuffled; otherwise the shuffle would reset index and hide the
    // written value. The largest int is the edge where adding one no longer fits.
    for (int written : {-7, -1, 1 << 30, std::numeric_limits<int>::max()}) {
        list.index = written;
        const int value = list.Get();
        EXPECT_GE(list.index, 0) << written;
        EXPECT_LT(list.index, 3) << written;
        EXPECT_EQ(value, list[static_cast<size_t>(list.index)]);
    }
}
