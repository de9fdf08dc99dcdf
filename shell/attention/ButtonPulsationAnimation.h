#pragma once
// Three quick pulses, then a pause, endlessly on real time (it goes on while the game is paused).
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

class ButtonPulsationAnimation : public Engine::Component {
public:
    float _targetScale = 1.2f;
    float _durationPulsation = 0.25f;  // seconds per grow or shrink
    float _durationDelay = 2;          // seconds between pulse groups
    Engine::Sequence _animSequence;

    void OnEnable() override;
    void OnDisable() override;
};
