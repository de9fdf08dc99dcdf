#include "shell/attention/ButtonPulsationAnimation.h"

#include "engine/core/Transform.h"

void ButtonPulsationAnimation::OnEnable() {
    // Six yoyo loops: three pulses that end at the start scale.
    auto pulse =
        Engine::Tween::Scale(transform(), {.to = {_targetScale, _targetScale, _targetScale}, .duration = _durationPulsation})
            .SetLoops(6, Engine::LoopType::Yoyo);
    _animSequence = Engine::Sequence::Create();
    _animSequence.Append(pulse).AppendInterval(_durationDelay).SetLoops(-1).SetUpdate(true);
}

void ButtonPulsationAnimation::OnDisable() { _animSequence.Kill(); }
