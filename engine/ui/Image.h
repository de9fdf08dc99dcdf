#pragma once
// An interface picture: a sprite (or a flat colour without one), drawn simple, sliced (by the
// sprite's border) or filled. Tiled images, and sliced ones of a sprite without a border, are drawn
// as simple ones.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine::UI {

class Image : public Graphic, public ILayoutElement, public ICanvasRaycastFilter {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };
    enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
    enum class Origin180 { Bottom, Left, Top, Right };
    enum class Origin360 { Bottom, Right, Top, Left };

    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { m_Sprite = std::move(s); }
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    [[nodiscard]] float fillAmount() const { return m_FillAmount; }
    void SetFillAmount(float f) { m_FillAmount = Mathf::Clamp01(f); }  // clamped to 0..1
    bool fillClockwise = true;
    int fillOrigin = 0;  // one of the Origin* enumerations for the fill method
    bool preserveAspect = false;
    // Hits need at least this sprite alpha (0..1) under the pointer; 0 hits the whole rect.
    float alphaHitTestMinimumThreshold = 0;

    // Sizes the rect to the sprite's pixels (at 100 pixels per canvas unit scaled by the sprite's ppu).
    void SetNativeSize();

    void PopulateMesh(UIMesh& mesh) const override;
    [[nodiscard]] bool IsRaycastLocationValid(Vector2 screenPoint) const override;

    [[nodiscard]] float minWidth() const override { return 0; }
    [[nodiscard]] float preferredWidth() const override;
    [[nodiscard]] float minHeight() const override { return 0; }
    [[nodiscard]] float preferredHeight() const override;

    // The rectangle the sprite covers inside the element's rect (after preserveAspect).
    [[nodiscard]] Rect DrawingRect() const;

protected:
    // Where a point `at` of the drawn rect `r` falls in the sprite's rect, as fractions 0..1 (the
    // alpha test reads that texel): in proportion, or through the slices of a sliced image.
    [[nodiscard]] virtual Vector2 SpriteFraction(Vector2 at, Rect r) const;

private:
    bool AddSliced(UIMesh& mesh, Rect r, Vector2 uv0, Vector2 uv1) const;
    std::shared_ptr<Sprite> m_Sprite;
    float m_FillAmount = 1;
};

}  // namespace Engine::UI
