#pragma once
// Scene components that follow the small banner. A BannerListener reports the banner's size (in
// screen pixels) and anchor (normalised screen coordinates) each time the banner shows, hides or
// the enabled ad kinds change; a hidden banner reports size (0, 0) at the bottom centre.
// BannerPannelCollider fits the 2D box collider of its object over the banner's area, so that
// touches there do not reach the game below.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/services/ads/Mediation.h"

namespace Zelq::ADS::Core {

class BannerListener : public Engine::Component {
public:
    // Top positions anchor at the top edge, bottom ones at the bottom; any other position at (0, 0).
    [[nodiscard]] static Engine::Vector2 GetAnchor(Engine::Ads::AdPosition position);

    virtual void BannerUpdated(Engine::Vector2 sz, Engine::Vector2 anchor) {
        (void)sz;
        (void)anchor;
    }
    void OnEnable() override;
    void OnDisable() override;
    void UpdateBannerPanel();

private:
    void OnAdsEnabled(bool) { UpdateBannerPanel(); }
};

class BannerPannelCollider : public BannerListener {
public:
    float margin = 0.2f;  // both sides grow by this share of the banner's height
    Engine::Ref<Engine::BoxCollider2D> collider2d;
    Engine::Ref<Engine::Camera> mainCamera;

    void Awake() override;
    void BannerUpdated(Engine::Vector2 sz, Engine::Vector2 anchor) override;
};

}  // namespace Zelq::ADS::Core
