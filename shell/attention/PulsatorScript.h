#pragma once
// Pulses an interface element: it grows linearly from 1 to ScaleTo over one interval of game
// time, shrinks back over the next, and so on.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class RectTransform;
}

class PulsatorScript : public Engine::Component {
public:
    float ScaleTo = 1.2f;
    float Interval = 1;  // seconds of game time per half-pulse
    Engine::Ref<Engine::RectTransform> _me;
    float _lastIntervalTime = 0;
    float _progress = 0;
    bool _forward = true;

    void Init();           // restarts the current half-pulse from now
    void OnIntervalEnd();  // reverses and restarts from now

    void Awake() override;
    void OnEnable() override { Init(); }
    void Update() override;
};
