/*
 * Shows a hint when its index matches a stored counter. OnEnable tests the counter and schedules
 * the virtual AttractAttention; the derived versions run the base step, which advances the counter
 * and switches on the splash, and then animate their own transform, scaled to zero in Awake.
 */
#include "shell/attention/AttractAttention.h"

#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "shell/delayedcalls/CustomInvoke.h"
#include "shell/extensions/Extensions.h"

namespace Bramwix::Attention {

void AttractAttentionBase::OnEnable() {
    if (Engine::PlayerPrefs::GetInt(KEY, 0) != index) {
        // With 2 stored, hints 0, 1 and 3 switch themselves off; hint 3 has to be enabled again
        // once the value is 3.
        gameObject()->SetActive(false);
        return;
    }
    // Bound to this component: a hint switched off before the delay neither shows nor advances.
    CoroutineExtensions::DelayedCall(this, delayTime, [this] { AttractAttention(); });
}

void AttractAttentionBase::OnDisable() {
    TweenUtils::KillIfValid(_tweenScale);
    TweenUtils::KillIfValid(_tweenRotate);
}

void AttractAttentionBase::AttractAttention() {
    // Not saved at once: it reaches storage with the store's next save.
    if (Engine::PlayerPrefs::GetInt(KEY, 0) == index) Engine::PlayerPrefs::SetInt(KEY, index + 1);
    if (auto* splash = _splash.Get()) splash->SetActive(true);
}

void AttractAttentionBase::Animate(Engine::Transform* target) {
    if (!target) return;
    Engine::Ref<AttractAttentionBase> self(this);
    Engine::Ref<Engine::Transform> ref(target);
    // The endless tweens start only after the grow-in, so the pulse swings between 1 and 1.2. Both
    // references are checked again, as either object may be gone by then.
    _tweenScale = Engine::Tween::Scale(target, {.to = {1, 1, 1}, .duration = 0.5f}).OnComplete([self, ref] {
        if (!self || !ref) return;
        self->_tweenScale =
            Engine::Tween::Scale(ref.Get(), {.to = {1.2f, 1.2f, 1.2f}, .duration = 1, .ease = Engine::Ease::InOutBack})
                .SetLoops(-1, Engine::LoopType::Yoyo);
        self->_tweenRotate = Engine::Tween::Rotate(ref.Get(), {.to = {0, 0, 45}, .duration = 2, .ease = Engine::Ease::InOutSine})
                                 .SetRelative()
                                 .SetLoops(-1, Engine::LoopType::Yoyo);
    });
}

void AttractAttentionUI::Awake() {
    if (auto* t = _transform.Get()) t->SetLocalScale({0, 0, 0});
}
void AttractAttentionUI::AttractAttention() {
    AttractAttentionBase::AttractAttention();
    Animate(_transform.Get());
}

void AttractAttentionWorld::Awake() {
    if (auto* t = _transform.Get()) t->SetLocalScale({0, 0, 0});
}
void AttractAttentionWorld::AttractAttention() {
    AttractAttentionBase::AttractAttention();
    Animate(_transform.Get());
}

}  // namespace Bramwix::Attention
