/*
 * Scales one rectangle, chosen in Awake, on a press and sets it back to the scale recorded there
 * on a release.
 */
#include "shell/widgets/Shrinker.h"

#include "engine/core/GameObject.h"

void Shrinker::Awake() {
    _me = ShrinkThis ? ShrinkThis : Engine::Ref<Engine::RectTransform>(gameObject()->rectTransform());
    if (auto* me = _me.Get()) _startScale = me->localScale();
}

// Ignores the lock, so locking during a press does not keep the element shrunk.
void Shrinker::OnPointerUp(Engine::UI::PointerEventData&) {
    if (auto* me = _me.Get()) me->SetLocalScale(_startScale);
}

void Shrinker::OnPointerDown(Engine::UI::PointerEventData&) {
    if (_isLock) return;
    if (auto* me = _me.Get()) me->SetLocalScale(me->localScale() * RelativeShrink);
}
