/*
 * Reads the banner's state from AdsManager and passes it on as a size in pixels and an anchor
 * between 0 and 1. While a listener is enabled, three AdsManager events lead to UpdateBannerPanel,
 * which reads the state afresh and calls the virtual BannerUpdated. The collider version turns
 * those values into world units with the camera found in Awake.
 */
#include "engagement/ads/banner/BannerListener.h"

#include "engagement/ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "framework/layout/GetScreen.h"

namespace Zelq::ADS::Core {

using Engine::Ads::AdPosition;

Engine::Vector2 BannerListener::GetAnchor(AdPosition position) {
    switch (position) {
        case AdPosition::TopCenter: return {0.5f, 1};
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::BottomCenter: return {0.5f, 0};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomRight: return {1, 0};
        default: return {0, 0};
    }
}

void BannerListener::OnEnable() {
    // Reports once straight away, because changes made while the component was disabled were not
    // heard.
    UpdateBannerPanel();
    AdsManager::OnAdsEnabled() += Engine::Delegate<bool>::Bind(this, &BannerListener::OnAdsEnabled);
    AdsManager::OnBannerHidden() += Engine::Action::Bind(this, &BannerListener::UpdateBannerPanel);
    AdsManager::OnBannerShown() += Engine::Action::Bind(this, &BannerListener::UpdateBannerPanel);
}

void BannerListener::OnDisable() {
    // These must name the same object and method pairs as OnEnable; a pair left out would go on
    // calling a disabled component.
    AdsManager::OnAdsEnabled() -= Engine::Delegate<bool>::Bind(this, &BannerListener::OnAdsEnabled);
    AdsManager::OnBannerHidden() -= Engine::Action::Bind(this, &BannerListener::UpdateBannerPanel);
    AdsManager::OnBannerShown() -= Engine::Action::Bind(this, &BannerListener::UpdateBannerPanel);
}

void BannerListener::UpdateBannerPanel() {
    if (AdsManager::GetBannerVisible()) BannerUpdated(AdsManager::GetBannerSizeInPX(), GetAnchor(AdsManager::GetAdPos()));
    else BannerUpdated({0, 0}, {0.5f, 0});
}

void BannerPannelCollider::Awake() {
    collider2d = GetComponent<Engine::BoxCollider2D>();
    mainCamera = GetScreen::FindCamera();
}

void BannerPannelCollider::BannerUpdated(Engine::Vector2 sz, Engine::Vector2 anchor) {
    auto* collider = collider2d.Get();
    if (!collider) return;
    Engine::Vector2 size{}, at{};
    // Without a camera, size and position stay zero, so the collider shrinks to nothing.
    if (auto* camera = mainCamera.Get()) {
        // ScreenToWorldPoint gives a position, not a length, so the world size is the difference
        // between two converted points.
        const Engine::Vector3 corner = camera->ScreenToWorldPoint({sz.x, sz.y, 0});
        const Engine::Vector3 origin = camera->ScreenToWorldPoint({0, 0, 0});
        size = {corner.x - origin.x, corner.y - origin.y};
        const Engine::Vector3 a = camera->ScreenToWorldPoint(
            {anchor.x * static_cast<float>(Engine::Screen::width()), anchor.y * static_cast<float>(Engine::Screen::height()), 0});
        at = {a.x, a.y};
    }
    // The offset moves the box from the anchored edge towards the screen's inside. With margin
    // 0.2, a 6 by 1 banner at anchor (0.5, 0) gets a 6.2 by 1.2 box with offset (0, 0.5), so it
    // overhangs the banner by 0.1 on each side.
    collider->size = {size.x + size.y * margin, size.y + size.y * margin};
    collider->offset = {(1 - 2 * anchor.x) * size.x / 2, (1 - 2 * anchor.y) * size.y / 2};
    transform()->SetPosition({at.x, at.y, 0});
}

}  // namespace Zelq::ADS::Core
