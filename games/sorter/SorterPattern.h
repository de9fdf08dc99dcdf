#pragma once
// A row of targets above a row of items; target i and item i make pair i. A pattern shows some of
// its pairs, targets and items shuffled apart, spaced m_OffsetX along their rows, and raises the
// class-wide OnComplete when every shown item is in place.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "games/sorter/Location.h"

namespace Sorter {

class SorterItem;
class SorterTarget;

class SorterPattern : public Engine::Component {
public:
    Engine::Ref<Location> m_Location;
    std::vector<Engine::Ref<SorterTarget>> m_SorterTargets;
    std::vector<Engine::Ref<SorterItem>> m_SorterItems;
    float m_OffsetX = 4;  // world units between neighbours of a row
    Engine::Ref<Engine::Transform> m_ItemsRoot;
    Engine::Ref<Engine::Transform> m_TargetRoot;

    [[nodiscard]] Location* GetLocation() const { return m_Location.Get(); }
    [[nodiscard]] const std::vector<Engine::Ref<SorterTarget>>& TaskTargets() const { return m_TaskSorterTargets; }
    [[nodiscard]] const std::vector<Engine::Ref<SorterItem>>& TaskItems() const { return m_TaskSorterItems; }

    // The local x of place i in a row of n, spacing `offset`: -0.5 offset n + 2 + offset i. The
    // "+2" centres the row for a spacing of 4 only; the scenes use 4.
    [[nodiscard]] static float RowX(int n, int i, float offset);

    // Reloads every pair and lays out `number` of them (fewer when the pattern has fewer).
    void GeneratePattern(int number);
    // Both rows to the spawn point now; the returned sequence then brings them to the origin.
    Engine::Sequence Activate(Engine::Vector3 spawnPoint);
    // The returned sequence takes both rows to the away point.
    Engine::Sequence Deactivate(Engine::Vector3 awayPoint);

    static Engine::Event<>& OnComplete();

    void OnEnable() override;
    void OnDisable() override;

private:
    void ItemSorted();

    std::vector<Engine::Ref<SorterTarget>> m_TaskSorterTargets;
    std::vector<Engine::Ref<SorterItem>> m_TaskSorterItems;
};

}  // namespace Sorter
