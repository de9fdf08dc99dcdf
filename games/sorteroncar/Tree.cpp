/*
 * Keeps an endless row of trees going by moving the front tree to the back after each scrolled
 * spacing. The row's own transform moves steadily left while the trees get ever larger local
 * positions inside it. Each moved tree is announced through Replaced, whose listener refills it. A
 * tree lists its unpicked fruits and strikes one off as soon as it is picked.
 */
#include "games/sorteroncar/Tree.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/utils/Utils.h"
#include "games/sorteroncar/FruitTapItem.h"
#include "shell/extensions/Extensions.h"

namespace SorterOnCar {

namespace {
using FruitListener = Engine::Delegate<FruitTapItem*>;
}

void Tree::ResetTree() {
    for (auto& ref : m_ItemPositions) {
        auto* place = ref.Get();
        if (!place) continue;
        // The children are gathered first, as unparenting while walking the child list would shift
        // the indexes and skip some.
        std::vector<Engine::Transform*> children;
        for (int i = 0; i < place->childCount(); ++i) children.push_back(place->GetChild(i));
        for (auto* child : children) child->gameObject()->SetActive(false);
        for (auto* child : children) child->SetParent(nullptr);
    }
    m_CurrentItems.clear();
}

// The list is taken by value, so shuffling leaves the caller's order alone. With fewer fruits than
// places, the last places stay empty.
void Tree::SetItems(std::vector<FruitTapItem*> items) {
    Zelq::Utils::ShuffleThis(items);
    m_CurrentItems.clear();
    for (auto* item : items) m_CurrentItems.emplace_back(item);
    for (size_t i = 0; i < m_ItemPositions.size() && i < items.size(); ++i)
        if (auto* place = m_ItemPositions[i].Get(); place && items[i]) items[i]->SetParent(place);
}

int Tree::ChildCount() const {
    int n = 0;
    for (auto& ref : m_ItemPositions)
        if (auto* place = ref.Get()) n += place->childCount();
    return n;
}

std::vector<FruitTapItem*> Tree::ReturnItems() const {
    std::vector<FruitTapItem*> out;
    for (auto& ref : m_CurrentItems)
        if (auto* item = ref.Get()) out.push_back(item);
    return out;
}

void Tree::OnEnable() { FruitTapItem::OnCollect().AddListener(FruitListener::Bind(this, &Tree::OnCollect)); }

void Tree::OnDisable() { FruitTapItem::OnCollect().RemoveListener(FruitListener::Bind(this, &Tree::OnCollect)); }

// The event is shared, so every listening tree hears of each pick; one that does not hold the
// fruit removes nothing.
void Tree::OnCollect(FruitTapItem* item) {
    std::erase_if(m_CurrentItems, [item](auto& ref) { return ref.Get() == item; });
}

void TreeMovement::Awake() {
    for (auto& tree : _treeTransforms) _queue.push_back(tree);
    if (!_treeTransforms.empty())
        if (auto* last = _treeTransforms.back().Get()) _lastTransformPosition = last->transform()->localPosition();
    // Incremental loops continue from where the last one ended: a row starting at x 0 reaches -6
    // after 3 s, -12 after 6 s and so on.
    m_Scroll = Engine::Tween::MoveX(transform(),
                                    {.to = -_offset, .duration = _offsetDuration, .ease = Engine::Ease::Linear, .local = true})
                   .SetLoops(-1, Engine::LoopType::Incremental)
                   .OnStepComplete([this] { OnLoop(); });
}

// The scroll never ends by itself and its callback uses this object, so it has to be stopped here.
void TreeMovement::OnDestroy() { TweenUtils::KillIfValid(m_Scroll); }

void TreeMovement::OnLoop() {
    if (_queue.empty()) return;
    Engine::Ref<Tree> front = _queue.front();
    _queue.pop_front();
    // With the last tree at local x 12 the front one goes to 18. The row has meanwhile moved 6 to
    // the left, so on screen that is where the last tree stood before.
    _lastTransformPosition.x += _offset;
    _lastTransformPosition.z = 0;
    if (auto* tree = front.Get()) tree->transform()->SetLocalPosition(_lastTransformPosition);
    _queue.push_back(front);
    // Raised only after the move, so the new fruits appear at the back of the row. A tree that no
    // longer exists still takes its turn and its spacing.
    if (auto* tree = front.Get()) Replaced.Invoke(tree);
}

}  // namespace SorterOnCar
