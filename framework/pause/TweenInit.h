#pragma once
// The tweening defaults at start-up, and the pause of exactly the tweens that were playing when
// the game paused: tweens that were paused before stay paused after the resume.
#include <vector>

#include "engine/tween/Tween.h"

namespace Zelq::Initialize {

class TweenInit {
public:
    TweenInit() = delete;  // class-wide state only

    // Start-up hook after the first scene: behind the start-up gate, follows the global pause.
    static void InitDefault();
    static void OnPause(bool paused);
    // The tweens the game's pause stopped, to be resumed with it.
    [[nodiscard]] static const std::vector<Engine::Tween>& PausedTweens();
};

}  // namespace Zelq::Initialize
