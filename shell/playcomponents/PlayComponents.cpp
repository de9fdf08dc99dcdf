/*
 * Small scene components that set a sorting order, switch scenes or place a map.
 */
#include "shell/playcomponents/PlayComponents.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

void LayerChanger::OnValidate() {
    if (!m_Renderer) {
        m_Renderer = GetComponent<Engine::SpriteRenderer>();
        // A newly found renderer's own order is adopted first, so the assignment below does not
        // overwrite it with the default 0.
        if (auto* r = m_Renderer.Get()) SortingOrder = r->sortingOrder;
    }
    if (auto* r = m_Renderer.Get()) r->sortingOrder = SortingOrder;
}

void GoToScene::SwitchToScene() {
    Engine::UI::PointerEventData none;
    // The qualified call reaches the base class's Click; an unqualified one would run this class's
    // empty override.
    GoToSceneButton::Click(none);
}

void MapAutoScroller::Start() {
    // Only y is set; x keeps its current value.
    if (auto* rt = gameObject()->rectTransform()) rt->SetAnchoredPosition({rt->anchoredPosition().x, START_Y});
}
