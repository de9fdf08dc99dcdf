#pragma once
// The CPU rasteriser: textured quads with vertex colours and second coordinates, drawn with a
// material's per-pixel shader; scaled and same-size copies; clear; read-back.
//
// Coordinates are target pixels, x to the right and y up from the bottom row; pixel (i, j) covers
// [i, i+1) x [j, j+1) and is drawn when its centre lies inside the quad. Every call marks what it
// changed on the target.
//
// Index: Quad, DrawQuad, DrawQuads | Clear, Copy, CopyRect, Blit | ReadPixelsRgb | sampling and blending helpers
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/raster/Material.h"
#include "engine/raster/Texture.h"

namespace Engine::Raster {

// A parallelogram (a rotated, scaled rectangle), corners in loop order. Values are interpolated
// affinely from corners 0, 1 and 3, which is exact for parallelograms.
struct Quad {
    Vector2 position[4];  // target pixels
    Vector2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Vector2 uv2[4] = {};
    Color color[4] = {Color::white(), Color::white(), Color::white(), Color::white()};

    // A rectangle of `size` centred on `centre`, turned by `degrees` counter-clockwise; corners
    // bottom-left, top-left, top-right, bottom-right before the turn.
    static Quad Rotated(Vector2 centre, Vector2 size, float degrees);
};

// Draws the quad with the material's shader, only inside `clip` when given. Returns the covered
// rectangle (clipped), empty when nothing was drawn.
RectInt DrawQuad(Texture& target, const Quad& quad, const Material& material, const RectInt* clip = nullptr);

// One quad of a DrawQuads call; a null material draws nothing.
struct QuadDraw {
    Quad quad;
    const Material* material = nullptr;
    std::optional<RectInt> clip;
};
// Draws the quads in order, with the picture DrawQuad one after another would give. Quads whose
// shaders allow it are set up first and their rows shared among the worker threads when they
// cover enough pixels (a frame of large brush dabs).
void DrawQuads(Texture& target, const std::vector<QuadDraw>& draws);

// The render target that read-back and clears address by default, as the host engine has one.
[[nodiscard]] Texture* ActiveRenderTarget();
void SetActiveRenderTarget(Texture* target);
// Makes a target active and puts the previous one back when it goes out of scope, on every path.
class ScopedRenderTarget {
public:
    explicit ScopedRenderTarget(Texture* target) : m_Previous(ActiveRenderTarget()) { SetActiveRenderTarget(target); }
    ~ScopedRenderTarget() { SetActiveRenderTarget(m_Previous); }
    ScopedRenderTarget(const ScopedRenderTarget&) = delete;  // would restore twice
    ScopedRenderTarget& operator=(const ScopedRenderTarget&) = delete;

private:
    Texture* m_Previous;
};

void Clear(Texture& target, Color32 colour);
// Same-size copy; false (nothing copied) when the sizes differ.
bool Copy(const Texture& source, Texture& target);
// Copies one rectangle between textures of the same size.
bool CopyRect(const Texture& source, Texture& target, RectInt rect);
// Scaled copy of the whole source onto the whole target, bilinear; a same-size blit is a copy.
void Blit(const Texture& source, Texture& target);
// Scaled copy into a plain image (for icons); bilinear.
void BlitToImage(const Image& source, Image& target);

// Tightly packed 8-bit RGB of `rect` (clipped), first row the bottom one.
[[nodiscard]] std::vector<uint8_t> ReadPixelsRgb(const Texture& source, RectInt rect);
[[nodiscard]] std::vector<uint8_t> ReadPixelsRgb(const Image& source);

// --- helpers for shaders -------------------------------------------------------------------------

// Bilinear sample with clamped edges; uv 0..1 spans the image. Channels 0..255 as floats.
struct Sample4 {
    float r, g, b, a;
};
[[nodiscard]] Sample4 SampleBilinear(const Image& image, float u, float v);
// Nearest texel with clamped edges.
[[nodiscard]] inline const Color32& SampleNearest(const Image& image, float u, float v) {
    int x = static_cast<int>(u * static_cast<float>(image.width));
    int y = static_cast<int>(v * static_cast<float>(image.height));
    x = x < 0 ? 0 : (x >= image.width ? image.width - 1 : x);
    y = y < 0 ? 0 : (y >= image.height ? image.height - 1 : y);
    return image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
}
// "Over": src channels 0..255 (float), src alpha 0..255.
inline void BlendOver(Color32& dst, float r, float g, float b, float a) {
    if (a <= 0.0f) return;
    const float k = a * (1.0f / 255.0f), inv = 1.0f - k;
    dst.r = static_cast<uint8_t>(r * k + dst.r * inv + 0.5f);
    dst.g = static_cast<uint8_t>(g * k + dst.g * inv + 0.5f);
    dst.b = static_cast<uint8_t>(b * k + dst.b * inv + 0.5f);
    dst.a = static_cast<uint8_t>(a + dst.a * inv + 0.5f > 255.0f ? 255.0f : a + dst.a * inv + 0.5f);
}

}  // namespace Engine::Raster
