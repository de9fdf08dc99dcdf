/*
 * Checks a pool that clones source components and hands them out by state. MakeSource registers a
 * template and returns an instance of it, from which the pool makes its clones; the tests switch
 * clones on and off to steer which ones a search finds. Growth is tested with a usable new clone,
 * with one that is already active, and with several sources.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "shell/pool/Pool.h"
#include "support/EngineTest.h"

using PlayIC::Pool;
using PlayIC::PoolObjecState;

namespace {
// The kind travels from source to clone and so tells which source a clone came from.
struct Bubble : Engine::Component {
    int kind = 0;
};
class Pools : public ZelqTest::EngineTest {
protected:
    Bubble* MakeSource(const std::string& path, int kind) {
        // Copies kind into the lambda, since the template is kept after this call returns.
        Engine::Resources::RegisterTemplate(path, [kind](Engine::Transform* parent) {
            auto* go = Engine::GameObject::Create("bubble", parent);
            go->AddComponent<Bubble>()->kind = kind;
            return go;
        });
        return Engine::Resources::Instantiate(path)->GetComponent<Bubble>();
    }
};
void Deactivate(Bubble* b) { b->gameObject()->SetActive(false); }
}  // namespace

TEST_F(Pools, HandsOutTheFirstFreeCloneAndGrowsByOnePerUnsatisfiedSearch) {
    Bubble* source = MakeSource("T/Bubble", 1);
    Pool<Bubble> pool(source, 2, Deactivate);
    EXPECT_EQ(pool.Count(), 2);
    Bubble* first = pool.GetObject(PoolObjecState::NotActive);
    ASSERT_TRUE(first);
    // Fetching a clone does not mark it as used; activating it is what takes it out of the next
    // NotActive search.
    first->gameObject()->SetActive(true);
    Bubble* second = pool.GetObject(PoolObjecState::NotActive);
    EXPECT_NE(first, second);
    second->gameObject()->SetActive(true);
    EXPECT_EQ(pool.GetObject(PoolObjecState::NotActive), nullptr) << "no auto-creation";
    pool.SetAutoCreation(true);
    EXPECT_NE(pool.GetObject(PoolObjecState::NotActive), nullptr);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.GetObject(PoolObjecState::Active), first);
}

TEST_F(Pools, AutoCreatedCloneInUseLeavesTheSearchEmptyButTheListGrown) {
    Bubble* source = MakeSource("T/Bubble", 1);
    Pool<Bubble> pool;
    // Without a set-up action the new clone stays active. The search for an inactive one then
    // finds nothing, but the clone remains in the list.
    pool.InstantiateObjects(source, 0).SetAutoCreation(true);  // active clones, no set-up action
    EXPECT_EQ(pool.GetObject(PoolObjecState::NotActive), nullptr);
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(Pools, AutoCreationClonesTheLastSourceAndTheConditionIsReplaceable) {
    Bubble* a = MakeSource("T/A", 1);
    Bubble* b = MakeSource("T/B", 2);
    Pool<Bubble> pool;
    pool.InstantiateObjects(std::vector<Bubble*>{a, b}, 1, Deactivate).SetAutoCreation(true);
    // With this condition every clone counts as active, so the search fails and adds a third clone
    // to the two made above. Its kind 2 shows it came from b, the last source.
    pool.SetActiveObjectCondition([](Bubble*) { return true; });
    Bubble* made = pool.GetObject(PoolObjecState::NotActive);
    EXPECT_EQ(made, nullptr);
    ASSERT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.GetObjects(PoolObjecState::All).back()->kind, 2);
    EXPECT_EQ(Pool<Bubble>().GetObject(PoolObjecState::All), nullptr);
}
