/*
 * Turns scroll movement into a lit page dot. Start fixes the page width from the content's
 * children, OnEnable subscribes to the scroll view, and each change then goes through CurrentIndex
 * to the dots. The child count is read once, so children added later leave the page width as it
 * was.
 */
#include "music/chooser/ScrollIndicationController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

namespace MusicalInstruments {

void ScrollIndicationController::Start() {
    auto* scroll = m_ScrollRect.Get();
    auto* content = scroll ? scroll->content() : nullptr;
    // An empty list has one page.
    const int children = content ? content->childCount() : 0;
    m_Step = 1.0f / static_cast<float>(std::max(children, 1));
}

void ScrollIndicationController::OnEnable() {
    if (auto* scroll = m_ScrollRect.Get())
        m_Listener = scroll->onValueChanged.Subscribe(
            Engine::Delegate<Engine::Vector2>::Bind(this, &ScrollIndicationController::OnValueChanged));
}

void ScrollIndicationController::OnDisable() { m_Listener.Reset(); }

// With four children m_Step is 0.25, so x = 0.3 gives dot 1, while x = 0.25 still gives dot 0.
int ScrollIndicationController::CurrentIndex(float x) const {
    const int count = static_cast<int>(m_ScrollIndicators.size());
    for (int i = 0; i < count; ++i)
        if (x <= m_Step * static_cast<float>(i + 1)) return i;
    // Past the last dot's page the last dot stays lit; with no dots this is -1.
    return count - 1;
}

void ScrollIndicationController::OnValueChanged(Engine::Vector2 position) {
    const int current = CurrentIndex(position.x);
    for (int i = 0; i < static_cast<int>(m_ScrollIndicators.size()); ++i)
        if (auto* dot = m_ScrollIndicators[static_cast<size_t>(i)].Get()) dot->SetActive(i == current);
}

}  // namespace MusicalInstruments
