/*
 * Checks small helpers one at a time: camera lookup and world edges, loading and caching of
 * textures, a typed variable store, and three components that act as frames pass. The tests use
 * real objects, files in the test's data folder and the captured log, and look at results from
 * outside. Components are configured right after being added, and frames are then stepped to let
 * them work. File tests build their own small inputs, so they need no assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/image/Png.h"
#include "engine/render/Camera.h"
#include "framework/services/BufferManager.h"
#include "framework/coroutines/DestroyWithDelay.h"
#include "framework/warnings/EndlessRotation.h"
#include "framework/layout/GetScreen.h"
#include "framework/debug/ObsoletedPrefabComponent.h"
#include "framework/images/Texture2DUtils.h"
#include "framework/settings/ZelqSettings.h"
#include "support/EngineTest.h"

using namespace Zelq;

class ScreenBounds : public ZelqTest::EngineTest {};

// Cameras are added from the weakest match to the strongest, and the answer must change each time:
// none, then a lone camera, then one named "Main Camera", then one tagged MainCamera, which wins
// over the name.
TEST_F(ScreenBounds, FindsTheCameraNamedMainWhenNoneIsTagged) {
    EXPECT_EQ(GetScreen::FindCamera(), nullptr);
    auto* ui = Engine::GameObject::Create("UI")->AddComponent<Engine::Camera>();
    EXPECT_EQ(GetScreen::FindCamera(), ui) << "the only camera";
    auto* named = Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    EXPECT_EQ(GetScreen::FindCamera(), named);
    auto* tagged = Engine::GameObject::Create("World");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Engine::Camera>();
    EXPECT_EQ(GetScreen::FindCamera(), main);
}

TEST_F(ScreenBounds, EdgesFollowTheCamerasPositionSizeAndAspect) {
    Engine::Screen::SetSize(200, 100);
    auto* go = Engine::GameObject::Create("Main Camera");
    go->transform()->SetPosition({2, 1, -10});
    auto* cam = go->AddComponent<Engine::Camera>();
    // The orthographic size is half the visible height, so the view is 10 high and, at aspect 2,
    // 20 wide. Around the camera at (2, 1) this gives x from 2 - 10 = -8 to 12 and y from 1 - 5 =
    // -4 to 6.
    cam->orthographicSize = 5;
    ASSERT_FLOAT_EQ(cam->aspect(), 2.0f);
    EXPECT_FLOAT_EQ(GetScreen::left(), -8);
    EXPECT_FLOAT_EQ(GetScreen::right(), 12);
    EXPECT_FLOAT_EQ(GetScreen::bottom(), -4);
    EXPECT_FLOAT_EQ(GetScreen::top(), 6);
    EXPECT_FLOAT_EQ(GetScreen::width(), 20);
    EXPECT_FLOAT_EQ(GetScreen::height(), 10);
    EXPECT_EQ(GetScreen::MinWorld(cam), (Engine::Vector3{-8, -4, -10}));
    EXPECT_EQ(GetScreen::MaxWorld(cam), (Engine::Vector3{12, 6, -10}));
    // The pixel at the upper right corner of the 200 x 100 screen must land on the right and top
    // edges found above, 12 and 6. In the other direction, the camera's own x and y map to the
    // middle pixel, (100, 50).
    Engine::Vector3 world = GetScreen::ScreenToWorldPoint({200, 100, 10});
    EXPECT_NEAR(world.x, 12, 1e-4f);
    EXPECT_NEAR(world.y, 6, 1e-4f);
    Engine::Vector2 screen = GetScreen::WorldToScreenPoint({2, 1, 0});
    EXPECT_NEAR(screen.x, 100, 1e-3f);
    EXPECT_NEAR(screen.y, 50, 1e-3f);
}

class Textures : public ZelqTest::EngineTest {
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        auto path = (DataFolder() / name).string();
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // file is complete before the path is handed to a loader.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    static std::vector<uint8_t> SmallPng() {
        Engine::Image image;
        image.width = 3;
        image.height = 2;
        // Six equal pixels fill the 3 x 2 image. The alpha of 40 is neither 0 nor 255, which lets
        // a test tell a kept alpha channel from one forced to opaque.
        image.pixels.assign(6, Engine::Color32{10, 20, 30, 40});
        return Engine::EncodePng(image);
    }
};

TEST_F(Textures, CorruptFileIsLoggedAndDeletedAndThenSimplyMissing) {
    std::vector<uint8_t> noise(257);
    // A fixed formula gives the same bytes on each run. The first is 11, whereas a PNG file starts
    // with 137, so decoding has to fail.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 37 + 11);
    std::string path = Write("icon.png", noise);
    std::shared_ptr<Engine::Sprite> sprite;
    EXPECT_FALSE(Texture2DUtils::TryLoadSprite(path, sprite));
    EXPECT_EQ(sprite, nullptr);
    EXPECT_TRUE(Logs().Contains("Can't read content at " + path));
    EXPECT_FALSE(std::filesystem::exists(path)) << "deleted so the cache can be filled again";

    // The first attempt logged an error and removed the file. The log is emptied so that the
    // second attempt, which finds nothing, can be shown to stay silent.
    Logs().Clear();
    EXPECT_FALSE(Texture2DUtils::TryLoadSprite(path, sprite));
    EXPECT_TRUE(Logs().Entries().empty()) << "a missing file is no failure";
}

TEST_F(Textures, LoadsSpritesOverTheWholeTextureAndDecodesOpaqueForRgb24) {
    std::string path = Write("picture.png", SmallPng());
    std::shared_ptr<Engine::Sprite> sprite;
    ASSERT_TRUE(Texture2DUtils::TryLoadSprite(path, sprite));
    EXPECT_EQ(sprite->rect(), (Engine::Rect{0, 0, 3, 2}));
    EXPECT_EQ(sprite->pivot(), (Engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit(), 100.0f);
    EXPECT_EQ(sprite->texture()->GetPixel(1, 1).a, 40);

    std::shared_ptr<Engine::Texture2D> opaque;
    // The same file is decoded without an alpha channel: the colour stays 10, 20, 30 and alpha
    // reads 255 instead of 40.
    ASSERT_TRUE(Texture2DUtils::TryLoad(path, opaque, Texture2DUtils::TextureFormat::RGB24));
    EXPECT_EQ(opaque->GetPixel(1, 1), (Engine::Color32{10, 20, 30, 255}));
    // The output still holds the texture from the load above. A failed load must reset it to null,
    // so a caller cannot go on using an old picture by mistake.
    EXPECT_FALSE(Texture2DUtils::TryLoad((DataFolder() / "none.png").string(), opaque));
    EXPECT_EQ(opaque, nullptr);
}

TEST_F(Textures, IconsAreCachedByAliasAndReadBack) {
    auto icon = Texture2DUtils::Create(SmallPng());
    ASSERT_NE(icon, nullptr);
    Texture2DUtils::CacheLikeIconFor("com.example.paint", *icon);
    // The path is optional, so it is asserted before it is dereferenced below.
    auto path = ConstSettings::GetStorageIconPath("com.example.paint");
    ASSERT_TRUE(path);
    EXPECT_TRUE(std::filesystem::exists(*path));
    std::shared_ptr<Engine::Sprite> sprite;
    ASSERT_TRUE(Texture2DUtils::TryLoadIconFor("com.example.paint", sprite));
    EXPECT_EQ(sprite->texture()->width(), 3);
    EXPECT_FALSE(Texture2DUtils::TryLoadIconFor("", sprite));

    auto jpg = Texture2DUtils::EncodeToJPG(*icon);
    ASSERT_GE(jpg.size(), 3u);
    // JPEG data begins with the bytes FF D8, which is enough to recognise the format without
    // decoding it.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
}

class Buffer : public ZelqTest::EngineTest {};

TEST_F(Buffer, ValuesAreTypedAndTheTableGoesWithItsLastEntry) {
    EXPECT_EQ(BufferManager::GetVar<int>("missing", 5), 5);
    BufferManager::SetVar("level", 3);
    EXPECT_EQ(BufferManager::GetVar<int>("level"), 3);
    // A value is returned just for the type it was stored as. Asking for another type gives the
    // caller's default, or 0 for an int when no default is passed, as further down.
    EXPECT_EQ(BufferManager::GetVar<std::string>("level", "none"), "none") << "an int asked as text";
    BufferManager::SetVar("level", std::string("three"));
    EXPECT_EQ(BufferManager::GetVar<std::string>("level"), "three");
    EXPECT_EQ(BufferManager::GetVar<int>("level"), 0);
    // Overwriting "level" kept it a single entry, so this one removal empties the table and the
    // table itself goes. The next SetVar creates it anew.
    BufferManager::RemoveVar("level");
    EXPECT_FALSE(BufferManager::HasTable());
    BufferManager::SetVar("again", 1.5f);
    EXPECT_TRUE(BufferManager::HasTable());
    EXPECT_EQ(BufferManager::GetVar<float>("again"), 1.5f);
}

class SmallComponents : public ZelqTest::EngineTest {};

TEST_F(SmallComponents, EndlessRotationTurnsByItsSpeedEveryFrame) {
    auto* go = Engine::GameObject::Create("wheel");
    go->AddComponent<EndlessRotation>();
    StepFrames(60);
    // Sixty frames give 60 degrees, so the default speed is one degree about z per frame.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 60, 1e-2f);
    EXPECT_NEAR(go->transform()->localEulerAngles().x, 0, 1e-3f);

    auto* tilted = Engine::GameObject::Create("tilted");
    tilted->transform()->SetLocalEulerAngles({30, 0, 0});
    tilted->AddComponent<EndlessRotation>()->SetSpeed({0, 0, 2});
    // Ten frames at 2 degrees each make 20 about z. The 30 degree tilt about x must survive, which
    // holds because the turn is applied in the object's local space.
    StepFrames(10);
    Engine::Vector3 e = tilted->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-2f) << "turns about its own z axis";
    EXPECT_NEAR(e.z, 20, 1e-2f);
}

TEST_F(SmallComponents, DestroyWithDelayRemovesItsObjectLater) {
    auto* go = Engine::GameObject::Create("spark");
    auto* d = go->AddComponent<Utility::DestroyWithDelay>();
    d->seconds = 0.5f;
    // The reference turns false once the object is destroyed. The raw pointer could not be tested
    // for that.
    Engine::Ref<Engine::GameObject> ref = go;
    // Started by hand after seconds is set. The half second must run out between the 20th and the
    // 40th frame of default length.
    d->OnStart();
    StepFrames(20);
    EXPECT_TRUE(ref);
    StepFrames(20);
    EXPECT_FALSE(ref);
}

TEST_F(SmallComponents, ObsoletedContentLogsAndHidesItself) {
    Engine::SceneManager::Register("Garden", [] {
        auto* old = Engine::GameObject::Create("OldTree");
        // The text is assigned after AddComponent returns, yet it appears in the log, so the
        // message must be written later than the adding itself.
        old->AddComponent<Utility::ObsoletedPrefabComponent>()->comment = "use Tree";
    });
    Engine::SceneManager::LoadSceneImmediate("Garden");
    StepFrames(1);
    EXPECT_TRUE(Logs().Contains("Game object OldTree on scene Garden are obsoleted: use Tree"));
    Engine::GameObject* old = nullptr;
    // The object was created inside the scene's builder, so it is looked up by name among the
    // roots, where it remains although inactive.
    for (auto* c : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        if (c->name() == "OldTree") old = c;
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(old->activeSelf());
}
