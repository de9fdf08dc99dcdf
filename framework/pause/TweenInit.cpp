#include "framework/pause/TweenInit.h"

#include <typeinfo>

#include "engine/core/Reset.h"
#include "framework/pause/PauseManager.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq::Initialize {
namespace {
struct State {
    std::vector<Engine::Tween> pausedTweens;
};
State& S() {
    static Engine::ClassWide<State> s;
    return *s;
}
}  // namespace

void TweenInit::InitDefault() {
    AwakeStatic::Done(typeid(TweenInit));
    // Our tween library has no recycling, and its failures are always logged and contained, so
    // there is nothing to configure beyond following the pause.
    PauseManager::OnPause() += Engine::Delegate<bool>::Function(&TweenInit::OnPause, "TweenInit.OnPause");
}

void TweenInit::OnPause(bool paused) {
    if (paused) {
        // PauseAll returns exactly the tweens it paused; those paused already are not among them.
        std::vector<Engine::Tween> stopped = Engine::Tween::PauseAll();
        if (!stopped.empty()) S().pausedTweens = std::move(stopped);
        return;
    }
    std::vector<Engine::Tween> resume = std::move(S().pausedTweens);
    S().pausedTweens.clear();
    Engine::Tween::PlayAll(resume);
}

const std::vector<Engine::Tween>& TweenInit::PausedTweens() { return S().pausedTweens; }

}  // namespace Zelq::Initialize
