/*
 * Keeps the colour picture apart from the one put in the renderer, so the grey can be changed or
 * taken back at any time. Every LateUpdate runs Refresh, which first looks for a picture set from
 * elsewhere and then for a changed amount. Grey does the pixel arithmetic in integers.
 */
#include "games/puzzle/GrayscaleSprite.h"

#include "engine/core/GameObject.h"
#include "engine/image/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace {

// Each pixel moved toward its luminance by `amount`; alpha kept.
Engine::Image Grey(const Engine::Image& source, float amount) {
    Engine::Image out = source;
    const int k = static_cast<int>(amount * 256.0f + 0.5f);  // 0..256
    // At half grey k is 128: (200, 100, 50) has luminance 124 and becomes (162, 112, 87).
    for (Engine::Color32& c : out.pixels) {
        // Rec. 601 weights in 1/256ths.
        const int l = (77 * c.r + 150 * c.g + 29 * c.b) >> 8;
        c.r = static_cast<uint8_t>(c.r + (((l - c.r) * k) >> 8));
        c.g = static_cast<uint8_t>(c.g + (((l - c.g) * k) >> 8));
        c.b = static_cast<uint8_t>(c.b + (((l - c.b) * k) >> 8));
    }
    return out;
}

}  // namespace

void GrayscaleSprite::Awake() {
    if (!m_Renderer) m_Renderer = GetComponent<Engine::SpriteRenderer>();
}

void GrayscaleSprite::LateUpdate() { Refresh(); }

void GrayscaleSprite::Refresh() {
    auto* renderer = m_Renderer.Get();
    if (!renderer) return;
    // A picture the renderer got from elsewhere is the new colour picture.
    if (renderer->sprite() != m_Shown) {
        m_Source = renderer->sprite();
        m_Shown = m_Source;
        m_ShownAmount = 0;
    }
    const float amount = Engine::Mathf::Clamp01(Amount());
    if (amount == m_ShownAmount || !m_Source || !m_Source->texture()) return;
    m_ShownAmount = amount;
    if (amount <= 0) {
        m_Shown = m_Source;
    } else {
        const auto& src = *m_Source;
        // Made from the source, not from the last copy, so repeated changes do not add up.
        auto grey = Engine::Texture2D::Create(Grey(src.texture()->image(), amount));
        m_Shown = Engine::Sprite::Create(grey, src.rect(), src.pivot(), src.pixelsPerUnit(), src.border());
        m_Shown->name = src.name + " (grey)";
    }
    // m_Shown already holds this sprite, so the next Refresh does not take it for a new colour
    // picture.
    renderer->SetSprite(m_Shown);
}
