/*
 * Counts first and compares after, so the splash plays on the tap that brings the count to exactly
 * _NeedClick.
 */
#include "shell/attention/Volcano.h"

#include "shell/particles/ParticleEffect.h"

namespace Bramwix {

void Volcano::OnClick() {
    if (++_CurrentClick == _NeedClick)
        if (auto* splash = _LavaSplash.Get()) splash->Play();
}

}  // namespace Bramwix
