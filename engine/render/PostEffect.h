#pragma once
// Full-screen image effects on a camera. After a camera's picture is drawn, every live PostEffect
// on the camera's object runs in component order: each reads the picture so far and writes the
// output, which the next effect reads. Effects work on CPU textures (engine/raster), so a test
// can run one on a picture of its own with ApplyPostEffects.
#include "engine/core/Component.h"
#include "engine/raster/Material.h"
#include "engine/raster/Texture.h"

namespace Engine {
class Camera;
}

namespace Engine::Render {

// What a temporary target is meant to hold. Pixels are always RGBA8 here; the format records
// the intent, and support can be switched off per format to exercise fallbacks.
enum class RenderTextureFormat { ARGB32, R8, RGHalf };

class PostEffect : public Component {
public:
    // `source` is the camera's picture; write the result into `destination` (same size).
    virtual void OnRenderImage(const Raster::TexturePtr& source, Raster::Texture& destination) = 0;
};

// Runs the live effects of `camera`'s object on `picture` in place; false when none ran.
bool ApplyPostEffects(const Camera& camera, Raster::Texture& picture);
// Draws `source` over the whole of `destination` through `material` (its _MainTex is `source`).
void Blit(const Raster::TexturePtr& source, Raster::Texture& destination, const Raster::Material& material);

[[nodiscard]] bool SupportsImageEffects();
[[nodiscard]] bool SupportsRenderTextureFormat(RenderTextureFormat format);
// Tests: pretend a device without image effects, or without one format.
void SetSupportsImageEffects(bool supported);
void SetSupportsRenderTextureFormat(RenderTextureFormat format, bool supported);

// Temporary targets from a pool: taken and given back within one effect. Released targets are
// reused for the same size.
struct TemporaryTarget {
    Raster::TexturePtr texture;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    bool bilinear = true;
};
TemporaryTarget GetTemporary(int width, int height, RenderTextureFormat format);
void ReleaseTemporary(const TemporaryTarget& target);
[[nodiscard]] int TemporaryTargetsInUse();

}  // namespace Engine::Render
