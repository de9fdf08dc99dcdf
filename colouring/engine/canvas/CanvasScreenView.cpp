#include "colouring/engine/canvas/CanvasScreenView.h"

#include <algorithm>
#include <cmath>

#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/raster/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/events/EventSystem.h"

namespace Chromix::Controllers {

void CanvasScreenView::Awake() {
    // A child of its own: the sprite moves with the part in view, the canvas stays where it is.
    auto* page = Engine::GameObject::Create("PageView", transform());
    page->SetLayer(gameObject()->layer());
    m_Renderer = page->AddComponent<Engine::SpriteRenderer>();
}

void CanvasScreenView::OnEnable() {
    // The stroke input asks the same hit test the interface uses for its presses.
    auto& probe = ScreenCameraController::Interface();
    probe.hasEventSystem = [] { return Engine::UI::EventSystem::current() != nullptr; };
    probe.isPointerOverUI = [](Engine::Vector2 screen) { return Engine::UI::EventSystem::RaycastFirst(screen).has_value(); };
}

void CanvasScreenView::OnDisable() { ScreenCameraController::Interface() = InterfaceProbe{}; }

void CanvasScreenView::LateUpdate() {
    auto* screen = ScreenCamera.Get();
    if (!screen || !Canvas) return;
    const int w = Engine::Screen::width(), h = Engine::Screen::height();
    // Input and drawing both use the new size at once; the fit undoes a zoom, as a turn of the phone does.
    if (m_ScreenWidth >= 0 && (w != m_ScreenWidth || h != m_ScreenHeight)) screen->CameraSize.SetupCameraParameters();
    m_ScreenWidth = w, m_ScreenHeight = h;
    FollowView();
    UploadChangedView();
    CutToView();
}

void CanvasScreenView::FollowView() {
    auto* cam = Camera.Get();
    auto* screen = ScreenCamera.Get();
    if (!cam || !screen) return;
    const CameraView& view = screen->Camera();
    auto* t = cam->transform();
    t->SetPosition({view.position.x, view.position.y, t->position().z});
    t->SetEulerAngles({0, 0, view.rotation});
    cam->orthographicSize = view.orthographicSize;
    cam->rect = view.rect;
}

void CanvasScreenView::UploadChangedView() {
    auto* screen = ScreenCamera.Get();
    auto* canvas = Canvas.Get();
    auto* renderer = m_Renderer.Get();
    if (!screen || !canvas || !renderer) return;
    const auto& view = screen->SharedView();
    if (!view || !view->IsValid()) return;
    // The window shows the composed view's own pixels; only what changed is uploaded.
    if (!m_Texture || m_Texture->width() != view->width() || m_Texture->height() != view->height() ||
        &m_Texture->image() != &view->image()) {
        (void)view->TakeChanged();  // the new texture uploads all of it
        m_Texture = Engine::Texture2D::Share(view);
        m_Shown = {};
        renderer->SetSprite(nullptr);
        return;
    }
    bool changed = false;
    for (const Engine::RectInt& rect : view->TakeChanged()) {
        const Engine::RectInt r = Engine::Raster::ClipRect(rect, view->width(), view->height());
        if (r.width <= 0 || r.height <= 0) continue;
        m_Texture->MarkChanged(r);
        changed = true;
    }
    if (changed) m_Texture->Apply();
}

void CanvasScreenView::CutToView() {
    auto* screen = ScreenCamera.Get();
    auto* canvas = Canvas.Get();
    auto* renderer = m_Renderer.Get();
    const Engine::Raster::Texture* paint = canvas ? canvas->PaintTexture() : nullptr;
    if (!screen || !canvas || !renderer || !m_Texture || !paint || canvas->Width <= 0 || canvas->Height <= 0) return;
    const ViewPlacement& place = screen->Placement();
    if (place == m_Shown && renderer->sprite()) return;
    m_Shown = place;
    if (place.width == 0 || place.height == 0 || m_Texture->width() != place.width || m_Texture->height() != place.height) {
        renderer->SetSprite(nullptr);  // out of view, or the view not yet composed at this placement
        return;
    }
    // The view covers the shown part from its lower-left corner, `scale` view pixels a paint pixel.
    const float ppu = static_cast<float>(paint->width()) / canvas->Width;
    renderer->SetSprite(Engine::Sprite::Create(
        m_Texture, {0, 0, static_cast<float>(place.width), static_cast<float>(place.height)}, {0, 0}, ppu * place.scale));
    renderer->transform()->SetLocalPosition({static_cast<float>(place.shown.x) / ppu - canvas->Width / 2,
                                             static_cast<float>(place.shown.y) / ppu - canvas->Height / 2, 0});
}

}  // namespace Chromix::Controllers
