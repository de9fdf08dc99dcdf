// A sprite turned by a quarter keeps its picture turned on the screen (the software renderer
// would otherwise copy it upright).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "support/EngineTest.h"

using namespace Engine;

namespace {

class TurnedSprite : public ZelqTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_Backend = Platform::CreateHeadless(200, 120);
    }
    void TearDown() override {
        if (auto* r = m_Backend->Renderer()) Render::ReleaseRenderer(r);
        m_Backend.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<Platform::Backend> m_Backend;
};

TEST_F(TurnedSprite, EachQuarterTurnMovesThePicturesTopAround) {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->orthographicSize = 0.6f;  // 100 pixels per unit, the origin at (100, 60)
    // Red on top, blue below (texture rows run from the bottom).
    auto texture = Texture2D::Create(8, 8, {0, 0, 255, 255});
    for (int y = 4; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, {255, 0, 0, 255});
    texture->Apply();
    auto* go = GameObject::Create("Sprite");
    go->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(texture, {0, 0, 8, 8}, {0.5f, 0.5f}, 8));
    struct Row {
        float degrees;                 // anticlockwise
        int redX, redY, blueX, blueY;  // picture pixels, y up
    };
    for (const Row& row :
         {Row{0, 100, 100, 100, 20}, Row{90, 60, 60, 140, 60}, Row{180, 100, 20, 100, 100}, Row{270, 140, 60, 60, 60}}) {
        go->transform()->SetEulerAngles({0, 0, row.degrees});
        StepFrames();
        const Image img = m_Backend->ReadPixels();
        EXPECT_GT(img.At(row.redX, row.redY).r, 200) << row.degrees;
        EXPECT_GT(img.At(row.blueX, row.blueY).b, 200) << row.degrees;
    }
}

}  // namespace
