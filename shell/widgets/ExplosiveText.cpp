/*
 * Starts a one-shot animation on track 0 and sets the speed on that entry alone.
 */
#include "shell/widgets/ExplosiveText.h"

#include "engine/skeleton/SkeletonAnimation.h"

void ExplosiveText::Play() {
    auto* sk = explosion.Get();
    if (!sk || !sk->isActiveAndEnabled()) return;
    if (auto entry = sk->AnimationState().SetAnimation(0, ANIMATION, false)) entry->TimeScale = timeScale;
}
