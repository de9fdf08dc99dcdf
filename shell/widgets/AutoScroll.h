#pragma once
// A carousel on a horizontal scroll view: every `interval` seconds of real time it scrolls to the
// next item, and after the last one back to the first.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace Engine::UI {
class ScrollRect;
}

namespace UI {

class AutoScroll : public Engine::Component {
public:
    using AutoScrollEvent = Engine::Event<int>;
    AutoScrollEvent onScroll;     // the item being scrolled to
    float interval = 0;           // real seconds between steps
    float animationDuration = 1;  // seconds per scroll
    bool oneWay = false;          // append copies of the items at creation
    bool showMultiple = false;    // with oneWay: copy every item, not only the first
    bool resetOnEnable = true;
    int currentItem = 0;
    int itemAmount = 0;
    Engine::Ref<Engine::UI::ScrollRect> scrollView;

    // The normalized position of item `index` of `count`.
    [[nodiscard]] static float ItemPosition(int index, int count);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Routine Scroll(Engine::Ref<AutoScroll> self);
    Engine::RoutineHandle m_Routine;
};

}  // namespace UI
