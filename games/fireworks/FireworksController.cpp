/*
 * Listens to the creators' class-wide events while enabled, to share out touch indices and to
 * switch the common fuse sound.
 */
#include "games/fireworks/FireworksController.h"

#include <utility>

#include "games/fireworks/FireworkCreator.h"

namespace Fireworks {

using Handler = Engine::Delegate<FireworkCreator*>;

void FireworksController::OnEnable() {
    FireworkCreator::OnLaunchStart().AddListener(Handler::Bind(this, &FireworksController::LaunchStart));
    FireworkCreator::OnWickComplete().AddListener(Handler::Bind(this, &FireworksController::WickComplete));
}

void FireworksController::OnDisable() {
    FireworkCreator::OnLaunchStart().RemoveListener(Handler::Bind(this, &FireworksController::LaunchStart));
    FireworkCreator::OnWickComplete().RemoveListener(Handler::Bind(this, &FireworksController::WickComplete));
    // A fuse that burns while the scene goes would otherwise hiss on in the next one.
    FireworkCreator::SetWickSoundPause(true);
}

void FireworksController::LaunchStart(FireworkCreator* creator) {
    FireworkCreator::SetWickSoundPause(false);
    for (auto& ref : m_FireworkCreators) {
        auto* free = ref.Get();
        if (!free || free == creator || free->IsTouched() || free->IsLaunch()) continue;
        // Swapping keeps the indices distinct: if the launching creator has 0 and the free one 1,
        // the free one now reads touch 0 and the other gets 1 for its next track. With no free
        // creator the indices stay as they are.
        std::swap(free->TouchIndex, creator->TouchIndex);
        return;
    }
}

void FireworksController::WickComplete(FireworkCreator*) {
    // The creator that raised the event has already cleared its flag, so a hit here is another
    // fuse and the sound must go on.
    for (auto& ref : m_FireworkCreators)
        if (auto* c = ref.Get(); c && c->IsWickBurning()) return;
    FireworkCreator::SetWickSoundPause(true);
}

}  // namespace Fireworks
