#pragma once
// A rectangle of a texture with a pivot, shown by sprite renderers and interface images.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace Engine {

class Sprite {
public:
    // `rect` in texture pixels; `pivot` as a fraction of the rect (0.5, 0.5 is the centre);
    // `pixelsPerUnit` texture pixels per world unit.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, Vector4 border = {});
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return m_Texture; }
    [[nodiscard]] Rect rect() const { return m_Rect; }
    [[nodiscard]] Vector2 pivot() const { return m_Pivot; }  // fraction of the rect
    [[nodiscard]] float pixelsPerUnit() const { return m_PixelsPerUnit; }
    [[nodiscard]] Vector4 border() const { return m_Border; }  // left, bottom, right, top pixels (kept for sliced images)
    // Size in world units.
    [[nodiscard]] Vector2 size() const { return {m_Rect.width / m_PixelsPerUnit, m_Rect.height / m_PixelsPerUnit}; }
    // Texture coordinates (0..1, v up) of the rect's corners.
    [[nodiscard]] Vector2 uvMin() const;
    [[nodiscard]] Vector2 uvMax() const;

    std::string name;

private:
    std::shared_ptr<Texture2D> m_Texture;
    Rect m_Rect{};
    Vector2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = 100.0f;
    Vector4 m_Border{};
};

}  // namespace Engine
