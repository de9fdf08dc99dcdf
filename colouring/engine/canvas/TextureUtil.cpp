/*
 * Sizes render textures for materials in whole pixels: SetupRenderTextureOnMaterial keeps a
 * material's main texture and resizes it in place, or creates one and sets it.
 */
#include "colouring/engine/canvas/TextureUtil.h"

#include <cmath>

namespace Chromix::Utils::TextureUtil {

Engine::Raster::TexturePtr CreateRenderTexture(float width, float height) {
    return std::make_shared<Engine::Raster::Texture>(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)),
                                                     Engine::Color32{0, 0, 0, 0}, "RenderTexture");
}

// A size going from 100.2 to 100.7 rounds up to 101 both times, so the texture keeps its contents.
void UpdateRenderTextureSize(Engine::Raster::Texture& t, float width, float height) {
    // Compared with the whole-pixel size it would get, so a fractional size does not clear it every time.
    if (t.width() != static_cast<int>(std::ceil(width)) || t.height() != static_cast<int>(std::ceil(height)))
        t.Resize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

// Holders of an existing texture keep a valid pointer, since the same object is resized.
Engine::Raster::TexturePtr SetupRenderTextureOnMaterial(Engine::Raster::Material& material, float width, float height) {
    if (auto existing = material.GetTexturePtr(Engine::Raster::MAIN_TEX)) {
        UpdateRenderTextureSize(*existing, width, height);
        return existing;
    }
    auto t = CreateRenderTexture(width, height);
    material.SetMainTexture(t);
    return t;
}

}  // namespace Chromix::Utils::TextureUtil
