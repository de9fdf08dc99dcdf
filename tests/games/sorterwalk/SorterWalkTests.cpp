// Walk-and-sort on a stepped clock: the walker's arrival, the shape shown at an item, and the
// buttons: wrong shapes and presses between items do nothing, a right one sends the walker on once.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics2d/Collider2D.h"
#include "games/GamesTest.h"
#include "games/sorterwalk/Character.h"
#include "games/sorterwalk/SorterWalk.h"

namespace {
using SorterWalk::Figures;

class WalkAndSort : public GamesTest::Fixture {};

// The target is picked so that the last step falls just short of it: four frames of 0.25 reach
// 1.0, which is 0.005 from 1.005 and so within the 0.01 that counts as arrived. After three frames
// the walker is at 0.75 and must still be moving.
TEST_F(WalkAndSort, TheWalkerStopsAtItsTargetWithoutOvershootingAndSaysSoOnce) {
    auto* walker = Engine::GameObject::Create("Walker")->AddComponent<Character>();
    int arrived = 0;
    walker->OnMoveComplete.AddListener([&] { ++arrived; });
    walker->MoveTo({1.005f, 0, 0}, 2);  // 2 units a second: 0.25 a frame of 1/8 s
    for (int i = 0; i < 3; ++i) {
        Step();
        EXPECT_LE(walker->transform()->position().x, 1.005f);
    }
    EXPECT_TRUE(walker->IsMoving());
    Step();
    EXPECT_FALSE(walker->IsMoving());
    EXPECT_NEAR(walker->transform()->position().x, 1.005f, 0.01f) << "within 0.01 is there";
    // Four more frames at rest would raise the count again if arrival were reported on every
    // frame.
    Step(4);
    EXPECT_EQ(arrived, 1);
}

class WalkAndSortItems : public WalkAndSort {
protected:
    // The scene builder fills in the three pointers, so the listener on the controller has to wait
    // until OpenScene has run it.
    void SetUp() override {
        WalkAndSort::SetUp();
        OpenScene("SorterWalk", [this] {
            auto* go = Engine::GameObject::Create("Walker");
            go->AddComponent<Engine::BoxCollider2D>();
            walker = go->AddComponent<Character>();
            auto* c = Engine::GameObject::Create("Controller");
            controller = c->AddComponent<SorterWalk::SorterController>();
            auto* i = Engine::GameObject::Create("Item");
            i->transform()->SetPosition({5, 0, 0});
            auto* trigger = i->AddComponent<Engine::CircleCollider2D>();
            trigger->isTrigger = true;
            item = i->AddComponent<SorterWalk::SorterItem>();
            // One shape of each kind, all switched off, so a shape found active later was turned
            // on by the code under test.
            for (Figures f : {Figures::Circle, Figures::Rectangle, Figures::Triangle}) {
                auto* shape = Engine::GameObject::Create("Shape", i->transform());
                shape->SetActive(false);
                item->m_Figures.push_back({shape, f});
            }
        });
        Step();
        controller->OnCorrectItemPress.AddListener([this] { ++sent; });
    }
    // Counts by each shape's own active flag, so 0 means nothing is shown and 2 or more would mean
    // an old shape was left on.
    int Shown() const {
        int n = 0;
        for (auto& f : item->m_Figures) n += f.m_Object->activeSelf() ? 1 : 0;
        return n;
    }
    Character* walker = nullptr;
    SorterWalk::SorterController* controller = nullptr;
    SorterWalk::SorterItem* item = nullptr;
    int sent = 0;
};

TEST_F(WalkAndSortItems, AReachedItemShowsAShapeAndOnlyThatButtonSendsTheWalkerOn) {
    controller->FigureButtonPress(Figures::Circle);
    EXPECT_EQ(sent, 0) << "between items every button is wrong";
    walker->MoveTo({5, 0, 0}, 4);
    // At 4 units a second a frame covers 0.5, so the 5 units take ten frames and two are left
    // over.
    Step(12);
    ASSERT_NE(controller->SearchTarget(), Figures::None);
    EXPECT_EQ(controller->SearchTarget(), item->Figure);
    EXPECT_EQ(Shown(), 1);
    EXPECT_TRUE(Logs().Contains("OnCharacterEnter"));
    const Figures right = item->Figure;
    // Adding 1 modulo 3 changes each of the values 0, 1 and 2 (2 becomes 0), so this press is
    // wrong whichever shape was chosen.
    controller->FigureButtonPress(static_cast<Figures>((static_cast<int>(right) + 1) % 3));
    EXPECT_EQ(sent, 0);
    controller->FigureButtonPress(right);
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(Shown(), 0);
    controller->FigureButtonPress(right);
    EXPECT_EQ(sent, 1) << "a second press does nothing";
}

TEST_F(WalkAndSortItems, LeavingTheItemGoesBackToWaiting) {
    // 40 units a second is 5 a frame: one frame reaches the item, and later two cover the 7 units
    // on to x = 12, well past it.
    walker->MoveTo({5, 0, 0}, 40);
    Step(2);
    ASSERT_NE(controller->SearchTarget(), Figures::None);
    walker->MoveTo({12, 0, 0}, 40);
    Step(4);
    EXPECT_EQ(controller->SearchTarget(), Figures::None);
    EXPECT_TRUE(Logs().Contains("OnCharacterExit"));
    controller->FigureButtonPress(item->Figure);
    EXPECT_EQ(sent, 0);
}

}  // namespace
