#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeCast.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace Engine::UI {
namespace {
template <class T, class F>
void ForEach(GameObject* go, F&& fn) {
    for (auto& c : go->components())
        if (c->enabled())
            if (auto* t = TypeCast<T>(c.get())) fn(*t);
}

bool HoldsController(const GameObject& go) {
    return std::any_of(go.components().begin(), go.components().end(),
                       [](const auto& c) { return TypeCast<ILayoutController>(c.get()) != nullptr; });
}

// The objects of a tree that hold a layout controller, children before parents and parents before
// children. Only they take part: an element keeps layout input only where it is a controller too
// (a layout group), and other elements answer their sizes when asked.
struct Controllers {
    uint64_t version = 0;
    std::vector<GameObject*> childrenFirst, parentsFirst;
};
void Collect(GameObject* go, Controllers& out) {
    const bool holds = HoldsController(*go);
    if (holds) out.parentsFirst.push_back(go);
    for (const auto& child : go->children()) Collect(child.get(), out);
    if (holds) out.childrenFirst.push_back(go);
}
// Kept per tree until any hierarchy changes, so a frame's layout pass does not walk every object.
const Controllers& ControllersOf(GameObject* root) {
    static std::unordered_map<const GameObject*, Controllers> kept;
    const uint64_t now = GameObject::StructureVersion();
    auto it = kept.find(root);
    if (it != kept.end() && it->second.version == now) return it->second;
    if (kept.size() > 64) std::erase_if(kept, [now](const auto& e) { return e.second.version != now; });
    Controllers& c = kept[root];
    c = {now, {}, {}};
    Collect(root, c);
    return c;
}

void CalculateInputs(const std::vector<GameObject*>& objects, bool horizontal) {
    for (GameObject* go : objects) {
        if (!go->activeInHierarchy()) continue;
        ForEach<ILayoutElement>(go, [&](ILayoutElement& e) {
            if (horizontal) e.CalculateLayoutInputHorizontal();
            else e.CalculateLayoutInputVertical();
        });
    }
}

void SetLayouts(const std::vector<GameObject*>& objects, bool horizontal) {
    for (GameObject* go : objects) {
        if (!go->activeInHierarchy()) continue;
        auto apply = [&](ILayoutController& c) {
            if (horizontal) c.SetLayoutHorizontal();
            else c.SetLayoutVertical();
        };
        // An object sizes itself before it places its children.
        ForEach<ILayoutSelfController>(go, apply);
        ForEach<ILayoutController>(go, [&](ILayoutController& c) {
            if (!TypeCast<ILayoutSelfController>(&c)) apply(c);
        });
    }
}

float GetProperty(const RectTransform* rt, float (ILayoutElement::*prop)() const, float defaultValue) {
    if (!rt) return 0;
    float result = defaultValue;
    int maxPriority = INT32_MIN;
    for (auto& c : rt->gameObject()->components()) {
        if (!c->enabled()) continue;
        auto* e = TypeCast<ILayoutElement>(c.get());
        if (!e) continue;
        float v = (e->*prop)();
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > maxPriority) {
            result = v;
            maxPriority = p;
        } else if (p == maxPriority && v > result) {
            result = v;
        }
    }
    return result;
}
}  // namespace

namespace LayoutRebuilder {
void Rebuild(RectTransform* root) {
    if (!root) return;
    // Asked for at each step: a controller may add objects as it lays them out.
    for (const bool horizontal : {true, false}) {
        CalculateInputs(ControllersOf(root->gameObject()).childrenFirst, horizontal);
        SetLayouts(ControllersOf(root->gameObject()).parentsFirst, horizontal);
    }
}
}  // namespace LayoutRebuilder

namespace LayoutUtility {
float GetMinSize(const RectTransform* rt, int axis) {
    return GetProperty(rt, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight, 0);
}
float GetPreferredSize(const RectTransform* rt, int axis) {
    float pref = GetProperty(rt, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight, 0);
    return std::max(GetMinSize(rt, axis), pref);
}
float GetFlexibleSize(const RectTransform* rt, int axis) {
    return GetProperty(rt, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight, 0);
}
}  // namespace LayoutUtility

void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    auto* rt = gameObject()->rectTransform();
    if (mode == FitMode::Unconstrained || !rt) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace Engine::UI
