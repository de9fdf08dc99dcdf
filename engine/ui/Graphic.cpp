#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine::UI {

void UIMesh::AddQuad(Rect r, Color c, Vector2 uvMin, Vector2 uvMax) {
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
    // Interface world space is screen space, so the inverse of the world matrix is enough.
    Affine inv = rt->WorldToLocal();
    Vector3 p = inv.Point(Vector3{screenPoint.x, screenPoint.y, rt->position().z});
    local = {p.x, p.y};
    return std::isfinite(p.x) && std::isfinite(p.y);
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
                if (cv->overrideSorting() || cv->isRootCanvas()) stop = true;
            }
        }
        if (stop) break;
    }
    return true;
}

}  // namespace Engine::UI
