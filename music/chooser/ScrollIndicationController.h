#pragma once
// Page dots that follow a horizontal list: the list's width is split into one page per child of its
// content, and the dot of the page the scroll position falls in is lit. An overscroll to the left
// lights the first dot, one to the right the last.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "music/chooser/ScrollIndicator.h"

namespace Engine::UI {
class ScrollRect;
}

namespace MusicalInstruments {

class ScrollIndicationController : public Engine::Component {
public:
    Engine::Ref<Engine::UI::ScrollRect> m_ScrollRect;
    std::vector<Engine::Ref<ScrollIndicator>> m_ScrollIndicators;
    float m_Step = 1;  // one page's share of the normalised position; set when the list first runs

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // The scroll view moved; x runs 0 at the left end to 1 at the right end.
    void OnValueChanged(Engine::Vector2 position);
    // The dot that position x lights.
    [[nodiscard]] int CurrentIndex(float x) const;

private:
    Engine::Subscription m_Listener;
};

}  // namespace MusicalInstruments
