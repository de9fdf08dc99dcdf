// The sorter on a stepped clock: the row layout, pictures caught by their own shadows only, the
// rising number of pairs, the four-pattern end with the overlay, and a place with one pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/GamesTest.h"
#include "games/sorter/Location.h"
#include "games/sorter/SorterItem.h"
#include "games/sorter/SorterMainController.h"
#include "games/sorter/SorterPattern.h"
#include "games/sorter/SorterTarget.h"
#include "shell/playkit/drag/DragNDrop2D.h"

namespace {
using Sorter::SorterItem;
using Sorter::SorterMainController;
using Sorter::SorterPattern;
using Sorter::SorterTarget;

// Tests the row formula alone, then plays whole rounds in a scene where Open wires a controller to
// patterns made by BuildPattern. A round has a fixed order: the rows must come to rest, then items
// are put on their shadows, then they need time to land before the counter rises and the next
// pattern comes. WaitForRows and SortAll cover these steps, and tests that care about exact
// moments place a single item by hand. Items are moved by setting their position, so the catch
// comes from the overlap and not from a pointer.
TEST(SorterRow, PlacesPairsFromTheWrittenFormula) {
    struct Case {
        int n;
        float offset;
        std::vector<float> xs;
    };
    // The values follow x = i * offset - n * offset / 2 + 2. For four pairs at spacing 4 the first
    // is 0 - 8 + 2 = -6 and the last 12 - 8 + 2 = 6.
    for (const Case& c : {Case{4, 4, {-6, -2, 2, 6}}, Case{3, 4, {-4, 0, 4}}, Case{1, 4, {0}}, Case{2, 4, {-2, 2}},
                          // The "+2" centres spacing 4 only: spacing 3 leans right.
                          Case{2, 3, {-1, 2}}})
        for (int i = 0; i < c.n; ++i)
            EXPECT_FLOAT_EQ(SorterPattern::RowX(c.n, i, c.offset), c.xs[static_cast<size_t>(i)]) << c.n << " " << c.offset;
}

class SorterGame : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The sounds are registered before a test opens its scene, so they can be found from the
        // first frame on.
        for (const char* sound : {"bell", "Farm"}) Clip(sound, 0.5f);
    }
    // One place with `patterns` patterns of `pairs` pairs each.
    void Open(int patterns, int pairs = 5, std::vector<int> complexity = {2, 3, 4}) {
        // The parameters are copied into the builder, so it does not depend on Open's arguments
        // still being alive when it runs.
        OpenScene("Sorter", [=, this] {
            auto* go = Engine::GameObject::Create("Controller");
            // Kept off until the points and patterns are set, since the controller picks its first
            // pattern from these lists.
            go->SetActive(false);
            auto* c = go->AddComponent<SorterMainController>();
            c->m_Complexity = complexity;
            auto* spawn = Engine::GameObject::Create("Spawn");
            // The patterns also start at x = 20, well to the side of the origin where their rows
            // come to rest.
            spawn->transform()->SetPosition({20, 0, 0});
            auto* away = Engine::GameObject::Create("Away");
            away->transform()->SetPosition({-20, 0, 0});
            c->m_SpawnPoint = spawn->transform();
            c->m_AwayPoint = away->transform();
            auto* place = Engine::GameObject::Create("Farm");
            place->SetActive(false);
            auto* location = place->AddComponent<Sorter::Location>();
            location->m_BGSound = "Farm";
            // All patterns share the one location, which is what makes them patterns of the same
            // place.
            for (int p = 0; p < patterns; ++p) c->m_SorterPatterns.emplace_back(BuildPattern(p, pairs, location));
            go->SetActive(true);
            controller = c;
        });
        Step();
    }
    static SorterPattern* BuildPattern(int index, int pairs, Sorter::Location* location) {
        auto* root = Engine::GameObject::Create("Pattern " + std::to_string(index));
        root->transform()->SetPosition({20, 0, 0});
        // A hidden root keeps its items and shadows out of play until the controller shows the
        // pattern.
        root->SetActive(false);
        auto* pattern = root->AddComponent<SorterPattern>();
        pattern->m_Location = location;
        auto* targets = Engine::GameObject::Create("Targets", root->transform());
        auto* items = Engine::GameObject::Create("Items", root->transform());
        pattern->m_TargetRoot = targets->transform();
        pattern->m_ItemsRoot = items->transform();
        for (int i = 0; i < pairs; ++i) {
            auto* t = Engine::GameObject::Create("Target " + std::to_string(i), targets->transform());
            // Shadows stand at y = 2 and items at y = -2. With radii of 0.5 the 4 units between
            // them leave no overlap at rest, so nothing is caught before a test moves an item.
            t->transform()->SetLocalPosition({0, 2, 0});
            auto* trigger = t->AddComponent<Engine::CircleCollider2D>();
            trigger->isTrigger = true;
            trigger->radius = 0.5f;
            // Left switched on here, while a test expects it off before the catch; so that test
            // also shows that the game hides it at the start.
            auto* filled = Engine::GameObject::Create("Filled", t->transform());
            auto* target = t->AddComponent<SorterTarget>();
            target->m_SwitchObject = filled;
            auto* it = Engine::GameObject::Create("Item " + std::to_string(i), items->transform());
            it->transform()->SetLocalPosition({0, -2, 0});
            // The value the drag test expects to find again once the drag has ended.
            it->AddComponent<Engine::SpriteRenderer>()->sortingOrder = 5;
            it->AddComponent<Engine::CircleCollider2D>()->radius = 0.5f;
            it->AddComponent<PlayIC::DragNDrop2D>();
            auto* item = it->AddComponent<SorterItem>();
            // The pair is linked both ways: the item knows the shadow it belongs to, and the
            // shadow lists the one item it may catch. Both links must name the same pair, or the
            // item could not be sorted.
            item->m_Target = t->transform();
            target->m_AllowedToCollect.emplace_back(item);
            pattern->m_SorterTargets.emplace_back(target);
            pattern->m_SorterItems.emplace_back(item);
        }
        return pattern;
    }
    // Rounds to the nearest frame, so a division that ends just below a whole number does not lose
    // one.
    void Wait(float seconds) { Step(static_cast<int>(std::lround(seconds / ShellTest::FRAME))); }
    // Waits until the current pattern's rows have come to rest at the origin.
    void WaitForRows() { Wait(3.5f); }
    static SorterTarget* TargetOf(SorterItem* item) { return item->m_Target->gameObject()->GetComponent<SorterTarget>(); }
    // Drops every shown item on its own shadow, as a finger would let go of it there.
    void SortAll() {
        for (auto& ref : controller->CurrentPattern()->TaskItems()) {
            auto* item = ref.Get();
            item->transform()->SetPosition(item->m_Target->position());
            // A frame after each drop lets the overlap be noticed before the next item is moved;
            // the wait after the loop then gives the flights time to land.
            Step();
        }
        Wait(1);
    }
    SorterMainController* controller = nullptr;
};

TEST_F(SorterGame, LaysOutShuffledRowsOnTheFormulaWithHomesWhereTheRowRests) {
    Open(2);
    WaitForRows();
    auto* pattern = controller->CurrentPattern();
    ASSERT_NE(pattern, nullptr);
    ASSERT_EQ(pattern->TaskItems().size(), 2u);
    // The rows are shuffled, so which pair stands where is open. Multisets compare the places
    // without the order and would still show two items on one spot.
    std::multiset<float> targetXs, itemXs;
    for (auto& t : pattern->TaskTargets()) targetXs.insert(t->transform()->localPosition().x);
    for (auto& i : pattern->TaskItems()) {
        itemXs.insert(i->transform()->localPosition().x);
        // The home must be the place in the row at rest; one taken while the row was still moving
        // would send a dropped item to the wrong spot.
        EXPECT_EQ(i->DefaultPosition(), i->transform()->localPosition());
        EXPECT_EQ(i->transform()->position(), i->transform()->localPosition()) << "the row rests at the origin";
    }
    EXPECT_EQ(targetXs, (std::multiset<float>{-2, 2}));
    EXPECT_EQ(itemXs, (std::multiset<float>{-2, 2}));
    int shown = 0;
    for (auto& t : pattern->m_SorterTargets) shown += t->gameObject()->activeSelf() ? 1 : 0;
    // Five pairs were built and the first entry of the complexity list asks for two.
    EXPECT_EQ(shown, 2) << "the other pairs stay hidden";
}

TEST_F(SorterGame, AnItemFliesOnlyOntoItsOwnShadow) {
    Open(2);
    WaitForRows();
    auto* pattern = controller->CurrentPattern();
    auto* a = pattern->TaskItems()[0].Get();
    auto* b = pattern->TaskItems()[1].Get();
    // Two items are in play, so the first can be laid right on the second's shadow, an overlap as
    // full as its own would be.
    a->transform()->SetPosition(TargetOf(b)->transform()->position());
    Wait(1);
    EXPECT_FALSE(a->IsFlying());
    EXPECT_FALSE(a->IsSorted);
    EXPECT_FALSE(TargetOf(b)->m_SwitchObject->activeSelf());

    // Caught while the finger still holds it: the drag ends and the item flies in.
    auto* drag = a->GetComponent<PlayIC::DragNDrop2D>();
    // The offset is about 0.36 units long, less than the two radii of 0.5 together, so the circles
    // overlap although the item is off centre.
    a->transform()->SetPosition(TargetOf(a)->transform()->position() + Engine::Vector3{0.3f, 0.2f, 0});
    Step();
    EXPECT_TRUE(a->IsFlying());
    // Both have to be off during the flight: otherwise the finger could take the item again, or
    // the drag could send it back to its place in the row.
    EXPECT_FALSE(drag->Interactable());
    EXPECT_FALSE(drag->BackToDefaultPosition());
    Wait(0.75f);
    EXPECT_EQ(a->transform()->position(), TargetOf(a)->transform()->position());
    EXPECT_TRUE(a->IsSorted);
    EXPECT_TRUE(TargetOf(a)->m_SwitchObject->activeSelf());
}

TEST_F(SorterGame, RaisesTheDraggedItemAboveTheRestAndPutsItBack) {
    Open(2);
    WaitForRows();
    auto* item = controller->CurrentPattern()->TaskItems()[0].Get();
    auto* drag = item->GetComponent<PlayIC::DragNDrop2D>();
    auto* sr = item->GetComponent<Engine::SpriteRenderer>();
    // Raises the drag events by hand, as just the reaction to them is tested and no pointer is
    // needed.
    drag->OnBeginDrag.Invoke(drag);
    EXPECT_EQ(sr->sortingOrder, 200);
    drag->OnEndDrag.Invoke(drag);
    EXPECT_EQ(sr->sortingOrder, 5);
}

TEST_F(SorterGame, FourPatternsOfRisingSizeThenTheOverlayAndNoMore) {
    Open(3);
    std::vector<size_t> sizes;
    // Starts as null, so the first pattern passes the comparison; from then on each one is
    // compared with the one before it.
    SorterPattern* last = nullptr;
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        WaitForRows();
        auto* pattern = controller->CurrentPattern();
        EXPECT_NE(pattern, last) << "never the same pattern twice in a row";
        last = pattern;
        sizes.push_back(pattern->TaskItems().size());
        SortAll();
        EXPECT_EQ(controller->SorterCounter(), p + 1);
    }
    EXPECT_EQ(sizes, (std::vector<size_t>{2, 3, 4, 4})) << "the last entry repeats";
    // SortAll has already waited a second after the last drop, so a fifth pattern would have been
    // chosen by now.
    EXPECT_EQ(controller->CurrentPattern(), last) << "no new pattern after the fourth";
    Wait(0.5f);
    EXPECT_TRUE(Congratulation::IsShown());
}

TEST_F(SorterGame, OverlayComesOneSecondAfterTheFourthPattern) {
    // With a single entry of 1 every pattern has one pair, so one drop finishes a pattern and
    // fixes the moment from which the overlay's delay counts.
    Open(2, 5, {1});
    for (int p = 0; p < 3; ++p) {
        WaitForRows();
        SortAll();
    }
    WaitForRows();
    auto* item = controller->CurrentPattern()->TaskItems()[0].Get();
    item->transform()->SetPosition(item->m_Target->position());
    Wait(0.75f);  // landed
    ASSERT_EQ(controller->SorterCounter(), 4);
    // At most 1.5 s after the drop the second since landing is not over; the next half second
    // carries the clock past it.
    Wait(0.75f);
    EXPECT_FALSE(Congratulation::IsShown());
    Wait(0.5f);
    EXPECT_TRUE(Congratulation::IsShown());
}

TEST_F(SorterGame, APlaceWithOnePatternPlaysItAgainAfterItLeft) {
    Open(1, 3);
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        WaitForRows();
        auto* pattern = controller->CurrentPattern();
        ASSERT_NE(pattern, nullptr);
        // The list asks for 2, 3, 4 and 4 pairs, but three were built, so the sizes are 2, 3, 3
        // and 3.
        EXPECT_EQ(pattern->TaskItems().size(), std::min<size_t>(3, static_cast<size_t>(p + 2))) << "fewer pairs than asked";
        // Looks at the whole chain of parents, since the same root is used again and an item's own
        // flag would not show that the root had stayed hidden.
        for (auto& i : pattern->TaskItems()) EXPECT_TRUE(i->gameObject()->activeInHierarchy());
        SortAll();
    }
    Wait(1.5f);
    EXPECT_TRUE(Congratulation::IsShown());
}

}  // namespace
