/*
 * Pins how the random helpers in Utils use the engine's random source: how many draws they take
 * and which result a draw leads to. The usual pattern is to seed, work out the expected answer
 * from the raw draws, then seed again with the same value and run the helper. The second seeding
 * is needed because both read one shared source; it also sets DrawCount back to zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "framework/utils/Utils.h"
#include "support/EngineTest.h"
#include "TestEnum.h"

using namespace Zelq;
using ZelqTest::TestScene;
namespace Random = Engine::Random;

namespace {
class RandomPicks : public ZelqTest::EngineTest {};

// The draws the source gives after InitState(seed), for replaying a documented algorithm.
std::vector<int> RangeDraws(uint32_t seed, const std::vector<int>& exclusiveMaxima) {
    Random::InitState(seed);
    std::vector<int> out;
    // Range leaves out its upper bound. The maxima must come in the order in which the tested
    // helper draws, or the replay goes out of step.
    for (int max : exclusiveMaxima) out.push_back(Random::Range(0, max));
    return out;
}

std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}
}  // namespace

TEST_F(RandomPicks, ShuffleThisTakesOneDrawPerElementFromTwoUp) {
    // Two elements cost two draws, not one, because the last step still draws when a single
    // position is left. Lists of zero or one element return before any draw.
    for (auto [n, draws] : {std::pair{0, 0}, {1, 0}, {2, 2}, {3, 3}, {10, 10}}) {
        auto list = Iota(n);
        Random::InitState(5);
        Utils::ShuffleThis(list);
        EXPECT_EQ(Random::DrawCount(), static_cast<uint64_t>(draws)) << n;
        auto sorted = list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, Iota(n)) << "a shuffle is a permutation";
        if (n < 2) {
            EXPECT_EQ(list, Iota(n));
        }
    }
}

TEST_F(RandomPicks, ShuffleThisSwapsFromTheBackWithEachDraw) {
    for (uint32_t seed : {1u, 42u, 2024u}) {
        const auto draws = RangeDraws(seed, {6, 5, 4, 3, 2, 1});
        auto expected = Iota(6);
        // k counts the positions not yet settled. Its draw picks one from 0 to k - 1 to swap with
        // position k - 1, so k = 6 uses draws[0], made with maximum 6. At k = 1 the element swaps
        // with itself.
        for (int k = 6; k >= 1; --k) std::swap(expected[static_cast<size_t>(k - 1)], expected[static_cast<size_t>(draws[6 - k])]);
        auto list = Iota(6);
        Random::InitState(seed);
        Utils::ShuffleThis(list);
        EXPECT_EQ(list, expected) << seed;
    }
    // Pinned so a change of the random source or the draw order shows.
    auto list = Iota(8);
    Random::InitState(42);
    Utils::ShuffleThis(list);
    EXPECT_EQ(list, (std::vector<int>{7, 1, 0, 4, 6, 5, 2, 3}));
}

TEST_F(RandomPicks, ShuffleCopiesUnlessAskedNotTo) {
    std::vector<int> original = Iota(12);
    Random::InitState(9);
    const auto copy = Utils::Shuffle(original);
    EXPECT_EQ(original, Iota(12));
    // This holds for the fixed seed; a shuffle may in principle return the original order.
    EXPECT_NE(copy, original);

    Random::InitState(9);
    const auto same = Utils::Shuffle(original, false);
    EXPECT_EQ(original, copy) << "the same seed gives the same order, now in place";
    EXPECT_EQ(same, original);

    std::array<int, 4> array{1, 2, 3, 4};
    Random::InitState(9);
    const auto shuffledArray = Utils::Shuffle(array);
    EXPECT_EQ(array, (std::array<int, 4>{1, 2, 3, 4}));
    EXPECT_EQ(Random::DrawCount(), 4u);
    EXPECT_TRUE(std::is_permutation(shuffledArray.begin(), shuffledArray.end(), array.begin()));
}

TEST_F(RandomPicks, RandomIndexProbesForwardFromARandomStartAndWraps) {
    const std::vector<int> list = {10, 11, 12, 13, 14, 15, 16};
    for (uint32_t seed : {3u, 17u, 99u, 1234u}) {
        const int start = RangeDraws(seed, {7})[0];
        struct Case {
            std::string name;
            std::function<bool(int)> pred;
            int expected;
        };
        // The search starts at the drawn index and walks forward round the list. With start 5, the
        // one before it is (5 + 6) % 7 = 4, the last to be probed, and two after it is (5 + 2) % 7
        // = 0, past the wrap. When nothing matches, the start itself comes back. The + 7 in the
        // last condition keeps the remainder from turning negative.
        const std::vector<Case> cases = {
            {"everything", [](int) { return true; }, start},
            {"nothing", [](int) { return false; }, start},
            {"only the one before the start", [&](int v) { return v == list[static_cast<size_t>((start + 6) % 7)]; },
             (start + 6) % 7},
            {"two after the start or later", [&](int v) { return (v - 10 - start + 7) % 7 >= 2; }, (start + 2) % 7},
        };
        for (const auto& c : cases) {
            Random::InitState(seed);
            EXPECT_EQ(Utils::GetRandomIndex(list, c.pred), c.expected) << c.name << " seed " << seed;
            // Probing further elements costs no more draws, so the condition does not shift the
            // random sequence for later callers.
            EXPECT_EQ(Random::DrawCount(), 1u);
        }
        Random::InitState(seed);
        EXPECT_EQ(Utils::GetRandomElement(list, [](int v) { return v % 2 == 0; }) % 2, 0);
    }
}

TEST_F(RandomPicks, EmptyListsAreArgumentErrors) {
    const std::vector<int> empty;
    try {
        (void)Utils::GetRandomIndex(empty, [](int) { return true; });
        FAIL() << "expected an argument error";
    } catch (const Engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Get Random Element from empty list");
    }
    EXPECT_THROW((void)Utils::GetRandomElement(empty, [](int) { return true; }), Engine::ArgumentException);
    // Without a condition the caller promises a non-empty list; breaking it is an index error, not a crash.
    EXPECT_THROW((void)Utils::GetRandomElement(empty), Engine::ArgumentOutOfRangeException);
    // The empty checks come before the draw, so a failed pick leaves the random sequence where it
    // was.
    EXPECT_EQ(Random::DrawCount(), 0u);
}

TEST_F(RandomPicks, RandomElementTakesOneDrawAndReachesEveryPosition) {
    const std::vector<std::string> list = {"a", "b", "c"};
    std::map<std::string, int> seen;
    Random::InitState(11);
    for (int i = 0; i < 300; ++i) ++seen[Utils::GetRandomElement(list)];
    EXPECT_EQ(Random::DrawCount(), 300u);
    EXPECT_EQ(seen.size(), 3u);
    // About 100 hits are expected for each of the three values. The bound of 60 leaves wide room,
    // and the fixed seed makes the outcome repeatable.
    for (const auto& [k, count] : seen) EXPECT_GT(count, 60) << k;
}

TEST_F(RandomPicks, RandomChildSelectorProbesForward) {
    auto* root = Engine::GameObject::Create("root");
    std::vector<Engine::GameObject*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(Engine::GameObject::Create("kid" + std::to_string(i), root->transform()));
    // A selector filters and maps at once: it returns the object to hand out, or null to reject
    // the child. The name is captured by copy because the inner lambda outlives this call.
    const auto nameIs = [](std::string name) {
        return [name](Engine::Transform* t) { return t->gameObject()->name() == name ? t : nullptr; };
    };

    for (uint32_t seed : {2u, 8u, 31u}) {
        const int start = RangeDraws(seed, {5})[0];
        Random::InitState(seed);
        EXPECT_EQ(Utils::GetRandomElement(root->transform(), [](Engine::Transform* t) { return t; }),
                  kids[static_cast<size_t>(start)]->transform());
        Random::InitState(seed);
        EXPECT_EQ(Utils::GetRandomElement(root->transform(), nameIs("kid3")), kids[3]->transform());
        Random::InitState(seed);
        // Unlike GetRandomIndex, which falls back on its start, the child search gives null when
        // no child is accepted. It has still used its one draw.
        EXPECT_EQ(Utils::GetRandomElement(root->transform(), nameIs("nobody")), nullptr);
        EXPECT_EQ(Random::DrawCount(), 1u);
    }
    Random::InitState(1);
    EXPECT_EQ(Utils::GetRandomElement(kids[0]->transform(), [](Engine::Transform* t) { return t; }), nullptr);
    EXPECT_EQ(Utils::GetRandomElement(static_cast<Engine::Transform*>(nullptr), [](Engine::Transform* t) { return t; }), nullptr);
    EXPECT_EQ(Random::DrawCount(), 0u) << "no children, no draw";
}

TEST_F(RandomPicks, RandomEnumGivesEveryMemberAndRandomBoolSplitsAtOneHalf) {
    std::map<TestScene, int> seen;
    Random::InitState(77);
    for (int i = 0; i < 400; ++i) ++seen[Utils::GetRandomEnum<TestScene>()];
    EXPECT_EQ(Random::DrawCount(), 400u);
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& [member, count] : seen) EXPECT_GT(count, 60);

    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Random::InitState(seed);
        // The expected value is worked out from the same draw. The comparison is strict, so a draw
        // of exactly 0.5 gives false.
        const bool expected = Random::value() > 0.5f;
        Random::InitState(seed);
        EXPECT_EQ(Utils::RandomBool(), expected);
        EXPECT_EQ(Random::DrawCount(), 1u);
    }
}
