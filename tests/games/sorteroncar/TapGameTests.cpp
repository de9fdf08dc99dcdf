// The fruit-picking tractor on a stepped clock: taps knock leaves off from the highest down and
// pick on the last, wanted fruit flies to its basket and lights a star while other fruit drops, the
// wanted count on trees never passes five as trees are recycled (and comes back for fruit left
// on a recycled tree), a tree's wanted share, a fruit in the air when its tree is recycled still
// arrives and counts, and fifteen fruits end the game with the overlay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "games/GamesTest.h"
#include "games/sorteroncar/Car.h"
#include "games/sorteroncar/FruitTapItem.h"
#include "games/sorteroncar/TapGame.h"
#include "games/sorteroncar/Tree.h"
#include "shell/congratulation/Congratulation.h"

namespace {
using SorterOnCar::Basket;
using SorterOnCar::Car;
using SorterOnCar::FruitTapItem;
using SorterOnCar::FruitType;
using SorterOnCar::TapGame;
using SorterOnCar::Tree;
using SorterOnCar::TreeMovement;

// Builds a complete small orchard in code and plays it with real pointer presses. SetUp registers
// one fruit template for each kind, Open wires row, car, trees and game while the row and the game
// are switched off, and the tests then pick fruit through TapFruit and TapUntilPicked. The game
// object's NeedItems is the shared record: Wanted, Hanging and OutThere read it to tell wanted
// fruit from the rest and to check the counts against what hangs on the trees. Open must come
// first in each test, as the pointers the helpers use are null or empty before it.
std::string FruitPath(int type) { return "Tests/Fruit " + std::to_string(type); }

// A fruit with two leaves, as the scene's templates are.
Engine::GameObject* BuildFruit(int type, Engine::Transform* parent) {
    auto* go = Engine::GameObject::Create("Fruit " + std::to_string(type), parent);
    auto* fruit = go->AddComponent<FruitTapItem>();
    fruit->Type = static_cast<FruitType>(type);
    // The circle the pointer has to hit. The places on a tree are more than 0.8 units apart, so
    // two fruits hanging there do not cover each other.
    go->AddComponent<Engine::CircleCollider2D>()->radius = 0.4f;
    // Two leaves allow up to three taps, as each leaf takes one and the picking takes the last.
    for (int i = 0; i < 2; ++i) {
        auto* leaf = Engine::GameObject::Create("Leaf " + std::to_string(i), go->transform());
        leaf->AddComponent<Engine::SpriteRenderer>();
        fruit->m_Leafs.emplace_back(leaf->AddComponent<FruitLeaf>());
    }
    return go;
}

class Tractor : public GamesTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The kind is copied into each template's builder; a reference would leave them all tied
        // to a loop variable that is gone when they run.
        for (int t = 0; t < FruitTapItem::TYPE_COUNT; ++t)
            Engine::Resources::RegisterTemplate(FruitPath(t), [t](Engine::Transform* parent) { return BuildFruit(t, parent); });
        for (const char* sound : {"Click", "bell", "fruit drop", "Garden", "Tractor"}) Clip(sound, 0.25f);
    }
    // Three trees 4 apart under a row scrolling one spacing every `spacingTime` seconds, the car
    // with three baskets of five slots and a task of five stars for every kind.
    void Open(float spacingTime = 1000) {
        // Seeded before the scene opens, so the wanted kinds and the fruits on the trees are the
        // same in each run.
        Engine::Random::InitState(7);
        OpenScene("SorterOnCar", [this, spacingTime] {
            auto* rowObject = Engine::GameObject::Create("Trees");
            rowObject->SetActive(false);
            row = rowObject->AddComponent<TreeMovement>();
            row->_offset = 4;
            // At the default of 1000 s the row moves 4 / 1000 = 0.004 units a second and
            // practically stands still; tests that need recycling pass a short time.
            row->_offsetDuration = spacingTime;
            auto* carObject = Engine::GameObject::Create("Car");
            carObject->transform()->SetPosition({0, -3, 0});
            car = carObject->AddComponent<Car>();
            for (int b = 0; b < 3; ++b) {
                auto* basketObject = Engine::GameObject::Create("Basket " + std::to_string(b), carObject->transform());
                // The baskets stand at x = -3, 0 and 3 below their car, and their five slots run
                // from -0.6 to 0.6 in steps of 0.3.
                basketObject->transform()->SetLocalPosition({static_cast<float>(b - 1) * 3, 0, 0});
                auto* basket = basketObject->AddComponent<Basket>();
                for (int s = 0; s < 5; ++s) {
                    auto* slot = Engine::GameObject::Create("Slot", basketObject->transform());
                    slot->transform()->SetLocalPosition({static_cast<float>(s) * 0.3f - 0.6f, 0, 0});
                    basket->m_PositionsForItems.emplace_back(slot->transform());
                }
                // Which kind a basket will collect is settled in play, so each basket gets a
                // hidden task for every kind and the game can show the fitting one.
                for (int t = 0; t < FruitTapItem::TYPE_COUNT; ++t) {
                    auto* taskObject = Engine::GameObject::Create("Task", basketObject->transform());
                    taskObject->SetActive(false);
                    auto* task = taskObject->AddComponent<SorterOnCar::TaskItem>();
                    task->FruitType = static_cast<FruitType>(t);
                    // There are as many stars as slots, so each fruit that arrives has a place and
                    // a star of its own.
                    for (int s = 0; s < 5; ++s) {
                        auto* star = Engine::GameObject::Create("Star", taskObject->transform())
                                         ->AddComponent<SorterOnCar::StarProgress>();
                        star->m_StarImage = star->gameObject()->AddComponent<Engine::SpriteRenderer>();
                        task->m_Progress.emplace_back(star);
                    }
                    basket->m_Tasks.emplace_back(task);
                }
                car->m_Buskets.emplace_back(basket);
            }
            auto* gameObject = Engine::GameObject::Create("Game");
            gameObject->SetActive(false);
            game = gameObject->AddComponent<TapGame>();
            game->m_Car = car;
            game->m_TreeMovement = row;
            for (int i = 0; i < 3; ++i) {
                auto* treeObject = Engine::GameObject::Create("Tree " + std::to_string(i), rowObject->transform());
                // The trees stand at x = -4, 0 and 4, one row offset apart. The spacing has to
                // agree with _offset above.
                treeObject->transform()->SetLocalPosition({static_cast<float>(i) * 4 - 4, 1, 0});
                auto* tree = treeObject->AddComponent<Tree>();
                for (int k = 0; k < 3; ++k) {
                    auto* place = Engine::GameObject::Create("Place", treeObject->transform());
                    place->transform()->SetLocalPosition({static_cast<float>(k) - 1, static_cast<float>(k % 2), 0});
                    tree->m_ItemPositions.emplace_back(place->transform());
                }
                // The row and the game get the same trees, the one to move them and the other to
                // fill them, so a tree announced by the row is one the game knows. The test keeps
                // its own list for reading.
                row->_treeTransforms.emplace_back(tree);
                game->m_TreeForSpawn.emplace_back(tree);
                trees.push_back(tree);
            }
            for (int t = 0; t < FruitTapItem::TYPE_COUNT; ++t) {
                auto* prefab = Engine::Resources::Instantiate(FruitPath(t));
                // These copies serve as patterns for new fruit and should not be seen or tapped
                // themselves, so they are switched off.
                prefab->SetActive(false);
                game->m_Prefabs.emplace_back(prefab->GetComponent<FruitTapItem>());
            }
            // Both objects were held back until their lists were full. The row goes first, so it
            // is already active when the game starts.
            rowObject->SetActive(true);
            gameObject->SetActive(true);
        });
        Step(5);  // the fruits pop in
    }
    // A press and a release on the fruit in the next frame.
    void TapFruit(FruitTapItem* fruit) {
        // The point is taken once and used for both events, so the release falls where the press
        // did although the row may scroll in between.
        const Engine::Vector2 at = Screen(fruit->transform()->position());
        Engine::Input::QueuePointerDown(0, at);
        // Press and release get a frame each, as a tap by finger would.
        Step();
        Engine::Input::QueuePointerUp(0, at);
        Step();
    }
    [[nodiscard]] bool Wanted(const FruitTapItem* fruit) const {
        // Goes by kind and not by the single fruit: two fruits of one kind are both wanted or both
        // not.
        for (auto& need : game->NeedItems())
            if (need.FruitType == fruit->Type) return true;
        return false;
    }
    [[nodiscard]] std::vector<FruitTapItem*> Hanging(bool wanted) const {
        std::vector<FruitTapItem*> out;
        for (auto* tree : trees)
            for (auto* fruit : tree->ReturnItems())
                if (Wanted(fruit) == wanted && fruit->ClickAllowed()) out.push_back(fruit);
        // Nearest the middle of the view first.
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) {
            // Callers take the first entry, and the fruit nearest x = 0 is the least likely to be
            // outside the view or to leave it between taps.
            return std::abs(a->transform()->position().x) < std::abs(b->transform()->position().x);
        });
        return out;
    }
    void TapUntilPicked(FruitTapItem* fruit) {
        // Three taps are enough for two leaves and the picking. The limit also ends the loop when
        // a fruit moves away from under the pointer.
        for (int i = 0; i < 3 && fruit->ClickAllowed(); ++i) {
            TapFruit(fruit);
        }
    }
    // Per wanted kind, fruits on the trees plus fruits picked (flying or in a basket).
    [[nodiscard]] std::map<FruitType, int> OutThere(const std::map<FruitType, int>& picked) const {
        // Starts from a copy of the picked counts and adds the hanging fruit. A picked fruit must
        // have left its tree's list by then, or it would count twice.
        std::map<FruitType, int> out = picked;
        for (auto* tree : trees)
            for (auto* fruit : tree->ReturnItems())
                if (Wanted(fruit)) ++out[fruit->Type];
        return out;
    }

    TreeMovement* row = nullptr;
    Car* car = nullptr;
    TapGame* game = nullptr;
    // Open adds to this list and does not clear it, so a test opens the scene once.
    std::vector<Tree*> trees;
};

TEST_F(Tractor, ThreeWantedKindsOfFiveAndEveryTreeCarriesThreeFruits) {
    Open();
    ASSERT_EQ(game->NeedItems().size(), 3u);
    for (auto& need : game->NeedItems()) {
        EXPECT_EQ(need.Count, 5);
        ASSERT_NE(car->GetBasket(need.FruitType), nullptr) << "a basket for each wanted kind";
        EXPECT_TRUE(car->GetBasket(need.FruitType)->CurrentTask()->gameObject()->activeSelf());
    }
    // Together with the three wanted kinds this covers all nine, so each kind is on one side or
    // the other.
    EXPECT_EQ(game->DontNeedTypes().size(), 6u);
    for (auto* tree : trees) {
        EXPECT_EQ(tree->ChildCount(), 3);
        int wanted = 0;
        for (auto* fruit : tree->ReturnItems()) wanted += Wanted(fruit) ? 1 : 0;
        // With three fruits a tree and at most two wanted, each tree also carries at least one
        // unwanted fruit.
        EXPECT_TRUE(wanted == 1 || wanted == 2) << "with three kinds open a tree has one or two wanted";
    }
}

TEST_F(Tractor, TapsKnockTheLeavesOffFromTheHighestAndTheLastTapPicks) {
    Open();
    int picked = 0;
    // The event belongs to the class and reports every fruit picked, so the checks below compare
    // with the count before each round.
    auto counting = FruitTapItem::OnCollect().Subscribe([&](FruitTapItem*) { ++picked; });
    for (int taps : {1, 2, 3}) {
        SCOPED_TRACE(taps);
        // Unwanted fruit leaves the needs untouched. A picked one no longer allows clicks, so each
        // round gets another fruit.
        FruitTapItem* fruit = Hanging(false).front();
        // Clears the tap count dealt with the fruit before the round's own number is set.
        fruit->ResetTapCounter();
        fruit->SetTapCount(taps);
        EXPECT_EQ(fruit->VisibleLeaves(), taps - 1) << "one leaf fewer than taps";
        const int before = picked;
        // For three taps this goes through leaf 1 and then leaf 0; for one tap there is no leaf
        // and the loop is skipped.
        for (int leaf = taps - 2; leaf >= 0; --leaf) {
            TapFruit(fruit);
            EXPECT_FALSE(fruit->m_Leafs[static_cast<size_t>(leaf)]->gameObject()->activeSelf()) << "leaf " << leaf << " off";
            EXPECT_EQ(fruit->VisibleLeaves(), leaf) << "the lower leaves stay";
            EXPECT_EQ(picked, before);
        }
        TapFruit(fruit);
        EXPECT_EQ(picked, before + 1) << "the last tap picks";
        EXPECT_FALSE(fruit->ClickAllowed());
        // Called directly, past the pointer, so it is the fruit itself that must refuse and not a
        // collider that was switched off.
        fruit->Tap();
        EXPECT_EQ(picked, before + 1) << "a picked fruit ignores taps";
        // Unwanted: it drops out of view and goes back to its pool.
        Step(9);
        EXPECT_FALSE(fruit->gameObject()->activeSelf());
        // Shows that the fruit fell the whole way before it was put away.
        EXPECT_NEAR(fruit->transform()->position().y, FruitTapItem::DROP_Y, 1e-3f);
    }
}

TEST_F(Tractor, SpawnedNeverPassesFiveThroughRecyclingAndLeftFruitComesBack) {
    // At one spacing in 2 s the row moves 2 units a second, so trees leave the view and come back
    // many times in this test.
    Open(2.0f);
    std::map<FruitType, int> picked;
    auto counting = FruitTapItem::OnCollect().Subscribe([&](FruitTapItem* fruit) {
        if (Wanted(fruit)) ++picked[fruit->Type];
    });
    int replaced = 0;
    auto checking = row->Replaced.Subscribe([&](Tree* tree) {
        ++replaced;
        int wanted = 0;
        for (auto* fruit : tree->ReturnItems()) wanted += Wanted(fruit) ? 1 : 0;
        EXPECT_EQ(static_cast<int>(tree->ReturnItems().size()), 3);
        // There is no lower limit here, unlike at the start: once all five of each kind are out, a
        // refilled tree may have no wanted fruit.
        EXPECT_LE(wanted, 2);
    });
    for (int round = 0; round < 200; ++round) {
        // Pick one wanted fruit now and then; leave the rest to scroll away.
        if (round % 4 == 0)
            if (auto hanging = Hanging(true); !hanging.empty()) TapUntilPicked(hanging.front());
        Step(2);
        // Taken after the steps, when any recycling in them is done, so both sides of the
        // comparison describe the same moment.
        const auto out = OutThere(picked);
        for (auto& need : game->NeedItems()) {
            EXPECT_LE(need.Spawned, 5) << "round " << round;
            auto it = out.find(need.FruitType);
            // With two picked and one hanging the count must be 3; if that tree is recycled
            // unpicked it must fall back to 2. A kind missing from the map has none out and counts
            // as 0.
            EXPECT_EQ(need.Spawned, it == out.end() ? 0 : it->second) << "round " << round;
        }
    }
    // Makes sure the rule was really tried: in a row that stood still the checks above would pass
    // without a single recycled tree.
    EXPECT_GT(replaced, 20);
}

TEST_F(Tractor, AFruitInTheAirWhenItsTreeIsRecycledStillArrivesAndCounts) {
    Open();
    FruitTapItem* fruit = Hanging(true).front();
    // The tree has to be found before the picking, as a picked fruit may no longer be in its
    // tree's list.
    Tree* home = nullptr;
    for (auto* tree : trees)
        for (auto* f : tree->ReturnItems())
            if (f == fruit) home = tree;
    ASSERT_NE(home, nullptr);
    TapUntilPicked(fruit);
    ASSERT_TRUE(fruit->IsMoving());
    // Raises the row's own event, so the listeners act as on a real recycling, at a moment the
    // test chooses. With the row almost still, no real one gets in the way.
    row->Replaced.Invoke(home);  // the tree leaves the view while the fruit flies
    ASSERT_TRUE(StepUntil([&] { return !fruit->IsMoving(); }, 20, ShellTest::FRAME));
    EXPECT_TRUE(fruit->gameObject()->activeInHierarchy()) << "the fruit sits in its basket";
    Basket* basket = car->GetBasket(fruit->Type);
    // The fruit hangs under a slot and the slot under the basket, so its grandparent shows that it
    // reached the right one.
    EXPECT_EQ(fruit->transform()->parent()->parent(), basket->transform());
    for (auto& need : game->NeedItems())
        if (need.FruitType == fruit->Type) {
            // One arrival takes the need from five to four and lights just the first star.
            EXPECT_EQ(need.Count, 4);
        }
    EXPECT_TRUE(basket->CurrentTask()->m_Progress[0]->IsLit());
    EXPECT_FALSE(basket->CurrentTask()->m_Progress[1]->IsLit());
}

TEST_F(Tractor, FifteenWantedFruitsFillTheBasketsAndShowTheOverlay) {
    Open(3.0f);
    // The limit ends the test when the game gets stuck. A round may find nothing to pick, and its
    // step then scrolls new fruit in.
    for (int guard = 0; guard < 400 && !game->IsOver(); ++guard) {
        if (auto hanging = Hanging(true); !hanging.empty()) TapUntilPicked(hanging.front());
        Step();
    }
    // The last fruits may still be flying when the loop ends, so they get up to 40 more frames to
    // arrive.
    ASSERT_TRUE(StepUntil([&] { return game->IsOver(); }, 40, ShellTest::FRAME));
    EXPECT_TRUE(Congratulation::IsShown());
    for (auto& need : game->NeedItems()) {
        Basket* basket = car->GetBasket(need.FruitType);
        // Five in each of the three baskets makes the fifteen, so no kind was overfilled at the
        // cost of another.
        EXPECT_EQ(basket->CountItem(), 5);
        for (auto& star : basket->CurrentTask()->m_Progress) EXPECT_TRUE(star->IsLit());
    }
}

}  // namespace
