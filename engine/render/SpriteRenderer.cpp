/*
 * Registers sprite renderers for drawing while they are enabled and computes the world corners of
 * their sprites.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/SceneRenderer.h"

namespace Engine {
namespace {
// Starts at 1, so serial 0 belongs to a renderer that was never enabled.
uint64_t g_NextSerial = 1;
}

uint64_t Render::NextEnableSerial() { return g_NextSerial++; }

void SpriteRenderer::OnEnable() {
    m_Serial = g_NextSerial++;
    Render::AddSpriteRenderer(this);
    Render::EnsureDrawHook();
}
void SpriteRenderer::OnDisable() { Render::RemoveSpriteRenderer(this); }

void SpriteRenderer::GetWorldCorners(Vector3 out[4]) const {
    Vector2 size = m_Sprite ? m_Sprite->size() : Vector2{};
    Vector2 pivot = m_Sprite ? m_Sprite->pivot() : Vector2{0.5f, 0.5f};
    float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    // Negates both edges, then swaps them so that x0 stays the left one: -0.2..0.8 becomes
    // -0.8..0.2.
    if (flipX) std::swap(x0 = -x0, x1 = -x1);
    if (flipY) std::swap(y0 = -y0, y1 = -y1);
    Affine m = transform()->LocalToWorld();
    out[0] = m.Point({x0, y0, 0});
    out[1] = m.Point({x0, y1, 0});
    out[2] = m.Point({x1, y1, 0});
    out[3] = m.Point({x1, y0, 0});
}

}  // namespace Engine
