#pragma once
// The base of everything an interface draws: a colour, whether it takes pointer hits, and a mesh
// in the element's local space. The mesh is model data; engine/render turns it into pixels.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {
class RectTransform;
class Texture2D;
}  // namespace Engine

namespace Engine::UI {

class Canvas;

struct UIVertex {
    Vector2 position;  // local space of the element's RectTransform
    Vector2 uv;        // 0..1, v = 0 at the bottom of the texture
    Color color;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;            // triangles
    std::shared_ptr<Texture2D> texture;  // null: flat colour
    void Clear() {
        vertices.clear();
        indices.clear();
        texture.reset();
    }
    // Adds an axis-aligned quad; uv spans uvMin..uvMax.
    void AddQuad(Rect r, Color c, Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
};

// Something on the parents' path may veto a hit (masks, alpha tests).
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    [[nodiscard]] virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

class Graphic : public Component {
public:
    [[nodiscard]] Color color() const { return m_Color; }
    virtual void SetColor(Color c) { m_Color = c; }
    bool raycastTarget = true;  // false: never hit, events pass to what lies below

    // Multiplies the drawn colour; selectables use it for their transitions.
    [[nodiscard]] Color tintColor() const { return m_Tint; }
    void SetTintColor(Color c) { m_Tint = c; }

    [[nodiscard]] RectTransform* rectTransform() const;
    [[nodiscard]] Canvas* canvas() const;  // the nearest canvas up the hierarchy
    // Drawn: active, enabled and under an enabled canvas.
    [[nodiscard]] bool IsDrawn() const;

    // The mesh in local space, before canvas group alpha and tint.
    virtual void PopulateMesh(UIMesh& mesh) const;
    // Pointer hit at a screen point: inside the rect, and no filter or group on the way up vetoes it.
    [[nodiscard]] virtual bool Raycast(Vector2 screenPoint) const;

protected:
    Color m_Color = Color::white();
    Color m_Tint = Color::white();
};

// Screen point to a RectTransform's local space; false when the rect is degenerate.
bool ScreenPointToLocalPoint(const RectTransform* rt, Vector2 screenPoint, Vector2& local);
// Whether a screen point lies inside a RectTransform's rect.
bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint);

}  // namespace Engine::UI
