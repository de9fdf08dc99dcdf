// Sprite masks: a masked sprite shows only inside (or only outside) the masks' shapes, drawn into
// the window, and follows a mask that moves.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

// Draws a red square and a mask into a headless window and reads pixels back to see which part of
// the square is left. SetUp makes the backend before the camera, Scene places the square and the
// mask, and Draw runs a frame before it reads the window. The mask pointer lets a test move the
// mask between two draws. TearDown releases the renderer's resources first, then the backend, then
// the base fixture.
class SpriteMaskTest : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Backend = Platform::CreateHeadless(200, 120);
        auto* camGo = GameObject::Create("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->transform()->SetPosition({0, 0, -10});
        auto* cam = camGo->AddComponent<Camera>();
        // Half the view's height is 0.6 units, so 120 pixels show 1.2 units.
        cam->orthographicSize = 0.6f;  // 100 pixels per unit, the origin at (100, 60)
        cam->backgroundColor = Color(0, 0, 0, 1);
    }
    void TearDown() override {
        if (auto* r = m_Backend->Renderer()) Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    // A red square one unit wide at the origin, and a mask half a unit wide whose middle is at `maskX`.
    SpriteRenderer* Scene(SpriteMaskInteraction interaction, float maskX) {
        auto* go = GameObject::Create("Masked");
        auto* r = go->AddComponent<SpriteRenderer>();
        // 100 pixels make one unit, so the square covers window columns 50 to 150.
        r->SetSprite(Sprite::Create(Texture2D::Create(100, 100, {255, 0, 0, 255})));
        r->maskInteraction = interaction;
        auto* maskGo = GameObject::Create("Mask");
        maskGo->transform()->SetPosition({maskX, 0, 0});
        mask = maskGo->AddComponent<SpriteMask>();
        mask->SetSprite(Sprite::Create(Texture2D::Create(50, 100, {255, 255, 255, 255})));
        return r;
    }
    Image Draw() {
        StepFrames();
        return m_Backend->ReadPixels();
    }
    static bool Red(Color32 c) { return c.r > 200 && c.g < 40; }
    std::unique_ptr<Platform::Backend> m_Backend;
    SpriteMask* mask = nullptr;
};

TEST_F(SpriteMaskTest, AMaskedSpriteShowsOnlyInsideTheMask) {
    Scene(SpriteMaskInteraction::VisibleInsideMask, -0.25f);  // the mask covers the square's left half
    const Image img = Draw();
    // Column 70 is x = -0.3, under the mask's span of -0.5 to 0; column 130 is x = 0.3, outside
    // it.
    EXPECT_TRUE(Red(img.At(70, 60)));
    EXPECT_FALSE(Red(img.At(130, 60)));
}

TEST_F(SpriteMaskTest, OutsideTheMaskIsTheOtherHalf) {
    Scene(SpriteMaskInteraction::VisibleOutsideMask, -0.25f);
    const Image img = Draw();
    EXPECT_FALSE(Red(img.At(70, 60)));
    EXPECT_TRUE(Red(img.At(130, 60)));
}

TEST_F(SpriteMaskTest, TheMaskedPartFollowsAMovingMaskAndUnmaskedSpritesIgnoreIt) {
    Scene(SpriteMaskInteraction::VisibleInsideMask, -0.25f);
    // Drawn once with the mask on the left, so the next draw has to replace an earlier masked
    // result.
    Draw();
    mask->transform()->SetPosition({0.25f, 0, 0});
    Image img = Draw();
    EXPECT_FALSE(Red(img.At(70, 60)));
    EXPECT_TRUE(Red(img.At(130, 60)));
    auto* plain = GameObject::Create("Plain")->AddComponent<SpriteRenderer>();
    plain->SetSprite(Sprite::Create(Texture2D::Create(20, 20, {0, 255, 0, 255})));
    // Centred on column 30 and 20 pixels wide, it ends at column 40, clear of the red square.
    plain->transform()->SetPosition({-0.7f, 0, 0});
    img = Draw();
    EXPECT_GT(img.At(30, 60).g, 200) << "a sprite without a mask interaction draws whole";
    EXPECT_EQ(Render::MaskedPicture(*plain), nullptr);
}

TEST_F(SpriteMaskTest, TheMaskCoversWhereItsSpriteIsOpaqueEnough) {
    auto* go = GameObject::Create("Mask");
    auto* m = go->AddComponent<SpriteMask>();
    auto texture = Texture2D::Create(2, 1, {255, 255, 255, 255});
    texture->SetPixel(1, 0, {255, 255, 255, 40});
    // At one pixel per unit with a centred pivot, the opaque texel spans x from -1 to 0 and the
    // faint one 0 to 1, so x = 3 is off the sprite.
    m->SetSprite(Sprite::Create(texture, {0, 0, 2, 1}, {0.5f, 0.5f}, 1));
    EXPECT_TRUE(m->Covers({-0.5f, 0}));
    EXPECT_FALSE(m->Covers({0.5f, 0})) << "alpha 40 is under the cutoff";
    EXPECT_FALSE(m->Covers({3, 0}));
}

}  // namespace
