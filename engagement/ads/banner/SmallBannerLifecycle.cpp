/*
 * Puts a scene black list and a table of positions in front of the base policy, which answers for
 * scenes found in neither. StaticAwake puts an object of this class in charge.
 */
#include "engagement/ads/banner/SmallBannerLifecycle.h"

#include <memory>

#include "engagement/ads/AdsManager.h"
#include "framework/scenes/Scenes.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq::ADS {

SmallBannerLifecycle::SmallBannerLifecycle() {
    // The base constructor has already taken over the previous lifecycle's state by now; only the
    // black list is left to fill.
    for (Scenes s : {Scenes::RateMeScene, Scenes::HomeADSBox, Scenes::Fireworks, Scenes::Painter, Scenes::MenuCutScene,
                     Scenes::NeonPainting})
        not_allowed_scenes.insert(std::string(SceneName(s)));
}

bool SmallBannerLifecycle::IsVisibleOnScene(const std::string& scene_name) {
    if (not_allowed_scenes.contains(scene_name)) return false;
    return SmallBannerAdLifecycle::IsVisibleOnScene(scene_name);
}

SmallBannerLifecycle::AdPosition SmallBannerLifecycle::GetPositionOnScene(const std::string& scene_name) {
    if (auto it = position_override_scenes.find(scene_name); it != position_override_scenes.end()) return it->second;
    return SmallBannerAdLifecycle::GetPositionOnScene(scene_name);
}

void SmallBannerLifecycle::StaticAwake() {
    AwakeStatic::Done(typeid(SmallBannerLifecycle));
    // The new object is built before SetBannerLifecycle runs, so its constructor still finds the
    // old lifecycle in AdsManager and can take over its state.
    AdsManager::SetBannerLifecycle(std::make_unique<SmallBannerLifecycle>());
}

}  // namespace Zelq::ADS
