#pragma once
// A fruit on a tree. Picked, a wanted one flies into its basket's next slot along a curve over
// 1 s and stays there; any other drops out of the view and goes back to its pool.
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "games/sorteroncar/TapItem.h"

namespace SorterOnCar {

class FruitTapItem : public TapItem {
public:
    enum class FruitType {
        Acorn = 0,
        Chestnut = 1,
        Cone = 2,
        Lemon = 3,
        Mandarin = 4,
        Orange = 5,
        Pear = 6,
        Pomegranat = 7,
        Apple = 8
    };
    static constexpr int TYPE_COUNT = 9;
    static constexpr float FLIGHT_TIME = 1.0f;  // seconds to the basket, or down out of view
    static constexpr float ARC_HEIGHT = 1.25f;  // units the flight rises above the slot
    static constexpr float DROP_Y = -10;        // world y the dropped fruit falls to

    FruitType Type = FruitType::Apple;

    static Engine::Event<FruitTapItem*>& OnCollect();       // picked
    static Engine::Event<FruitTapItem*>& OnMoveComplete();  // arrived in a basket

    // Flies to `target` (a basket slot), or drops when there is none.
    void MoveToTarget(Engine::Transform* target);
    [[nodiscard]] bool IsMoving() const { return m_MoveTween.IsActive(); }

    void OnDisable() override;

protected:
    void OnTap(int number) override;

private:
    Engine::Ref<Engine::Transform> m_Target;
    Engine::Tween m_MoveTween;
};

}  // namespace SorterOnCar
