/*
 * Gives an element its default mesh, one coloured quad over its rect, and decides whether a screen
 * point hits it. Raycast runs its checks in order: the element must be drawn, the point must map
 * into its rect, and then the walk from the element up through its parents must meet no veto.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine::UI {

void UIMesh::AddQuad(Rect r, Color c, Vector2 uvMin, Vector2 uvMax) {
    // Indices count from the vertices already present, so quads can share one mesh: a second quad
    // gets 4, 5, 6, 4, 6, 7.
    int base = static_cast<int>(vertices.size());
    vertices.push_back({{r.xMin(), r.yMin()}, {uvMin.x, uvMin.y}, c});
    vertices.push_back({{r.xMin(), r.yMax()}, {uvMin.x, uvMax.y}, c});
    vertices.push_back({{r.xMax(), r.yMax()}, {uvMax.x, uvMax.y}, c});
    vertices.push_back({{r.xMax(), r.yMin()}, {uvMax.x, uvMin.y}, c});
    for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
}

RectTransform* Graphic::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

bool Graphic::IsDrawn() const {
    if (!isActiveAndEnabled()) return false;
    // The nearest canvas alone decides: if it is disabled, an enabled one further up does not
    // help.
    for (const GameObject* g = gameObject(); g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>()) return c->enabled();
    return false;
}

void Graphic::PopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    if (auto* rt = rectTransform()) mesh.AddQuad(rt->rect(), m_Color);
}

bool ScreenPointToLocalPoint(const RectTransform* rt, Vector2 screenPoint, Vector2& local) {
    if (!rt) return false;
    // Interface world space is screen space, and the screen plane is the element's x-y plane: only
    // the x-y part of the world matrix is inverted, so a scale of 0 in z keeps an element hittable
    // while one of 0 in x or y (a panel shrunk away) takes no hits.
    const Affine m = rt->LocalToWorld();
    const float det = m.c0.x * m.c1.y - m.c1.x * m.c0.y;
    if (det == 0.0f || !std::isfinite(det)) return false;
    const float dx = screenPoint.x - m.t.x, dy = screenPoint.y - m.t.y;
    // Inverse of the 2x2 part by Cramer's rule. With axes (2,0) and (0,2), origin (10,10) and
    // point (14,12), the offset is (4,2), det is 4 and local is (2,1).
    local = {(m.c1.y * dx - m.c1.x * dy) / det, (m.c0.x * dy - m.c0.y * dx) / det};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectangleContainsScreenPoint(const RectTransform* rt, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPoint(rt, screenPoint, local)) return false;
    Rect r = rt->rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!raycastTarget || !IsDrawn()) return false;
    if (!RectangleContainsScreenPoint(rectTransform(), screenPoint)) return false;
    // A group that ignores its parents is still asked itself; it silences the groups above it,
    // while filters above go on being asked.
    bool checkGroups = true;
    for (const GameObject* g = gameObject(); g; g = g->parentObject()) {
        bool stop = false;
        for (auto& c : g->components()) {
            if (!c->enabled()) continue;
            if (auto* filter = TypeCast<const ICanvasRaycastFilter>(c.get())) {
                if (!filter->IsRaycastLocationValid(screenPoint)) return false;
            } else if (auto* group = TypeCast<const CanvasGroup>(c.get())) {
                if (checkGroups) {
                    if (!group->blocksRaycasts) return false;
                    if (group->ignoreParentGroups) checkGroups = false;
                }
            } else if (auto* cv = TypeCast<const Canvas>(c.get())) {
                // The walk ends after this object's remaining components, so a filter sitting
                // beside the canvas still has its say.
                if (cv->overrideSorting() || cv->isRootCanvas()) stop = true;
            }
        }
        if (stop) break;
    }
    return true;
}

}  // namespace Engine::UI
