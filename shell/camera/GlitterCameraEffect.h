#pragma once
// A full-screen glitter: a mask of the sparkling parts is drawn from the picture at a reduced
// size by one shader, then a second shader mixes the picture with that mask ("_GlitterMaskTex").
#include <memory>

#include "engine/raster/Material.h"
#include "engine/render/PostEffect.h"

class GlitterCameraEffect : public Engine::Render::PostEffect {
public:
    static constexpr const char* MASK_TEXTURE = "_GlitterMaskTex";

    int DownSample = 1;  // the mask is (width >> DownSample) × (height >> DownSample)
    std::shared_ptr<const Engine::Raster::Shader> GlitterPostprocessShader;      // picture -> mask
    std::shared_ptr<const Engine::Raster::Shader> MixGlittersPostprocessShader;  // picture + mask -> output

    void Start() override;
    void OnDisable() override;
    void OnRenderImage(const Engine::Raster::TexturePtr& source, Engine::Raster::Texture& destination) override;

    [[nodiscard]] bool HasMaterials() const { return m_GlitterMaterial && m_MixMaterial; }

private:
    void EnsureMaterials();
    // Made on first use and never saved with the scene.
    std::unique_ptr<Engine::Raster::Material> m_GlitterMaterial;
    std::unique_ptr<Engine::Raster::Material> m_MixMaterial;
};
