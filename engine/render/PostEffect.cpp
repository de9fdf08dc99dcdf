/*
 * Runs a camera object's effects in turn on a CPU picture and gives them their tools: a full-size
 * blit, support flags and a pool of scratch textures. The flags and the pool live in one State
 * reached through S(). Each GetTemporary needs a matching ReleaseTemporary, or its texture stays
 * marked in use and later requests make the pool grow.
 */
#include "engine/render/PostEffect.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/raster/Rasterizer.h"
#include "engine/render/Camera.h"

namespace Engine::Render {

namespace {
struct Pooled {
    Raster::TexturePtr texture;
    bool inUse = false;
};
struct State {
    bool imageEffects = true;
    // Indexed by the value of RenderTextureFormat, so a new format needs another entry here.
    bool formats[3] = {true, true, true};
    std::vector<Pooled> pool;
};
State& S() {
    static ClassWide<State> s;
    return *s;
}
}  // namespace

bool ApplyPostEffects(const Camera& camera, Raster::Texture& picture) {
    GameObject* go = camera.gameObject();
    if (!go || !S().imageEffects) return false;
    bool ran = false;
    for (PostEffect* effect : go->GetComponents<PostEffect>()) {
        if (!effect->isActiveAndEnabled()) continue;
        // A fresh copy for each effect, so it reads the previous effect's result while writing to
        // a separate output.
        auto source = std::make_shared<Raster::Texture>(picture);
        Raster::Texture output(picture.width(), picture.height());
        effect->OnRenderImage(source, output);
        picture.Assign(output.image());
        ran = true;
    }
    return ran;
}

void Blit(const Raster::TexturePtr& source, Raster::Texture& destination, const Raster::Material& material) {
    // The caller's material is const, so the source is set on a local copy.
    Raster::Material m(material);
    m.SetMainTexture(source);
    float w = static_cast<float>(destination.width()), h = static_cast<float>(destination.height());
    Raster::Quad quad;
    quad.position[0] = {0, 0};
    quad.position[1] = {0, h};
    quad.position[2] = {w, h};
    quad.position[3] = {w, 0};
    Raster::DrawQuad(destination, quad, m);
}

bool SupportsImageEffects() { return S().imageEffects; }
bool SupportsRenderTextureFormat(RenderTextureFormat format) { return S().formats[static_cast<int>(format)]; }
void SetSupportsImageEffects(bool supported) { S().imageEffects = supported; }
void SetSupportsRenderTextureFormat(RenderTextureFormat format, bool supported) {
    S().formats[static_cast<int>(format)] = supported;
}

TemporaryTarget GetTemporary(int width, int height, RenderTextureFormat format) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Only the size is matched, not the format: a released 16x16 ARGB32 target can serve a 16x16
    // R8 request. Nothing is cleared here, so a reused texture may still hold old pixels.
    for (auto& p : S().pool)
        if (!p.inUse && p.texture->width() == width && p.texture->height() == height) {
            p.inUse = true;
            return {p.texture, format, true};
        }
    S().pool.push_back({std::make_shared<Raster::Texture>(width, height), true});
    return {S().pool.back().texture, format, true};
}

void ReleaseTemporary(const TemporaryTarget& target) {
    // Matched by texture pointer; a target from outside the pool changes nothing. The texture
    // stays in the pool for reuse.
    for (auto& p : S().pool)
        if (p.texture == target.texture) p.inUse = false;
}

int TemporaryTargetsInUse() {
    return static_cast<int>(std::count_if(S().pool.begin(), S().pool.end(), [](auto& p) { return p.inUse; }));
}

}  // namespace Engine::Render
