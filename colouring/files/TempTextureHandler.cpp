/*
 * Stores textures under string keys for other code to fetch, and fills a texture from an image or
 * from encoded bytes. A key is set once: Initialize refuses one already in use and leaves the
 * stored texture alone. OnDestroy drops the handler's references, but a texture lives on while
 * someone else shares it.
 */
#include "colouring/files/TempTextureHandler.h"

#include "engine/core/Log.h"
#include "engine/image/ImageFile.h"
#include "engine/render/Texture2D.h"

void TempTextureHandler::Initialize(const std::string& key, int width, int height) {
    if (HasTexture(key)) {
        Engine::Log::Error("TextureHandler already has texture with this key stored!");
        return;
    }
    auto texture = Engine::Texture2D::Create(width, height);
    texture->Apply();
    m_Textures[key] = std::move(texture);
}

void TempTextureHandler::Initialize(const std::string& key, std::shared_ptr<Engine::Texture2D> texture) {
    if (HasTexture(key)) {
        Engine::Log::Error("TextureHandler already has texture with this key stored!");
        return;
    }
    // Copies the pixels into a separate texture, so later changes to the stored one do not reach
    // it. This has to come before the move below, which empties the pointer.
    if (texture) m_TempTexture = Engine::Texture2D::Create(Engine::Image(texture->image()));
    m_Textures[key] = std::move(texture);
}

std::shared_ptr<Engine::Texture2D> TempTextureHandler::GetTexture(const std::string& key) const {
    auto it = m_Textures.find(key);
    if (it == m_Textures.end()) {
        Engine::Log::Error("TextureHandler has no texture with this key!");
        return nullptr;
    }
    return it->second;
}

void TempTextureHandler::OnDestroy() {
    m_Textures.clear();
    m_TempTexture.reset();
}

// Bytes that cannot be decoded return false before the texture is touched, so it keeps its old
// picture.
bool LoadImage(Engine::Texture2D& texture, std::span<const uint8_t> bytes) {
    auto image = Engine::DecodeImage(bytes);
    if (!image) return false;
    LoadImage(texture, std::move(*image));
    return true;
}

void LoadImage(Engine::Texture2D& texture, Engine::Image image) {
    texture.Assign(std::move(image));
    texture.Apply();
}
