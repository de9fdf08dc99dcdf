/*
 * Starts tweens once a delay has run out. Each method returns at once, and the fields are read
 * when the delay ends, so a change made during the wait still counts.
 */
#include "games/connectpoints/SceneEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace ConnectPoints {

void DoFade::Fade() {
    CoroutineExtensions::DelayedCall(this, _delay, [this] {
        for (auto& r : _spriteRenderer) {
            auto* renderer = r.Get();
            if (!renderer) continue;
            // The tween runs on after this callback, so it holds a reference that it checks at
            // each step instead of a bare pointer.
            Engine::Ref<Engine::SpriteRenderer> ref = renderer;
            Engine::Tween::To<float>([ref] { return ref ? ref->color.a : 1.0f; },
                                     [ref](float a) {
                                         if (auto* s = ref.Get()) s->color.a = a;
                                     },
                                     _aplha, _duration, renderer);
        }
    });
}

void DoMove::Move() {
    CoroutineExtensions::DelayedCall(this, _delay, [this] {
        // The marker's position is read once here; if it moves later, the tween does not follow.
        if (auto* target = _target.Get())
            Engine::Tween::Move(transform(), {.to = target->position(), .duration = _duration, .ease = _ease});
    });
}

void DoScale::Scale() {
    CoroutineExtensions::DelayedCall(this, _delay,
                                     [this] { Engine::Tween::Scale(transform(), {.to = _target, .duration = _duration}); });
}

}  // namespace ConnectPoints
