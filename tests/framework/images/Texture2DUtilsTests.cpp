/*
 * Exercises Texture2DUtils on real files in the test's data folder. The fixture supplies a raw
 * byte writer and a small valid PNG, so a test decides what lies on disk and then loads it as a
 * texture, a sprite or an icon cached under an alias. Failed loads are checked by their false
 * return, and where it matters also by the null output pointer and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/image/Png.h"
#include "framework/settings/ZelqSettings.h"
#include "framework/images/Texture2DUtils.h"
#include "support/EngineTest.h"

using namespace Zelq;

class Textures : public ZelqTest::EngineTest {
protected:
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        auto path = (DataFolder() / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // One colour fills all six pixels, so any pixel can be probed. Its alpha of 40 shows whether a
    // load kept the transparency.
    static std::vector<uint8_t> SmallPng() {
        Engine::Image image;
        image.width = 3;
        image.height = 2;
        image.pixels.assign(6, Engine::Color32{10, 20, 30, 40});
        return Engine::EncodePng(image);
    }
};

TEST_F(Textures, CorruptFileIsLoggedAndDeletedAndThenSimplyMissing) {
    std::vector<uint8_t> noise(257);
    // The bytes start 11, 48, 85, while a PNG signature starts with 137, so decoding must fail.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<uint8_t>(i * 37 + 11);
    std::string path = Write("icon.png", noise);
    std::shared_ptr<Engine::Sprite> sprite;
    EXPECT_FALSE(Texture2DUtils::TryLoadSprite(path, sprite));
    EXPECT_EQ(sprite, nullptr);
    EXPECT_TRUE(Logs().Contains("Can't read content at " + path));
    EXPECT_FALSE(std::filesystem::exists(path)) << "deleted so the cache can be filled again";

    // Without this the error logged by the first load would still be there and the check for an
    // empty log below would fail.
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
    // RGB24 has no alpha channel, so the stored 40 must read back as 255.
    ASSERT_TRUE(Texture2DUtils::TryLoad(path, opaque, Texture2DUtils::TextureFormat::RGB24));
    EXPECT_EQ(opaque->GetPixel(1, 1), (Engine::Color32{10, 20, 30, 255}));
    // The pointer still holds the texture loaded above, so the null check proves that a failed
    // load resets its output.
    EXPECT_FALSE(Texture2DUtils::TryLoad((DataFolder() / "none.png").string(), opaque));
    EXPECT_EQ(opaque, nullptr);
}

TEST_F(Textures, IconsAreCachedByAliasAndReadBack) {
    auto icon = Texture2DUtils::Create(SmallPng());
    ASSERT_NE(icon, nullptr);
    Texture2DUtils::CacheLikeIconFor("com.example.paint", *icon);
    auto path = ConstSettings::GetStorageIconPath("com.example.paint");
    ASSERT_TRUE(path);
    EXPECT_TRUE(std::filesystem::exists(*path));
    std::shared_ptr<Engine::Sprite> sprite;
    ASSERT_TRUE(Texture2DUtils::TryLoadIconFor("com.example.paint", sprite));
    EXPECT_EQ(sprite->texture()->width(), 3);
    EXPECT_FALSE(Texture2DUtils::TryLoadIconFor("", sprite));

    auto jpg = Texture2DUtils::EncodeToJPG(*icon);
    // Checked with ASSERT because the next lines index into the bytes; FF D8 is the marker that
    // starts a JPEG.
    ASSERT_GE(jpg.size(), 3u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
}
