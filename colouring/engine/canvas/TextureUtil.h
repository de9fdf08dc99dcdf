#pragma once
// Render textures for materials.
#include "engine/raster/Material.h"

namespace Chromix::Utils::TextureUtil {
// Width and height raised to whole pixels (ceiling); cleared to transparent black.
[[nodiscard]] Engine::Raster::TexturePtr CreateRenderTexture(float width, float height);
void UpdateRenderTextureSize(Engine::Raster::Texture& texture, float width, float height);
// The material's main texture, resized when needed, or a new one set on it.
Engine::Raster::TexturePtr SetupRenderTextureOnMaterial(Engine::Raster::Material& material, float width, float height);
}  // namespace Chromix::Utils::TextureUtil
