#pragma once
// Puts an outfit on a character when the component first runs: every slot and attachment pair of
// the skin, in order, on the skeleton driven by the animator and then on the one driven by its own
// animation state (either, both or neither may be set). A later pair for the same slot wins.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "games/dressing/Skin.h"

namespace Engine {
class SkeletonAnimation;
}

namespace Dressing {

class SkinController : public Engine::Component {
public:
    Skin m_Skin;
    Engine::Ref<Engine::SkeletonAnimation> m_SkeletonMecanim;    // animated by the animator's states
    Engine::Ref<Engine::SkeletonAnimation> m_SkeletonAnimation;  // animated by its own tracks

    void SetSkin();

    void Start() override { SetSkin(); }
};

}  // namespace Dressing
