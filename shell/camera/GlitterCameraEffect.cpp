/*
 * Start switches the effect off where it cannot work; otherwise each rendered picture goes through
 * two passes, first into a small temporary mask and then, together with that mask, into the
 * destination. The materials live from first use until OnDisable.
 */
#include "shell/camera/GlitterCameraEffect.h"

#include <algorithm>

using Engine::Render::RenderTextureFormat;

// OnRenderImage calls this as well, because OnDisable drops the materials and Start does not run
// again when the component is re-enabled. Existing materials are kept.
void GlitterCameraEffect::EnsureMaterials() {
    if (!m_GlitterMaterial && GlitterPostprocessShader)
        m_GlitterMaterial = std::make_unique<Engine::Raster::Material>(GlitterPostprocessShader, "Glitter");
    if (!m_MixMaterial && MixGlittersPostprocessShader)
        m_MixMaterial = std::make_unique<Engine::Raster::Material>(MixGlittersPostprocessShader, "MixGlitters");
}

void GlitterCameraEffect::Start() {
    // A shader is unsupported here when it cannot set up a quad (no begin function).
    auto supported = [](const auto& shader) { return shader && shader->begin; };
    if (!Engine::Render::SupportsImageEffects() || !GlitterPostprocessShader) {
        SetEnabled(false);
        return;
    }
    EnsureMaterials();
    if (!supported(GlitterPostprocessShader) || !supported(MixGlittersPostprocessShader)) SetEnabled(false);
}

void GlitterCameraEffect::OnDisable() {
    m_GlitterMaterial.reset();
    m_MixMaterial.reset();
}

void GlitterCameraEffect::OnRenderImage(const Engine::Raster::TexturePtr& source, Engine::Raster::Texture& destination) {
    EnsureMaterials();
    if (!source || !HasMaterials()) return;
    // Shifting by a negative or too large count is undefined in C++, so the scene's value is
    // limited first.
    int shift = std::clamp(DownSample, 0, 16);
    // The support test is on the half-float format; the mask itself is one 8-bit channel.
    RenderTextureFormat format = Engine::Render::SupportsRenderTextureFormat(RenderTextureFormat::RGHalf)
                                     ? RenderTextureFormat::R8
                                     : RenderTextureFormat::ARGB32;
    // A 1920 by 1080 picture with DownSample 1 gets a 960 by 540 mask.
    auto mask = Engine::Render::GetTemporary(source->width() >> shift, source->height() >> shift, format);
    m_MixMaterial->SetTexture(MASK_TEXTURE, mask.texture);
    // The mask has to be drawn before the second pass, which reads it through the mix material.
    Engine::Render::Blit(source, *mask.texture, *m_GlitterMaterial);
    Engine::Render::Blit(source, destination, *m_MixMaterial);
    // The material lets go of the mask before its release, so it keeps no reference to a texture
    // that may be reused.
    m_MixMaterial->SetTexture(MASK_TEXTURE, nullptr);
    Engine::Render::ReleaseTemporary(mask);
}
