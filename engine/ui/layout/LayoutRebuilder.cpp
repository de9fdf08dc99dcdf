#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>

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

void PostOrder(GameObject* go, bool horizontal) {
    if (!go->activeInHierarchy()) return;
    for (auto& child : go->children()) PostOrder(child.get(), horizontal);
    ForEach<ILayoutElement>(go, [&](ILayoutElement& e) {
        if (horizontal) e.CalculateLayoutInputHorizontal();
        else e.CalculateLayoutInputVertical();
    });
}

void PreOrder(GameObject* go, bool horizontal) {
    if (!go->activeInHierarchy()) return;
    auto apply = [&](ILayoutController& c) {
        if (horizontal) c.SetLayoutHorizontal();
        else c.SetLayoutVertical();
    };
    // An object sizes itself before it places its children.
    ForEach<ILayoutSelfController>(go, apply);
    ForEach<ILayoutController>(go, [&](ILayoutController& c) {
        if (!TypeCast<ILayoutSelfController>(&c)) apply(c);
    });
    for (auto& child : go->children()) PreOrder(child.get(), horizontal);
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
    GameObject* go = root->gameObject();
    PostOrder(go, true);
    PreOrder(go, true);
    PostOrder(go, false);
    PreOrder(go, false);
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
