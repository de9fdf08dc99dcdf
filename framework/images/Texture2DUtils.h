#pragma once
// Images as textures and sprites: loading from files (PNG or JPEG), encoding, and the cache of
// promotional icons in the application's data folder. A cached file that cannot be read is
// deleted, so the cache can be filled again.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace Zelq {

class Texture2DUtils {
public:
    // RGB24 keeps no alpha: every pixel decodes opaque.
    enum class TextureFormat { RGBA32, RGB24 };

    // False, without a log, when no file exists at `path`; otherwise whether a texture was made.
    // Failures are logged with the prefix "Read texture".
    static bool TryLoad(const std::string& path, std::shared_ptr<Engine::Texture2D>& texture,
                        TextureFormat format = TextureFormat::RGBA32);
    // The decoded image (PNG or JPEG); nullptr when the bytes are not one.
    [[nodiscard]] static std::shared_ptr<Engine::Texture2D> Create(std::span<const uint8_t> data,
                                                                   TextureFormat format = TextureFormat::RGBA32);
    [[nodiscard]] static std::vector<uint8_t> EncodeToPNG(const Engine::Texture2D& texture);
    [[nodiscard]] static std::vector<uint8_t> EncodeToJPG(const Engine::Texture2D& texture);  // quality 75

    // Writes the icon's PNG to the alias's cache path, replacing any file.
    static void CacheLikeIconFor(std::string_view alias, const Engine::Texture2D& icon);
    // A sprite over the whole texture, pivot at the centre, 100 pixels per unit. A file that exists
    // but cannot be loaded is logged ("Can't read content at " and the path) and deleted.
    static bool TryLoadSprite(const std::string& path, std::shared_ptr<Engine::Sprite>& sprite);
    static bool TryLoadIconFor(std::string_view alias, std::shared_ptr<Engine::Sprite>& sprite);
};

}  // namespace Zelq
