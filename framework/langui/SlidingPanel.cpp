/*
 * Opens and closes the language list by animating its rect and an optional arrow, and moves the
 * scroll view to the current language. Awake finds the rect and the scroll view; Init, run from
 * Start, depends on them to collect the toggles and set the starting state. ShowMenu flips
 * sliderShown and starts routines towards the matching end point, while isMoving tells the next
 * call to cancel them.
 */
#include "framework/langui/SlidingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "framework/coroutines/DoSmoothInstruction.h"
#include "framework/debug/ZelqDebug.h"
#include "framework/services/NextFrameCall.h"

namespace Zelq::Localization {

void SlidingPanel::Awake() {
    Slider = gameObject()->rectTransform();
    if (!scroller) {
        // The search goes child by child and stops at the first hit; a scroller assigned
        // beforehand is kept.
        for (int i = 0; i < transform()->childCount() && !scroller; ++i)
            scroller = transform()->GetChild(i)->gameObject()->GetComponentInChildren<Engine::UI::ScrollRect>(true);
    }
}

void SlidingPanel::Init() {
    // Cleared first, so running Init again does not list a toggle twice.
    children.clear();
    if (auto* s = scroller.Get()) {
        if (auto* content = s->content())
            for (auto* t : content->gameObject()->GetComponentsInChildren<LangToggle>(false)) children.emplace_back(t);
    } else {
        Utility::ZelqDebugExtensions::Warning(Utility::ZelqDebug::Localization, "SlidingPanel have no ScrollRect in childrens");
    }
    if (auto* r = Rotator.Get()) r->SetLocalEulerAngles({0, 0, 0});
    isMoving = false;
    sliderShown = !default_hidden;
    // A panel that starts shown is not moved: it stays where the scene placed it.
    if (default_hidden)
        if (auto* s = Slider.Get()) s->SetLocalPosition(HiddenPosition());
}

Engine::Vector3 SlidingPanel::ShownPosition() const {
    const auto* s = Slider.Get();
    if (!s) return {};
    const Engine::Rect r = s->rect();
    // A 300 by 400 rect with direction (0, 1) gives (0, 400, 0); with (0, -1) it gives (0, -400,
    // 0).
    return {r.width * slide_direction.x, r.height * slide_direction.y, 0};
}

float SlidingPanel::ScrollValue(int index, int count) {
    // Child 2 of 5 gives 2 / 4 = 0.5. Fewer than two children would divide by zero or less, so
    // they answer 1.
    return count < 2 ? 1.0f : static_cast<float>(index) / static_cast<float>(count - 1);
}

void SlidingPanel::ScrollToCurrent(int index) {
    auto* s = scroller.Get();
    if (!s) return;
    const float value = ScrollValue(index, static_cast<int>(children.size()));
    // The vertical value counts from the bottom, so it is inverted: child 0 gives 1, the top of
    // the list.
    if (s->vertical) s->SetVerticalNormalizedPosition(1 - value);
    else if (s->horizontal) s->SetHorizontalNormalizedPosition(value);
}

void SlidingPanel::ShowMenu() {
    // Without this the old routines would go on writing the position and angle against the new
    // ones.
    if (isMoving) Engine::StopAllRoutines(this);
    sliderShown = !sliderShown;
    if (sliderShown && !children.empty()) {
        const Languages::Language current = Languages::GetLanguage();
        for (size_t i = 0; i < children.size(); ++i) {
            auto* child = children[i].Get();
            if (!child || child->lang != current) continue;
            Engine::Ref<SlidingPanel> self = this;
            const int index = static_cast<int>(i);
            // The panel may be destroyed before the next frame, so the call holds a Ref and checks
            // it instead of using this.
            NextFrameCall::Add([self, index] {
                if (auto* p = self.Get()) p->ScrollToCurrent(index);
            });
            break;
        }
    }
    isMoving = true;
    if (!isActiveAndEnabled()) return;
    Engine::Ref<SlidingPanel> self = this;
    // Shared by both moves, which last equally long.
    Engine::Action done = [self] {
        if (auto* p = self.Get()) p->isMoving = false;
    };
    if (auto* r = Rotator.Get()) {
        Engine::Ref<Engine::RectTransform> rotator = r;
        DoSmoothInstruction turn(r->localEulerAngles().z, sliderShown ? 180.0f : 0.0f, sliderDeuration,
                                 Engine::Delegate<float>([rotator](float z) {
                                     if (auto* t = rotator.Get()) {
                                         // The other two angles are read back on each step, so the
                                         // turn changes z and leaves x and y as they are.
                                         Engine::Vector3 e = t->localEulerAngles();
                                         t->SetLocalEulerAngles({e.x, e.y, z});
                                     }
                                 }));
        turn.OnComplete(done);
        Engine::Routine routine = turn.Run();
        Engine::StartRoutine(this, std::move(routine));
    }
    if (auto* s = Slider.Get()) {
        Engine::Ref<Engine::RectTransform> slider = s;
        // Starting from the present position avoids a jump when a move is reversed; the shorter
        // way back still takes the full sliderDeuration.
        DoSmoothInstruction move(s->localPosition(), sliderShown ? ShownPosition() : HiddenPosition(), sliderDeuration,
                                 Engine::Delegate<Engine::Vector3>([slider](Engine::Vector3 p) {
                                     if (auto* t = slider.Get()) t->SetLocalPosition(p);
                                 }));
        move.OnComplete(done);
        Engine::Routine routine = move.Run();
        Engine::StartRoutine(this, std::move(routine));
    }
}

}  // namespace Zelq::Localization
