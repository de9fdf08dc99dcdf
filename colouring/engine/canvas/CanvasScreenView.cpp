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
    probe.isPointerOverUI = [](Engine::Vector2 screen) { return !Engine::UI::EventSystem::RaycastAll(screen).empty(); };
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
    if (!screen || !canvas || !renderer || !m_Texture || canvas->Width <= 0 || canvas->Height <= 0) return;
    // The world rectangle in view (the bounds of the turned view), in texture pixels of the page.
    const CameraView& view = screen->Camera();
    const Engine::Rect p = view.pixelRect();
    const Engine::Vector2 c = canvas->Position();
    const float ppu = static_cast<float>(m_Texture->width()) / canvas->Width;
    const float left = c.x - canvas->Width / 2, bottom = c.y - canvas->Height / 2;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Engine::Vector2 corner : {Engine::Vector2{p.xMin(), p.yMin()}, Engine::Vector2{p.xMin(), p.yMax()},
                                         Engine::Vector2{p.xMax(), p.yMin()}, Engine::Vector2{p.xMax(), p.yMax()}}) {
        const Engine::Vector3 w = view.ScreenToWorldPoint({corner.x, corner.y, 0});
        const float tx = (w.x - left) * ppu, ty = (w.y - bottom) * ppu;
        x0 = std::min(x0, tx), x1 = std::max(x1, tx), y0 = std::min(y0, ty), y1 = std::max(y1, ty);
    }
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1), iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(m_Texture->width(), static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(m_Texture->height(), static_cast<int>(std::ceil(y1)) + 1);
    const Engine::RectInt shown{ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)};
    if (shown == m_Shown && renderer->sprite()) return;
    m_Shown = shown;
    if (shown.width == 0 || shown.height == 0) {  // the page is out of view
        renderer->SetSprite(nullptr);
        return;
    }
    const Engine::Rect rect{static_cast<float>(shown.x), static_cast<float>(shown.y), static_cast<float>(shown.width),
                            static_cast<float>(shown.height)};
    renderer->SetSprite(Engine::Sprite::Create(m_Texture, rect, {0.5f, 0.5f}, ppu));
    // The sprite's centre sits on the centre of the part it shows.
    renderer->transform()->SetLocalPosition(
        {(rect.x + rect.width / 2) / ppu - canvas->Width / 2, (rect.y + rect.height / 2) / ppu - canvas->Height / 2, 0});
}

}  // namespace Chromix::Controllers
