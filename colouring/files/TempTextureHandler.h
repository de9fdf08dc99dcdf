#pragma once
// A keyed store of textures that a view loads one picture after another into, so an icon or a
// viewer makes its texture once and reuses it for every later picture. The store owns its
// textures; they go with it.
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Component.h"
#include "engine/image/Image.h"

namespace Engine {
class Texture2D;
}

class TempTextureHandler : public Engine::Component {
public:
    // A new clear texture of that size under `key`; a key already stored is an error and changes nothing.
    void Initialize(const std::string& key, int width, int height);
    // Stores `texture` itself under `key` and keeps a copy of its pixels as the spare texture.
    void Initialize(const std::string& key, std::shared_ptr<Engine::Texture2D> texture);
    // The texture under `key`, or null (and an error) when none is stored.
    [[nodiscard]] std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& key) const;
    [[nodiscard]] bool HasTexture(const std::string& key) const { return m_Textures.count(key) != 0; }

    void OnDestroy() override;

private:
    std::map<std::string, std::shared_ptr<Engine::Texture2D>> m_Textures;
    std::shared_ptr<Engine::Texture2D> m_TempTexture;
};

// Decodes a PNG or JPEG into `texture`, replacing its size and pixels, and applies it. False (and
// the texture unchanged) when the bytes do not decode.
bool LoadImage(Engine::Texture2D& texture, std::span<const uint8_t> bytes);
// The same from a decoded picture.
void LoadImage(Engine::Texture2D& texture, Engine::Image image);
