#pragma once
// The row of fruit trees that scrolls past the tractor. Each tree holds its fruits at fixed
// places; when a tree leaves the view at the left it is moved behind the last one and filled anew.
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Transform;
}

namespace SorterOnCar {

class FruitTapItem;

class Tree : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Transform>> m_ItemPositions;  // where fruits hang

    [[nodiscard]] const std::vector<Engine::Ref<Engine::Transform>>& ItemPositions() const { return m_ItemPositions; }
    // Every fruit still hanging is put away (inactive, without a parent).
    void ResetTree();
    // Hangs the fruits, shuffled, one on each place.
    void SetItems(std::vector<FruitTapItem*> items);
    // Objects hanging on the places.
    [[nodiscard]] int ChildCount() const;
    // The fruits not picked yet.
    [[nodiscard]] std::vector<FruitTapItem*> ReturnItems() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCollect(FruitTapItem* item);
    std::vector<Engine::Ref<FruitTapItem>> m_CurrentItems;
};

class TreeMovement : public Engine::Component {
public:
    std::vector<Engine::Ref<Tree>> _treeTransforms;  // left to right
    float _offset = 6;                               // world units between trees
    float _offsetDuration = 3;                       // seconds to scroll one spacing

    Engine::Event<Tree*> Replaced;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnLoop();
    std::deque<Engine::Ref<Tree>> _queue;
    Engine::Vector3 _lastTransformPosition{};
    Engine::Tween m_Scroll;
};

}  // namespace SorterOnCar
