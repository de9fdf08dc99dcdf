/*
 * Checks the camera components on a 1920 by 1080 screen: fitting the view to a sprite, zooming
 * inside a background, endless scrolling and a two-pass image effect. Tests build bare game
 * objects with the fixture's helpers, then call the maths directly or step frames of a chosen
 * length and read the camera back. Expected widths rest on one relation: half the view is as wide
 * as the orthographic size times 16/9. The effect test supplies two small software shaders with
 * predictable output, so single pixels can be followed from the picture through the mask to the
 * mix.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/raster/Material.h"
#include "engine/raster/Rasterizer.h"
#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "shell/camera/CameraFitSprite.h"
#include "shell/camera/CameraRepeatBackground.h"
#include "shell/camera/CameraZoomer.h"
#include "shell/camera/GlitterCameraEffect.h"
#include "support/EngineTest.h"

using PlayIC::CameraFitSprite;
using FitType = PlayIC::CameraFitSprite::FitType;

namespace {
class Cameras : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetSize(1920, 1080);
    }
    // A sprite `w` × `h` world units (100 pixels per unit) at `position`.
    static Engine::SpriteRenderer* MakeSprite(float w, float h, Engine::Vector3 position = {}) {
        auto* go = Engine::GameObject::Create("Sprite");
        go->transform()->SetPosition(position);
        auto* sr = go->AddComponent<Engine::SpriteRenderer>();
        // The texture size carries the world size: 10 × 5 units become 1000 × 500 pixels. The
        // casts cut off any fraction of a pixel.
        sr->SetSprite(Engine::Sprite::Create(Engine::Texture2D::Create(static_cast<int>(w * 100), static_cast<int>(h * 100))));
        return sr;
    }
    static Engine::Camera* MakeCamera(Engine::Vector3 position = {0, 0, -10}) {
        auto* go = Engine::GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition(position);
        return go->AddComponent<Engine::Camera>();
    }
};
}  // namespace

TEST_F(Cameras, FitSizesFollowTheSpriteAndScreenAspects) {
    struct Row {
        float halfWidth, halfHeight, aspect;
        FitType fit;
        float size;
    };
    const float wide = 16.0f / 9.0f;
    // Vertical returns the half height and Horizontal the half width over the aspect, 10 / (16/9)
    // = 5.625. Full takes the smaller of the two, so the view does not reach past the sprite: 5
    // for the 10 × 5 row, but 5 / (16/9) = 2.8125 for the square one. A value outside the enum
    // gives 0.
    for (Row r : {Row{10, 5, wide, FitType::Vertical, 5}, Row{10, 5, wide, FitType::Horizontal, 5.625f},
                  Row{10, 5, wide, FitType::Full, 5}, Row{5, 5, wide, FitType::Full, 2.8125f},
                  Row{5, 5, wide, FitType::Horizontal, 2.8125f}, Row{10, 5, wide, static_cast<FitType>(7), 0}})
        EXPECT_NEAR(CameraFitSprite::GetTargetOrthoSize(r.halfWidth, r.halfHeight, r.aspect, r.fit), r.size, 1e-4f)
            << r.halfWidth << "x" << r.halfHeight << " fit " << static_cast<int>(r.fit);

    // The component measures the sprite's world bounds, scale included, and fits itself when created.
    auto* sprite = MakeSprite(10, 5);
    // Doubles the 10 × 5 sprite to 20 × 10, so its half size is 10 × 5 as in the table. If the
    // scale were ignored, the result would be 2.8125 instead of 5.625.
    sprite->transform()->SetLocalScale({2, 2, 1});
    auto* cam = MakeCamera();
    auto* fit = cam->gameObject()->AddComponent<CameraFitSprite>();
    fit->m_Sprite = sprite;
    fit->m_FitType = FitType::Horizontal;
    // Called by hand because the sprite and the fit type are assigned after the component was
    // added.
    fit->FitSprite();
    EXPECT_NEAR(cam->orthographicSize, 5.625f, 1e-4f);
    // Without a sprite there is nothing to measure, and the size is 0.
    EXPECT_EQ(CameraFitSprite::GetTargetOrthoSize(nullptr, FitType::Full), 0.0f);
}

TEST_F(Cameras, TheZoomerKeepsTheViewInsideTheBackground) {
    auto* cam = MakeCamera({1, 1, -10});
    auto* zoomer = cam->gameObject()->AddComponent<CameraZoomer>();
    zoomer->m_Background = MakeSprite(20, 10);  // borders (-10, -5) .. (10, 5)
    EXPECT_EQ(CameraZoomer::instance(), zoomer);
    Engine::Vector2 lo, hi;
    zoomer->GetBorders(lo, hi);
    EXPECT_EQ(lo, (Engine::Vector2{-10, -5}));
    EXPECT_EQ(hi, (Engine::Vector2{10, 5}));
    // Size 2 on 16:9: half the view is 3.556 wide and 2 high.
    const float hw = 16.0f / 9.0f * 2;
    struct Row {
        Engine::Vector2 wanted, expected;
    };
    // The centre has to stay half a view away from every border. On the right that is 10 - 3.556 =
    // 6.444, at the top 5 - 2 = 3, and on the left -6.444. Points already inside come back
    // unchanged, and z is the camera's own -10.
    for (Row r : {Row{{-50, 0}, {-10 + hw, 0}}, Row{{50, 50}, {10 - hw, 3}}, Row{{2, -1}, {2, -1}}, Row{{1, 1}, {1, 1}}})
        EXPECT_EQ(zoomer->SetToBorder(r.wanted, lo, hi, 2), (Engine::Vector3{r.expected.x, r.expected.y, -10}))
            << r.wanted.x << "," << r.wanted.y;
    // The current x is kept even outside the borders; a view wider than the borders lines up with the lower one.
    cam->transform()->SetPosition({40, 0, -10});
    EXPECT_EQ(zoomer->SetToBorder({40, 0}, lo, hi, 2).x, 40.0f);
    // At size 8 half the view is 14.222 wide, more than the background's 10, so the limits cross:
    // 4.222 from the left and -4.222 from the right. The left one wins, which puts the view's left
    // edge on the border.
    EXPECT_FLOAT_EQ(zoomer->SetToBorder({3, 0}, lo, hi, 8).x, -10 + 16.0f / 9.0f * 8);

    cam->transform()->SetPosition({0, 0, -10});
    cam->orthographicSize = 5;
    // The wanted x of 50 lies far outside, so the camera must end at the limit for the final size,
    // 10 - 3.556, and not at the limit for the starting size of 5.
    zoomer->ZoomCameraToPosition(2, {50, 0}, 1, true, Engine::Ease::Linear, Engine::Ease::Linear);
    // Twelve frames of 0.1 s run a little past the one-second zoom, so the checks see its end
    // state.
    StepFrames(12, 0.1f);
    EXPECT_NEAR(cam->orthographicSize, 2, 1e-4f);
    EXPECT_NEAR(cam->transform()->position().x, 10 - hw, 1e-4f);
    // Goes back to the size and position from before the zoom, 5 and x = 0. Seven frames cover the
    // half second with some to spare.
    zoomer->ResetCamera(0.5f);
    StepFrames(7, 0.1f);
    EXPECT_NEAR(cam->orthographicSize, 5, 1e-4f);
    EXPECT_NEAR(cam->transform()->position().x, 0, 1e-4f);
}

TEST_F(Cameras, TheBackgroundScrollsAtMostOneUnitPerFrameAndJumpsBackAtTheMarker) {
    auto* cam = MakeCamera();
    cam->orthographicSize = 1;  // half width 16/9
    auto* scroll = cam->gameObject()->AddComponent<CameraRepeatBackground>();
    auto* target = Engine::GameObject::Create("End");
    target->transform()->SetPosition({10, 0, 0});
    auto* repeat = Engine::GameObject::Create("Restart");
    repeat->transform()->SetPosition({-20, 0, 0});
    scroll->m_Target = target->transform();
    scroll->m_Repeat = repeat->transform();
    StepFrames(1, 0.5f);  // first run: moving from now on, this frame too
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 0.5f);
    // The half-second frame moved the camera by 0.5, so three seconds would carry it well past one
    // unit. The cap makes it 0.5 + 1 = 1.5.
    StepFrames(1, 3.0f);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 1.5f) << "a long frame moves exactly one unit";
    scroll->StopMove();
    StepFrames(3, 0.5f);
    EXPECT_FLOAT_EQ(cam->transform()->position().x, 1.5f);
    scroll->StartMove();
    scroll->SetMoveSpeed(1);
    // Puts the view's right edge at 9.75, a quarter unit short of the marker at 10. The next half
    // second takes it to 10.25 and triggers the jump.
    cam->transform()->SetPosition({10 - 16.0f / 9.0f - 0.25f, 0, -10});
    StepFrames(1, 0.5f);  // the right edge passes the end marker
    // After the jump the view's left edge sits on the restart marker at -20, so the centre is half
    // a view to its right.
    EXPECT_FLOAT_EQ(cam->transform()->position().x, -20 + 16.0f / 9.0f);
}

namespace {
// The mask marks pure white pixels; the mix paints them red.
std::shared_ptr<Engine::Raster::Shader> MaskShader() {
    auto s = std::make_shared<Engine::Raster::Shader>();
    s->name = "GlitterMask";
    // Runs once for a draw and returns the function that fills the rows. That function keeps a
    // reference to the draw call, so the call must outlive it.
    s->begin = [](const Engine::Raster::DrawCall& call) -> Engine::Raster::RowFunction {
        const Engine::Raster::Texture* src = call.material.mainTexture();
        return [&call, src](const Engine::Raster::Span& span) {
            for (int x = span.x0; x < span.x1; ++x) {
                auto v = call.AtPixel(x, span.y);
                // Nearest sampling reads one source pixel without blending, so the exact test for
                // 255 still holds when the mask is smaller than the picture.
                const auto& c = Engine::Raster::SampleNearest(src->image(), v.uv.x, v.uv.y);
                call.target.pixels().At(x, span.y) =
                    c.r == 255 ? Engine::Color32{255, 255, 255, 255} : Engine::Color32{0, 0, 0, 255};
            }
        };
    };
    return s;
}
std::shared_ptr<Engine::Raster::Shader> MixShader() {
    auto s = std::make_shared<Engine::Raster::Shader>();
    s->name = "MixGlitters";
    s->begin = [](const Engine::Raster::DrawCall& call) -> Engine::Raster::RowFunction {
        const Engine::Raster::Texture* src = call.material.mainTexture();
        // Looks the mask up under the name the effect publishes, so this shader also checks that
        // the effect bound its mask there.
        const Engine::Raster::Texture* mask = call.material.GetTexture(GlitterCameraEffect::MASK_TEXTURE);
        // With a texture missing an empty function is returned, because the row function below
        // would dereference a null pointer.
        if (!src || !mask) return {};
        return [&call, src, mask](const Engine::Raster::Span& span) {
            for (int x = span.x0; x < span.x1; ++x) {
                auto v = call.AtPixel(x, span.y);
                // The mask is read at the same uv as the picture. Since uv does not depend on
                // texture size, the half-size mask needs no scaling here.
                bool glitter = Engine::Raster::SampleNearest(mask->image(), v.uv.x, v.uv.y).r == 255;
                call.target.pixels().At(x, span.y) =
                    glitter ? Engine::Color32{255, 0, 0, 255} : Engine::Raster::SampleNearest(src->image(), v.uv.x, v.uv.y);
            }
        };
    };
    return s;
}
}  // namespace

TEST_F(Cameras, GlitterDrawsAHalfSizeMaskAndMixesItAndSwitchesOffWithoutImageEffects) {
    auto* cam = MakeCamera();
    auto* glitter = cam->gameObject()->AddComponent<GlitterCameraEffect>();
    glitter->GlitterPostprocessShader = MaskShader();
    glitter->MixGlittersPostprocessShader = MixShader();
    // Gives the component a frame to start with its shaders assigned before its state is checked.
    StepFrames(1);
    ASSERT_TRUE(glitter->enabled());
    // A white block of 4 × 2 pixels in one corner of a plain 8 × 8 picture. In a mask of half the
    // size it covers whole pixels, 2 × 1, so no mask pixel straddles its edge.
    Engine::Raster::Texture picture(8, 8, {10, 20, 30, 255});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) picture.pixels().At(x, y) = {255, 255, 255, 255};
    ASSERT_TRUE(Engine::Render::ApplyPostEffects(*cam, picture));
    // Pixel (0, 0) was white, is marked in the mask and turns red. Pixel (5, 5) lies outside the
    // block and must keep its colour to the last digit.
    EXPECT_EQ(picture.image().At(0, 0), (Engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture.image().At(5, 5), (Engine::Color32{10, 20, 30, 255}));
    EXPECT_EQ(Engine::Render::TemporaryTargetsInUse(), 0) << "the mask target goes back to the pool";
    glitter->SetEnabled(false);
    EXPECT_FALSE(glitter->HasMaterials());

    Engine::Render::SetSupportsImageEffects(false);
    auto* other = MakeCamera()->gameObject()->AddComponent<GlitterCameraEffect>();
    other->GlitterPostprocessShader = MaskShader();
    other->MixGlittersPostprocessShader = MixShader();
    StepFrames(1);
    EXPECT_FALSE(other->enabled());
    // Pure white is the colour the two shaders would turn red, so an effect that ran in spite of
    // the missing support would show.
    Engine::Raster::Texture untouched(4, 4, {255, 255, 255, 255});
    EXPECT_FALSE(Engine::Render::ApplyPostEffects(*other->GetComponent<Engine::Camera>(), untouched));
    EXPECT_EQ(untouched.image().At(0, 0), (Engine::Color32{255, 255, 255, 255}));
}
