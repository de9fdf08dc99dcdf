/*
 * Counts the items once in Awake, then runs a routine from OnEnable until OnDisable. Each round
 * starts a tween to currentItem, raises onScroll and advances the index, wrapping at itemAmount.
 */
#include "shell/widgets/AutoScroll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"

namespace UI {

float AutoScroll::ItemPosition(int index, int count) {
    // Five items give 0, 0.25, 0.5, 0.75 and 1; a single item gives 0 instead of dividing by zero.
    return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
}

void AutoScroll::Awake() {
    scrollView = GetComponent<Engine::UI::ScrollRect>();
    auto* view = scrollView.Get();
    if (!view) return;
    view->SetHorizontalNormalizedPosition(0);
    Engine::RectTransform* content = view->content();
    if (!content) return;
    // Taken before the copies are appended, so the index wraps over the original items only.
    itemAmount = content->childCount();
    if (!oneWay || itemAmount == 0) return;
    int copies = showMultiple ? itemAmount : 1;
    for (int i = 0; i < copies; ++i) Engine::Instantiate(content->GetChild(i)->gameObject(), content);
}

void AutoScroll::OnEnable() {
    if (resetOnEnable) currentItem = 0;
    m_Routine = Engine::StartRoutine(this, Scroll(Engine::Ref<AutoScroll>(this)));
}

void AutoScroll::OnDisable() { Engine::StopRoutine(m_Routine); }

// Takes a Ref and fetches the pointer anew after each wait, because the component may be destroyed
// in between; the loop then ends.
Engine::Routine AutoScroll::Scroll(Engine::Ref<AutoScroll> self) {
    while (self) {
        AutoScroll* s = self.Get();
        if (auto* view = s->scrollView.Get()) {
            Engine::Ref<Engine::UI::ScrollRect> ref(view);
            Engine::Tween::To<float>([ref] { return ref ? ref->horizontalNormalizedPosition() : 0.0f; },
                                     [ref](float v) {
                                         if (ref) ref->SetHorizontalNormalizedPosition(v);
                                     },
                                     ItemPosition(s->currentItem, s->itemAmount), s->animationDuration, view);
        }
        s->onScroll.Invoke(s->currentItem);
        if (s->itemAmount > 0) s->currentItem = (s->currentItem + 1) % s->itemAmount;
        // The wait starts together with the tween, not after it: an interval of 3 with a 1-second
        // animation leaves about 2 seconds of rest.
        co_await Engine::WaitRealtime(s->interval);
    }
}

}  // namespace UI
