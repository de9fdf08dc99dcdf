#pragma once
// The game's banner policy: no banner on the scenes of a black list (the rate-me scene, the home
// ads box, the fireworks, the painter, the intro and the neon painting), and a position per scene
// where one is given (none by default).
#include <map>
#include <set>
#include <string>

#include "engagement/ads/banner/BaseBannerLifecycle.h"

namespace Zelq::ADS {

class SmallBannerLifecycle : public Core::SmallBannerAdLifecycle {
public:
    // Takes over the lifecycle in charge.
    SmallBannerLifecycle();

    std::set<std::string> not_allowed_scenes;
    std::map<std::string, AdPosition> position_override_scenes;

    [[nodiscard]] bool IsVisibleOnScene(const std::string& scene_name) override;
    [[nodiscard]] AdPosition GetPositionOnScene(const std::string& scene_name) override;

    // The gated start-up hook after the first scene: this policy takes charge.
    static void StaticAwake();
};

}  // namespace Zelq::ADS
