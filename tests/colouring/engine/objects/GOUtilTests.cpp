/*
 * Checks the helpers that create scene objects with a component, put an object back at its
 * parent's origin, and fetch a component or add it when absent. The creating helper comes in two
 * forms, one taking a depth and a uniform scale, the other full vectors, and both accept a parent.
 * Null objects are passed on purpose to pin down what the helpers do with them.
 */
#include <gtest/gtest.h>

#include "colouring/engine/objects/GOUtil.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {
using namespace Chromix::Utils;

class GOUtilTest : public ZelqTest::EngineTest {};

TEST_F(GOUtilTest, MadeObjectsJoinTheirParentsLayerAtTheGivenPlace) {
    auto* parent = Engine::GameObject::Create("Parent");
    // Layer 9 differs from the 0 that the parentless object below ends up with, so a match on the
    // child shows that the layer came from the parent.
    parent->SetLayer(9);
    auto* near = GOUtil::CreateComponentObject<Engine::SpriteRenderer>("Swatch", parent, -25.0f, 2.0f);
    ASSERT_NE(near, nullptr);
    EXPECT_EQ(near->gameObject()->name(), "Swatch");
    EXPECT_EQ(near->gameObject()->parentObject(), parent);
    EXPECT_EQ(near->gameObject()->layer(), 9);
    // The single number is a depth: it goes into z alone, with x and y at 0. The single scale
    // fills all three axes.
    EXPECT_EQ(near->transform()->localPosition(), (Engine::Vector3{0, 0, -25}));
    EXPECT_EQ(near->transform()->localScale(), (Engine::Vector3{2, 2, 2}));

    auto* placed = GOUtil::CreateComponentObject<Engine::SpriteRenderer>("Placed", parent, Engine::Vector3{1, 2, 3},
                                                                         Engine::Vector3{4, 5, 6});
    EXPECT_EQ(placed->transform()->localPosition(), (Engine::Vector3{1, 2, 3}));
    EXPECT_EQ(placed->transform()->localScale(), (Engine::Vector3{4, 5, 6}));

    auto* loose = GOUtil::CreateComponentObject<Engine::SpriteRenderer>("Loose", nullptr, 0.0f, 1.0f);
    EXPECT_EQ(loose->gameObject()->parentObject(), nullptr) << "no parent: a root object";
    EXPECT_EQ(loose->gameObject()->layer(), 0);
}

TEST_F(GOUtilTest, ResetPutsAnObjectBackAtItsParentsOrigin) {
    auto* go = Engine::GameObject::Create("Moved");
    // Position, scale and rotation are all moved off their defaults, since the reset covers all
    // three although its name speaks of position only.
    go->transform()->SetLocalPosition({5, 6, 7});
    go->transform()->SetLocalScale({2, 2, 2});
    go->transform()->SetLocalEulerAngles({0, 0, 45});
    GOUtil::ResetLocalPosition(go);
    EXPECT_EQ(go->transform()->localPosition(), (Engine::Vector3{0, 0, 0}));
    EXPECT_EQ(go->transform()->localScale(), (Engine::Vector3{1, 1, 1}));
    EXPECT_EQ(go->transform()->localEulerAngles(), (Engine::Vector3{0, 0, 0}));
    // The cast gives the null pointer a type, so the call resolves to the GameObject form.
    GOUtil::ResetLocalPosition(static_cast<Engine::GameObject*>(nullptr));  // nothing to reset, no crash
}

TEST_F(GOUtilTest, GetOrAddGivesTheComponentThereOrOneNew) {
    auto* go = Engine::GameObject::Create("Holder");
    auto* made = GOUtil::CreateComponentIfNoExists<Engine::SpriteRenderer>(go);
    ASSERT_NE(made, nullptr);
    // Either helper finds what the other one added: the pointer is the same, and the object still
    // holds one renderer.
    EXPECT_EQ(GOUtil::AddComponentIfNoExists<Engine::SpriteRenderer>(go), made);
    EXPECT_EQ(go->GetComponents<Engine::SpriteRenderer>().size(), 1u);
    EXPECT_EQ(GOUtil::CreateComponentIfNoExists<Engine::SpriteRenderer>(nullptr), nullptr);
}

}  // namespace
