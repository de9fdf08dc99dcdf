/*
 * Turns the time since the last reversal into a fraction of Interval and that into a scale; a full
 * interval flips the direction and restarts the clock.
 */
#include "shell/attention/PulsatorScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void PulsatorScript::Awake() { _me = gameObject()->rectTransform(); }

void PulsatorScript::Init() { _lastIntervalTime = Engine::Time::time(); }

void PulsatorScript::OnIntervalEnd() {
    _forward = !_forward;
    Init();
}

void PulsatorScript::Update() {
    _progress = Interval > 0 ? (Engine::Time::time() - _lastIntervalTime) / Interval : 1.0f;
    if (_progress >= 1) {
        OnIntervalEnd();  // this frame's scale stays
        return;
    }
    // With ScaleTo 1.2, a quarter of the way gives 1.05 when growing and 1.15 when shrinking.
    float s = (_forward ? _progress : 1 - _progress) * (ScaleTo - 1) + 1;
    if (auto* me = _me.Get()) me->SetLocalScale({s, s, 0});
}
