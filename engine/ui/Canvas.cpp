/*
 * Keeps the list of enabled canvases and fits root canvases to the screen. Enabling a canvas adds
 * it to the list and sizes it at once; disabling takes it out. Drawing order and forced updates
 * both start from AllCanvases, so a disabled canvas takes part in neither. Nested canvases are
 * left alone by UpdateRoot and find their root or sort group by walking up the parents.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Reset.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Engine::UI {
namespace {
std::vector<Ref<Canvas>>& Registry() {
    static ClassWide<std::vector<Ref<Canvas>>> list;
    return *list;
}
}  // namespace

bool Canvas::isRootCanvas() const {
    GameObject* p = gameObject() ? gameObject()->parentObject() : nullptr;
    return !p || !p->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() const {
    // Starts with itself and lets each canvas found higher up replace it, so the topmost one wins.
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* g = gameObject()->parentObject(); g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>()) root = c;
    return root;
}

Canvas* Canvas::sortGroupCanvas() const {
    // A nested canvas without overrideSorting is passed over and the walk goes on to its parents,
    // ending at the latest at a root.
    for (const GameObject* g = gameObject(); g; g = g->parentObject())
        if (auto* c = g->GetComponent<Canvas>())
            if (c->overrideSorting() || c->isRootCanvas()) return c;
    return const_cast<Canvas*>(this);
}

std::vector<Canvas*> Canvas::AllCanvases() {
    std::vector<Canvas*> out;
    auto& reg = Registry();
    // Drops references whose canvas is gone, so the result holds no null. The caller gets a copy,
    // and canvases enabled or disabled during its loop do not disturb the iteration.
    std::erase_if(reg, [](const Ref<Canvas>& r) { return !r; });
    for (auto& r : reg) out.push_back(r.Get());
    return out;
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    EventSystem::EnsureFrameHooks();
    Render::EnsureDrawHook();
    UpdateRoot();
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

void Canvas::UpdateRoot() {
    if (!isRootCanvas()) return;
    auto* rt = gameObject()->rectTransform();
    if (!rt) return;
    // Must come before the sizing, because Apply changes m_ScaleFactor, which the lines below
    // divide and scale by.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) scaler->Apply();
    Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Size and scale cancel out in pixels: 1920x1080 at factor 2 gives a 960x540 root, scaled by 2
    // and centred at (960, 540), so its corners land on the screen's corners.
    rt->SetRootSize(screen / m_ScaleFactor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetEulerAngles({0, 0, 0});
    rt->SetPosition(Vector3{screen.x * 0.5f, screen.y * 0.5f, 0});
    rt->SetLocalScale({m_ScaleFactor, m_ScaleFactor, 1});
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : AllCanvases()) {
        if (!c->isRootCanvas()) continue;
        c->UpdateRoot();
        if (auto* rt = c->gameObject()->rectTransform()) LayoutRebuilder::Rebuild(rt);
    }
}

}  // namespace Engine::UI
