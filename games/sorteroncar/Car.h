#pragma once
// The tractor and its three baskets. Each basket wants one kind of fruit and shows it with a task
// picture and a row of stars, one lit for every fruit of that kind that arrived.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/sorteroncar/FruitTapItem.h"

namespace Engine {
class Animator;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace SorterOnCar {

using FruitType = FruitTapItem::FruitType;

// What the game wants of one fruit kind.
struct NeedItem {
    FruitTapItem::FruitType FruitType = FruitTapItem::FruitType::Apple;
    int Count = 0;    // fruits still wanted, from the game's count down to 0
    int Spawned = 0;  // fruits of this kind on trees or picked
};

class StarProgress : public Engine::Component {
public:
    Engine::Ref<Engine::SpriteRenderer> m_StarImage;
    Engine::Ref<Engine::ParticleSystem> m_StarParticle;

    // Lit: opaque white and a sparkle; unlit: grey.
    void Activate(bool on);
    [[nodiscard]] bool IsLit() const { return m_Lit; }

private:
    bool m_Lit = false;
};

class TaskItem : public Engine::Component {
public:
    std::vector<Engine::Ref<StarProgress>> m_Progress;  // one a wanted fruit
    FruitTapItem::FruitType FruitType = FruitTapItem::FruitType::Apple;

    void SetVisible(bool visible);
    // Lights star number `progress` (1 the first).
    TaskItem* SetProgress(int progress);
};

class Basket : public Engine::Component {
public:
    std::vector<Engine::Ref<TaskItem>> m_Tasks;                       // one for every kind it can show
    std::vector<Engine::Ref<Engine::Transform>> m_PositionsForItems;  // at least the wanted count

    [[nodiscard]] FruitType Type() const { return m_CurrentType; }
    [[nodiscard]] int CountItem() const { return m_CountItem; }
    [[nodiscard]] bool HasType() const { return m_HasType; }
    void Init(const NeedItem& needItem);
    void SetCount(int count);
    // The next free slot; the last one again when the basket is full (none without slots).
    Engine::Transform* GetItemPosition();
    [[nodiscard]] TaskItem* CurrentTask() const;

private:
    FruitType m_CurrentType = FruitType::Apple;
    bool m_HasType = false;  // a basket no need item was given wants nothing
    int m_CountItem = 0;
};

class Car : public Engine::Component {
public:
    std::vector<Engine::Ref<Basket>> m_Buskets;
    Engine::Ref<Engine::Animator> m_Animator;
    float m_SpeedWheels = 1;

    static constexpr const char* SPEED = "Speed";

    // Shuffles the baskets, then basket i wants need item i.
    void Init(const std::vector<NeedItem>& needItems);
    // The first basket wanting `type`, or null.
    [[nodiscard]] Basket* GetBasket(FruitType type) const;
    // `count` fruits of `type` have arrived.
    void ChangeItemCount(FruitType type, int count);
};

}  // namespace SorterOnCar
