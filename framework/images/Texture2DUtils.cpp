/*
 * Turns image bytes into textures and sprites, encodes textures as PNG or JPEG, and keeps icons as
 * files. Loading an icon resolves the alias to a path and then runs through TryLoadSprite, TryLoad
 * and Create. TryLoad and CacheLikeIconFor log the exceptions they catch, so callers see a false
 * result or nothing.
 */
#include "framework/images/Texture2DUtils.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/image/ImageFile.h"
#include "engine/image/Jpeg.h"
#include "engine/image/Png.h"
#include "engine/system/DurableFile.h"
#include "framework/debug/CatchedException.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq {
namespace {
constexpr int DEFAULT_JPEG_QUALITY = 75;

bool FileExists(const std::string& path) {
    // With an error code a failed check gives false instead of throwing. A directory counts as
    // missing too.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return bytes;
}
}  // namespace

std::shared_ptr<Engine::Texture2D> Texture2DUtils::Create(std::span<const uint8_t> data, TextureFormat format) {
    std::optional<Engine::Image> image = Engine::DecodeImage(data);
    if (!image) return nullptr;
    // Only alpha changes: a pixel of 10, 20, 30, 0 becomes 10, 20, 30, 255.
    if (format == TextureFormat::RGB24)
        for (auto& p : image->pixels) p.a = 255;
    return Engine::Texture2D::Create(std::move(*image));
}

bool Texture2DUtils::TryLoad(const std::string& path, std::shared_ptr<Engine::Texture2D>& texture, TextureFormat format) {
    // Cleared first, so a false result never leaves the caller with an earlier texture.
    texture.reset();
    if (!FileExists(path)) return false;
    try {
        texture = Create(ReadAll(path), format);
    } catch (const std::exception& e) {
        Utils::LogException(e, "Read texture");
        texture.reset();
    }
    return texture != nullptr;
}

std::vector<uint8_t> Texture2DUtils::EncodeToPNG(const Engine::Texture2D& texture) { return Engine::EncodePng(texture.image()); }

std::vector<uint8_t> Texture2DUtils::EncodeToJPG(const Engine::Texture2D& texture) {
    return Engine::EncodeJpeg(texture.image(), DEFAULT_JPEG_QUALITY);
}

void Texture2DUtils::CacheLikeIconFor(std::string_view alias, const Engine::Texture2D& icon) {
    std::optional<std::string> path = ConstSettings::GetStorageIconPath(alias);
    if (!path) return;
    try {
        std::vector<uint8_t> bytes = EncodeToPNG(icon);
        if (bytes.empty()) throw std::runtime_error("the icon has no pixels");
        // The writer returns a reason, empty on success. Throwing it brings each failure here to
        // the one log below.
        if (auto why = Engine::System::WriteFileDurably(*path, bytes); !why.empty()) throw std::runtime_error(why);
    } catch (const std::exception& e) {
        Utils::LogException(e, "Save Icon.");
    }
}

bool Texture2DUtils::TryLoadSprite(const std::string& path, std::shared_ptr<Engine::Sprite>& sprite) {
    sprite.reset();
    // Checked before TryLoad, so that a missing file returns quietly and a false from TryLoad
    // leads to the deletion below.
    if (!FileExists(path)) return false;
    std::shared_ptr<Engine::Texture2D> texture;
    if (TryLoad(path, texture)) {
        // A texture of 256 x 128 gives a sprite of 2.56 x 1.28 units.
        Engine::Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
        sprite = Engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, 100.0f);
        return true;
    }
    Engine::Log::Error("Can't read content at " + path);
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // Removing a file that is already gone sets no error, so only a real failure to delete is
    // logged.
    if (ec) Utils::LogException(std::filesystem::filesystem_error(ec.message(), path, ec), "Delete corrupted cache");
    return false;
}

bool Texture2DUtils::TryLoadIconFor(std::string_view alias, std::shared_ptr<Engine::Sprite>& sprite) {
    std::optional<std::string> path = ConstSettings::GetStorageIconPath(alias);
    if (!path) {
        sprite.reset();
        return false;
    }
    return TryLoadSprite(*path, sprite);
}

}  // namespace Zelq
