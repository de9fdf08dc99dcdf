#pragma once
// Draws a sprite at its transform. Sprites sort by sorting layer, then order in layer, then
// distance (larger z is farther and draws first), then the order they were enabled.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace Engine {

// How a sprite renderer meets the sprite masks (SpriteMask.h).
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Component {
public:
    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { m_Sprite = std::move(s); }
    Color color = Color::white();
    bool flipX = false;  // mirrors around the pivot
    bool flipY = false;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    // World-space corners: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;

    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] uint64_t enableSerial() const { return m_Serial; }

private:
    std::shared_ptr<Sprite> m_Sprite;
    uint64_t m_Serial = 0;
};

namespace Render {
// Sprites and lines share one count of enabling, which breaks their ties in the sorting.
[[nodiscard]] uint64_t NextEnableSerial();
}  // namespace Render

}  // namespace Engine
