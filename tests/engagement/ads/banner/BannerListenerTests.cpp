// The scene components that follow the banner: the anchor of each position, and the collider that
// covers the banner's area as it shows and hides.
#include "engagement/ads/AdsTest.h"
#include "engagement/ads/banner/BannerListener.h"
#include "engagement/ads/banner/SmallBannerLifecycle.h"
#include "engine/render/Camera.h"

using namespace AdsTesting;
using Zelq::ADS::Core::BannerListener;
using Zelq::ADS::Core::BannerPannelCollider;

namespace {

// GetAnchor is asked without a component or a scene. The middle row and Undefined share the origin
// with BottomLeft, so an anchor of (0, 0) doesn't tell which position it came from.
TEST(BannerAnchor, TopAndBottomPositionsAnchorAtTheirEdgeAndTheRestAtTheOrigin) {
    using P = Engine::Ads::AdPosition;
    const std::pair<P, Engine::Vector2> table[] = {
        {P::TopCenter, {0.5f, 1}}, {P::TopLeft, {0, 1}},     {P::TopRight, {1, 1}},     {P::BottomCenter, {0.5f, 0}},
        {P::BottomLeft, {0, 0}},   {P::BottomRight, {1, 0}}, {P::MiddleCenter, {0, 0}}, {P::MiddleLeft, {0, 0}},
        {P::MiddleRight, {0, 0}},  {P::Undefined, {0, 0}},
    };
    for (auto [position, anchor] : table) EXPECT_EQ(BannerListener::GetAnchor(position), anchor) << Engine::Ads::Name(position);
}

class BannerCollider : public AdsTest {
protected:
    // The box is added first, so it is already there when the component that works on it arrives.
    BannerPannelCollider* Make() {
        auto* go = Engine::GameObject::Create("Banner blocker");
        go->AddComponent<Engine::BoxCollider2D>();
        return go->AddComponent<BannerPannelCollider>();
    }
};

TEST_F(BannerCollider, CoversTheShownBannerWithAMarginAndShrinksToNothingWhenItHides) {
    // 800 px are 8 world units: 0.01 a pixel, the screen's lower-left corner at (-8, -4).
    auto* cam = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    // Half the height of the view in world units: the bottom edge lies at -4 and the top one at 4.
    cam->orthographicSize = 4;
    cam->transform()->SetPosition({0, 0, -10});
    auto* blocker = Make();
    auto* box = blocker->collider2d.Get();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, (Engine::Vector2{0, 0})) << "no banner yet";

    Zelq::ADS::SmallBannerLifecycle::StaticAwake();
    CreateManagers();  // 640×100 px at the bottom centre
    // 640 px at 0.01 are 6.4 units and 100 px are 1.0; both sides of the box get 0.2 more in all.
    EXPECT_NEAR(box->size.x, 6.4f + 0.2f, 1e-4f);
    EXPECT_NEAR(box->size.y, 1.0f + 0.2f, 1e-4f);
    EXPECT_NEAR(box->offset.x, 0, 1e-4f);
    // Half the banner's height without the margin. From the object at -4 the box is centred at
    // -3.5 and reaches from -4.1 to -2.9, so the margin is split evenly.
    EXPECT_NEAR(box->offset.y, 0.5f, 1e-4f);
    EXPECT_NEAR(blocker->transform()->position().x, 0, 1e-4f);
    EXPECT_NEAR(blocker->transform()->position().y, -4, 1e-4f);

    AdsManager::HideSmallBanner();
    EXPECT_EQ(box->size, (Engine::Vector2{0, 0}));
    EXPECT_NEAR(blocker->transform()->position().y, -4, 1e-4f) << "the bottom centre";

    // Disabled while the box is empty, so a listener that still heard the showing would give it a
    // size.
    blocker->SetEnabled(false);
    AdsManager::ShowSmallBanner();
    EXPECT_EQ(box->size, (Engine::Vector2{0, 0})) << "a disabled listener hears nothing";
}

// The blocker is made after the banner here, so its empty box comes from the lack of a camera and
// not from the lack of a banner.
TEST_F(BannerCollider, WithoutACameraSitsAtTheOriginWithNoSize) {
    Zelq::ADS::SmallBannerLifecycle::StaticAwake();
    CreateManagers();
    auto* blocker = Make();
    EXPECT_EQ(blocker->collider2d.Get()->size, (Engine::Vector2{0, 0}));
    EXPECT_EQ(blocker->transform()->position(), (Engine::Vector3{0, 0, 0}));
}

}  // namespace
