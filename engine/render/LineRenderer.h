#pragma once
// A polyline in the scene: positions joined by straight segments of one width, with round joins
// and round caps, a colour that runs from `startColor` to `endColor` along the line's length, and
// an optional soft glow around it. Lines sort with sprites (sorting layer, order, distance, then
// the order they were enabled) and draw through the scene renderer; fewer than two positions draw
// nothing.
//
// The look comes from the material's properties:
//   "_Color"  tints the line and is the glow's colour (white when unset)
//   "_Glow"   how far the glow reaches beyond the line's edge, in line widths (0, the default: none)
//   "_Core"   0..1, how far the middle of the line whitens, for a lit-tube look (0: flat)
//
// Every change of the positions marks the line changed, so the picture is drawn again.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/raster/Material.h"

namespace Engine {

class LineRenderer : public Component {
public:
    // ---- positions (world units, or local to the transform when !useWorldSpace) ----
    [[nodiscard]] int positionCount() const { return static_cast<int>(m_Positions.size()); }
    // Grows with positions at the origin, or drops positions from the end; negative counts are 0.
    void SetPositionCount(int count);
    // Out-of-range reads answer the origin; out-of-range writes are ignored.
    [[nodiscard]] Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    [[nodiscard]] const std::vector<Vector3>& GetPositions() const { return m_Positions; }
    // Replaces every position; the count becomes the span's size.
    void SetPositions(std::span<const Vector3> positions);
    void AddPosition(Vector3 position);
    // Drop the first or the last position (the tail or the head shortens); nothing when empty.
    void RemoveFirstPosition();
    void RemoveLastPosition();

    // ---- look ----
    float width = 0.1f;  // world units across the line; negative is 0
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool loop = false;          // a last segment joins the last position to the first
    bool useWorldSpace = true;  // false: positions move with the object's transform
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // The material shared with other lines, as a template gives it; null draws as a white material.
    std::shared_ptr<Raster::Material> sharedMaterial;
    // This line's own material: a copy of the shared one made on first use, so setting "_Color"
    // here changes this line only.
    Raster::Material& material();

    // ---- for drawing ----
    // Grows by one at every change of the positions.
    [[nodiscard]] uint64_t version() const { return m_Version; }
    [[nodiscard]] uint64_t enableSerial() const { return m_Serial; }
    // The material drawing uses: the line's own, else the shared one; null when neither is set.
    [[nodiscard]] const Raster::Material* drawMaterial() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed() { ++m_Version; }
    std::vector<Vector3> m_Positions;
    std::shared_ptr<Raster::Material> m_OwnMaterial;
    uint64_t m_Version = 0;
    uint64_t m_Serial = 0;
};

namespace Render {
// Enabled line renderers in the order they were enabled.
[[nodiscard]] std::span<LineRenderer* const> EnabledLineRenderers();
}  // namespace Render

}  // namespace Engine
