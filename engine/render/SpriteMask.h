#pragma once
// Sprite masks: a sprite renderer whose maskInteraction asks for it is drawn only inside (or only
// outside) the shapes of the live sprite masks, a mask's shape being the texels of its sprite whose
// alpha is above its cutoff. Masks draw nothing themselves.
//
// The masked picture is made on the CPU, texel by texel of the masked sprite, and kept until the
// sprite, its renderer's place or a mask changes; it suits the few small masked sprites of a
// scene (tiles, splashes), not a full screen.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Engine {

class SpriteRenderer;

class SpriteMask : public Component {
public:
    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { m_Sprite = std::move(s); }
    float alphaCutoff = 0.2f;  // 0..1: texels with more alpha than this belong to the shape

    // Whether the world point lies inside the mask's shape.
    [[nodiscard]] bool Covers(Vector2 worldPoint) const;

private:
    std::shared_ptr<Sprite> m_Sprite;
};

namespace Render {
// The picture to draw for a masked renderer, covering its sprite's rect, or null when the renderer
// is not masked. Live, enabled masks only.
[[nodiscard]] std::shared_ptr<Texture2D> MaskedPicture(const SpriteRenderer& renderer);
}  // namespace Render

}  // namespace Engine
