#include "colouring/engine/canvas/CanvasScreenView.h"

#include <algorithm>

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
    auto* renderer = GetComponent<Engine::SpriteRenderer>();
    m_Renderer = renderer ? renderer : gameObject()->AddComponent<Engine::SpriteRenderer>();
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
    CopyChangedView();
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

void CanvasScreenView::CopyChangedView() {
    auto* screen = ScreenCamera.Get();
    auto* canvas = Canvas.Get();
    auto* renderer = m_Renderer.Get();
    if (!screen || !canvas || !renderer) return;
    Engine::Raster::Texture& view = screen->View();
    if (!view.IsValid()) return;
    if (!m_Texture || m_Texture->width() != view.width() || m_Texture->height() != view.height()) {
        (void)view.TakeChanged();  // the new texture starts as a copy of all of it
        m_Texture = Engine::Texture2D::Create(Engine::Image(view.image()));
        // The sprite covers the canvas rectangle, whatever the paint texture's size.
        const float ppu = canvas->Width > 0 ? static_cast<float>(view.width()) / canvas->Width : 1.0f;
        renderer->SetSprite(Engine::Sprite::Create(
            m_Texture, {0, 0, static_cast<float>(view.width()), static_cast<float>(view.height())}, {0.5f, 0.5f}, ppu));
        return;
    }
    const Engine::Image& from = view.image();
    Engine::Image& to = m_Texture->MutableImage();
    bool changed = false;
    for (const Engine::RectInt& rect : view.TakeChanged()) {
        const Engine::RectInt r = Engine::Raster::ClipRect(rect, view.width(), view.height());
        if (r.width <= 0 || r.height <= 0) continue;
        for (int y = r.y; y < r.y + r.height; ++y) {
            const auto src = from.Row(y).subspan(static_cast<size_t>(r.x), static_cast<size_t>(r.width));
            std::copy(src.begin(), src.end(), to.Row(y).begin() + r.x);
        }
        m_Texture->MarkChanged(r);
        changed = true;
    }
    if (changed) m_Texture->Apply();
}

}  // namespace Chromix::Controllers
