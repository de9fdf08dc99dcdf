/*
 * Decides what a bubble shows on a flight and keeps the layers of a carried object together.
 * m_CurrentIndexSomethings names the object in use, and hiding, showing and sorting all go through
 * it. An object sorts its pictures once in Awake, and SetSortingOrder then takes the first as the
 * top.
 */
#include "music/bubbles/MusicBubbleWithSomething.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"

namespace MusicBubbleGame {

void SomethingInBubble::Awake() {
    // Orders 5, 9, 3 become 9, 5, 3. A missing picture counts as 0, and the stable sort leaves
    // equal ones in their listed order.
    std::stable_sort(m_Sprites.begin(), m_Sprites.end(), [](const auto& a, const auto& b) {
        const int oa = a.Get() ? a.Get()->sortingOrder : 0, ob = b.Get() ? b.Get()->sortingOrder : 0;
        return oa > ob;
    });
    gameObject()->SetActive(false);
}

void SomethingInBubble::SetSortingOrder(int order) {
    if (m_Sprites.empty() || !m_Sprites.front()) return;
    // Read before the loop, because the loop overwrites the front picture's order too. Moving 9,
    // 5, 3 to 20 gives 20, 16, 14.
    const int top = m_Sprites.front().Get()->sortingOrder;
    for (auto& ref : m_Sprites)
        if (auto* sprite = ref.Get()) sprite->sortingOrder = order + (sprite->sortingOrder - top);
}

// Null for an index out of range, which includes an empty list, so callers test the result instead
// of the index.
SomethingInBubble* MusicBubbleWithSomething::Current() const {
    if (m_CurrentIndexSomethings < 0 || m_CurrentIndexSomethings >= static_cast<int>(m_Somethings.size())) return nullptr;
    return m_Somethings[static_cast<size_t>(m_CurrentIndexSomethings)].Get();
}

MusicBubble& MusicBubbleWithSomething::SetOrderInLayer(int order) {
    if (auto* something = Current()) something->SetSortingOrder(order);
    return MusicBubble::SetOrderInLayer(order);
}

void MusicBubbleWithSomething::SpawnRandomObjects() {
    // Must come before the new pick: afterwards the index may name another object, and the old one
    // would stay visible beside it.
    if (auto* previous = Current()) previous->gameObject()->SetActive(false);
    ActivateSomething(Engine::Random::value() <= m_SpawnChanse);
}

void MusicBubbleWithSomething::ActivateSomething(bool show) {
    if (m_Somethings.empty()) {
        if (show) Engine::Log::Warning("Music bubbles: a bubble with nothing to carry shows its note");
        show = false;
    } else {
        // An object is picked even when it is to stay hidden, so the index changes on flights that
        // show the note as well.
        m_CurrentIndexSomethings = Engine::Random::Range(0, static_cast<int>(m_Somethings.size()));
        if (auto* something = Current()) something->gameObject()->SetActive(show);
    }
    if (auto* note = m_NoteSpriteRenderer.Get()) note->SetEnabled(!show);
}

}  // namespace MusicBubbleGame
