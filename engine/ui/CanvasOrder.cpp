/*
 * Builds the draw list of the interface from the enabled canvases. Each canvas that heads its own
 * sort group gets one entry, filled by a depth-first walk that carries the mask rectangle down and
 * stops at nested canvases with their own group. The groups are then sorted by sorting order. The
 * list is built anew on each call and holds plain pointers, so it should not outlive the objects
 * it names.
 */
#include "engine/ui/CanvasOrder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace Engine::UI {
namespace {
// No value means no clipping, so rectangles that do not meet must give an empty one instead. For x
// ranges 0..10 and 20..30, x0 is 20 and x1 is 10, and the max turns that into 20..20.
std::optional<Rect> Intersect(const std::optional<Rect>& a, Rect b) {
    if (!a) return b;
    float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
    float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// The upright box around the four corners; a rotated mask therefore clips to its bounding box, not
// to its own outline.
Rect ScreenBounds(const RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

void Collect(GameObject* go, SortGroup& group, std::optional<Rect> clip, bool isGroupRoot) {
    if (!go->activeInHierarchy()) return;
    // The group's own canvas may override sorting too, so it is exempt from this test; otherwise
    // its group would stay empty.
    if (!isGroupRoot)
        if (auto* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting()) return;  // its own group
    // One look at each component (this runs for every object, twice a frame).
    bool masks = false;
    for (auto& comp : go->components()) {
        if (auto* g = TypeCast<Graphic>(comp.get())) {
            // Uses the clip from above: a mask on this same object limits the children, not the
            // object's own graphics.
            if (g->isActiveAndEnabled()) group.graphics.push_back({g, clip});
        } else if (comp->enabled() && (TypeCast<Mask>(comp.get()) || TypeCast<RectMask2D>(comp.get()))) {
            masks = true;
        }
    }
    std::optional<Rect> childClip = clip;
    if (auto* rt = go->rectTransform(); rt && masks) childClip = Intersect(childClip, ScreenBounds(rt));
    // Children follow their parent's graphics and go in sibling order, which makes the list the
    // draw order.
    for (auto& child : go->children()) Collect(child.get(), group, childClip, false);
}

bool HasRaycaster(const Canvas* canvas) {
    for (const GameObject* g = canvas->gameObject(); g; g = g->parentObject())
        if (auto* r = g->GetComponent<GraphicRaycaster>(); r && r->enabled()) return true;
    return false;
}
}  // namespace

std::vector<SortGroup> CollectSortGroups() {
    std::vector<SortGroup> groups;
    for (Canvas* c : Canvas::AllCanvases()) {
        // A canvas that belongs to another's group is skipped here; its graphics are gathered by
        // the walk from that group's canvas.
        if (!c->isActiveAndEnabled() || c->sortGroupCanvas() != c) continue;
        SortGroup g;
        g.canvas = c;
        g.sortingOrder = c->sortingOrder();
        g.raycast = HasRaycaster(c);
        // Masks above a nested canvas still clip it.
        std::optional<Rect> clip;
        for (GameObject* p = c->gameObject()->parentObject(); p; p = p->parentObject())
            if (auto* rt = p->rectTransform())
                for (auto& comp : p->components())
                    if (comp->enabled() && (TypeCast<Mask>(comp.get()) || TypeCast<RectMask2D>(comp.get())))
                        clip = Intersect(clip, ScreenBounds(rt));
        Collect(c->gameObject(), g, clip, true);
        groups.push_back(std::move(g));
    }
    // Must be stable: equal sorting orders keep the enable order that AllCanvases gives.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const SortGroup& a, const SortGroup& b) { return a.sortingOrder < b.sortingOrder; });
    return groups;
}

}  // namespace Engine::UI
