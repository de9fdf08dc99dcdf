/*
 * Lays out a row of pairs, moves it in and out and reports when it is solved. GeneratePattern
 * resets all pairs, then picks and places the ones to play. Activate and Deactivate build
 * sequences for the caller to chain, and Activate also moves the rows at once. While the pattern
 * is enabled each landing reaches ItemSorted, and the one that completes the row raises
 * OnComplete.
 */
#include "games/sorter/SorterPattern.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "framework/utils/Utils.h"
#include "games/sorter/SorterItem.h"
#include "games/sorter/SorterTarget.h"

namespace Sorter {

constexpr float TARGETS_AFTER = 0.75f;  // seconds before the target row jumps into place
constexpr float ITEMS_FLIGHT = 2.0f;    // seconds of the item row's flight to the origin
constexpr float AWAY_FLIGHT = 1.0f;     // seconds of both rows' flight away

Engine::Event<>& SorterPattern::OnComplete() {
    static Engine::ClassWide<Engine::Event<>> e([](auto& e) { e.RemoveAllListeners(); });
    return *e;
}

float SorterPattern::RowX(int n, int i, float offset) {
    // With a spacing of 4, three places start at -6 + 2 = -4 and give -4, 0, 4; two places give -2
    // and 2.
    const float a = -0.5f * offset * static_cast<float>(n) + 2;
    return a + offset * static_cast<float>(i);
}

void SorterPattern::GeneratePattern(int number) {
    // Reload hides items and targets alike, so the pairs not picked below stay hidden.
    for (auto& r : m_SorterItems)
        if (auto* item = r.Get()) item->Reload();
    for (auto& r : m_SorterTargets)
        if (auto* target = r.Get()) target->Reload();

    std::vector<std::pair<Engine::Ref<SorterTarget>, Engine::Ref<SorterItem>>> pairs;
    // Surplus entries of the longer list have no partner and are left out: five targets and four
    // items make at most four pairs.
    const size_t count = std::min(m_SorterTargets.size(), m_SorterItems.size());
    for (size_t i = 0; i < count; ++i)
        if (m_SorterTargets[i] && m_SorterItems[i]) pairs.emplace_back(m_SorterTargets[i], m_SorterItems[i]);
    // Whole pairs are shuffled and then cut to length, so the choice is random but each chosen
    // item still has its target in the row. A negative number gives none, a too large one gives
    // all.
    pairs = Zelq::Utils::Shuffle(pairs, true);
    pairs.resize(std::min(pairs.size(), static_cast<size_t>(std::max(0, number))));

    m_TaskSorterTargets.clear();
    m_TaskSorterItems.clear();
    for (auto& [target, item] : pairs) {
        m_TaskSorterTargets.push_back(target);
        m_TaskSorterItems.push_back(item);
    }
    // The rows are shuffled separately, so from here on place i of one row says nothing about
    // place i of the other.
    Zelq::Utils::ShuffleThis(m_TaskSorterTargets);
    Zelq::Utils::ShuffleThis(m_TaskSorterItems);

    const int n = static_cast<int>(pairs.size());
    for (int i = 0; i < n; ++i) {
        const float x = RowX(n, i, m_OffsetX);
        if (auto* target = m_TaskSorterTargets[static_cast<size_t>(i)].Get()) {
            auto* t = target->transform();
            // Only x and z are set; y keeps the height the object already has.
            t->SetLocalPosition({x, t->localPosition().y, 0});
            target->gameObject()->SetActive(true);
        }
        if (auto* item = m_TaskSorterItems[static_cast<size_t>(i)].Get()) {
            auto* t = item->transform();
            t->SetLocalPosition({x, t->localPosition().y, 0});
            item->gameObject()->SetActive(true);
            // Its home once the item row rests at the origin.
            item->SetDefaultPosition(t->localPosition());
        }
    }
}

Engine::Sequence SorterPattern::Activate(Engine::Vector3 spawnPoint) {
    auto* items = m_ItemsRoot.Get();
    auto* targets = m_TargetRoot.Get();
    if (items) items->SetPosition(spawnPoint);
    if (targets) targets->SetPosition(spawnPoint);
    auto s = Engine::Sequence::Create();
    s.SetTarget(gameObject());
    Engine::Ref<Engine::Transform> targetRoot = targets;
    // The target row jumps in whole after 0.75 seconds and the items then take 2, so the steps add
    // up to 2.75 seconds. The callback holds a Ref and looks it up when it runs, as the row may be
    // gone by then.
    s.AppendInterval(TARGETS_AFTER).AppendCallback([targetRoot] {
        if (auto* t = targetRoot.Get()) t->SetPosition({0, 0, 0});
    });
    if (items) s.Append(Engine::Tween::Move(items, {.to = {0, 0, 0}, .duration = ITEMS_FLIGHT, .ease = Engine::Ease::OutBack}));
    return s;
}

Engine::Sequence SorterPattern::Deactivate(Engine::Vector3 awayPoint) {
    auto s = Engine::Sequence::Create();
    s.SetTarget(gameObject());
    // An interval first gives the joins below a start to join.
    s.AppendInterval(0);
    if (auto* t = m_TargetRoot.Get()) s.Join(Engine::Tween::Move(t, {.to = awayPoint, .duration = AWAY_FLIGHT}));
    if (auto* t = m_ItemsRoot.Get()) s.Join(Engine::Tween::Move(t, {.to = awayPoint, .duration = AWAY_FLIGHT}));
    return s;
}

void SorterPattern::OnEnable() {
    // Listens to the whole item list, not just the shown ones, so GeneratePattern can change the
    // choice without subscribing again.
    for (auto& r : m_SorterItems)
        if (auto* item = r.Get()) item->OnSortComplete.AddListener(Engine::Action::Bind(this, &SorterPattern::ItemSorted));
}

void SorterPattern::OnDisable() {
    for (auto& r : m_SorterItems)
        if (auto* item = r.Get()) item->OnSortComplete.RemoveListener(Engine::Action::Bind(this, &SorterPattern::ItemSorted));
}

void SorterPattern::ItemSorted() {
    // With no items shown the loop below would find none unsorted and report a finished row.
    if (m_TaskSorterItems.empty()) return;
    for (auto& r : m_TaskSorterItems)
        if (auto* item = r.Get(); item && !item->IsSorted) return;
    // Cleared before the event goes out, so a further call finds unsorted items and returns: one
    // finished row raises OnComplete once.
    for (auto& r : m_TaskSorterItems)
        if (auto* item = r.Get()) item->IsSorted = false;
    OnComplete().Invoke();
}

}  // namespace Sorter
