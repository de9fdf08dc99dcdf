/*
 * Three ways for an object to leave the scene by itself: delayed calls armed on enable, a check
 * each frame for dead particles, and a frame timer. The delayed calls hold a weak reference to the
 * object and test it when they fire, because it may have been destroyed during the wait.
 */
#include "shell/delayedcalls/TimedDisable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/coroutines/DelayedCallHandler.h"
#include "shell/particles/ParticleEffect.h"
#include "shell/delayedcalls/CustomInvoke.h"

void DisableInSec::OnEnable() {
    Engine::Ref<Engine::GameObject> go(gameObject());
    CoroutineExtensions::DelayedCall(this, Seconds, [go] {
        if (go) go->SetActive(false);
    });
}

void SuicideScript::OnEnable() {
    Engine::Ref<Engine::GameObject> go(gameObject());
    // A scene-bound delayed call: it dies with the scene, not with this object.
    Zelq::DelayedCallHandler::Invoke(this, Engine::Action([go] {
                                         if (!go) return;
                                         if (auto* pooled = go->GetComponent<PooledObject>()) pooled->ReturnToPool();
                                     }),
                                     Lifetime);
}

void ParticleSystemDisable::Awake() {
    if (!Particles) Particles = gameObject()->GetComponentInChildren<ParticleEffect>(true);
}

void ParticleSystemDisable::OnEnable() {
    if (!Particles) {
        std::string message = NOT_FOUND;
        // The replace relies on the message holding the placeholder: without it find yields npos
        // and replace throws std::out_of_range.
        message.replace(message.find("{0}"), 3, gameObject()->name());
        Engine::Log::Error(message);
    }
}

void ParticleSystemDisable::Update() {
    auto* p = Particles.Get();
    if (p && !p->IsAlive()) ReturnToPool();
}

void TimedDisable::Update() {
    timer += Engine::Time::deltaTime();
    // The comparison is strict, so a DisableTime of 0 returns the object on the first update with
    // a positive frame time.
    if (timer > DisableTime) ReturnToPool();
}
