/*
 * Shows on the car which fruits are wanted and how many are in. Car::Init deals the needs out to
 * the shuffled baskets; after that a basket is found by its fruit type and passes the new count to
 * its task of the same type, which lights a star. Init has to come first, as a basket without a
 * type is not found.
 */
#include "games/sorteroncar/Car.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/utils/Utils.h"

namespace SorterOnCar {

void StarProgress::Activate(bool on) {
    m_Lit = on;
    if (auto* image = m_StarImage.Get()) image->color = on ? Engine::Color{1, 1, 1, 1} : Engine::Color{0.5f, 0.5f, 0.5f, 1};
    if (auto* sparkle = m_StarParticle.Get(); sparkle && on) sparkle->Play();
}

void TaskItem::SetVisible(bool visible) { gameObject()->SetActive(visible); }

TaskItem* TaskItem::SetProgress(int progress) {
    // Progress counts from 1: a value of 3 lights the star at index 2 and leaves the earlier ones
    // as they are. Zero, or more than there are stars, changes nothing.
    const int at = progress - 1;
    if (at >= 0 && at < static_cast<int>(m_Progress.size()))
        if (auto* star = m_Progress[static_cast<size_t>(at)].Get()) star->Activate(true);
    return this;
}

TaskItem* Basket::CurrentTask() const {
    for (auto& ref : m_Tasks)
        if (auto* task = ref.Get(); task && task->FruitType == m_CurrentType) return task;
    return nullptr;
}

void Basket::Init(const NeedItem& needItem) {
    m_CurrentType = needItem.FruitType;
    m_HasType = true;
    m_CountItem = 0;
    if (auto* task = CurrentTask()) task->SetVisible(true);
}

void Basket::SetCount(int count) {
    if (auto* task = CurrentTask()) task->SetProgress(count);
}

Engine::Transform* Basket::GetItemPosition() {
    if (m_PositionsForItems.empty()) return nullptr;
    // Once the places run out the last one is reused: three places give 0, 1, 2, 2.
    const size_t at = std::min(static_cast<size_t>(m_CountItem), m_PositionsForItems.size() - 1);
    ++m_CountItem;
    return m_PositionsForItems[at].Get();
}

void Car::Init(const std::vector<NeedItem>& needItems) {
    Zelq::Utils::ShuffleThis(m_Buskets);
    // Stops at the shorter list: spare baskets get no type and spare needs get no basket.
    for (size_t i = 0; i < m_Buskets.size() && i < needItems.size(); ++i)
        if (auto* basket = m_Buskets[i].Get()) basket->Init(needItems[i]);
    if (auto* animator = m_Animator.Get()) animator->SetFloat(SPEED, m_SpeedWheels);
}

Basket* Car::GetBasket(FruitType type) const {
    for (auto& ref : m_Buskets)
        if (auto* basket = ref.Get(); basket && basket->HasType() && basket->Type() == type) return basket;
    return nullptr;
}

void Car::ChangeItemCount(FruitType type, int count) {
    if (auto* basket = GetBasket(type)) basket->SetCount(count);
}

}  // namespace SorterOnCar
