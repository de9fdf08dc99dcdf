/*
 * A zoom reads the background's borders, limits the wanted position for the final view size, and
 * returns one sequence that moves and resizes the camera together. ResetCamera builds the same
 * kind of sequence towards the saved start values. Those change only when a zoom is asked to save
 * them, so a chain of zooms that should return to the first view saves on its first call alone.
 */
#include "shell/camera/CameraZoomer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Reset.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/camera/CameraBounds.h"

namespace {
Engine::Ref<CameraZoomer>& Instance() {
    static Engine::ClassWide<Engine::Ref<CameraZoomer>> ref;
    return *ref;
}

float ScreenAspect() {
    int h = Engine::Screen::height();
    // A height of zero would divide by zero, so the view then counts as square.
    return h > 0 ? static_cast<float>(Engine::Screen::width()) / static_cast<float>(h) : 1.0f;
}

Engine::Tween OrthoSizeTween(Engine::Camera* cam, float to, float duration, Engine::Ease ease) {
    // The callbacks hold a Ref and check it at each step, so the tween does nothing once the
    // camera is gone.
    Engine::Ref<Engine::Camera> ref(cam);
    auto t = Engine::Tween::To<float>([ref] { return ref ? ref->orthographicSize : 0.0f; },
                                      [ref](float v) {
                                          if (ref) ref->orthographicSize = v;
                                      },
                                      to, duration, cam);
    t.SetEase(ease);
    return t;
}
}  // namespace

CameraZoomer* CameraZoomer::instance() { return Instance().Get(); }

void CameraZoomer::Awake() {
    Instance() = this;
    m_Camera = GetComponent<Engine::Camera>();
}

void CameraZoomer::GetBorders(Engine::Vector2& borderMin, Engine::Vector2& borderMax) const {
    // Both are cleared first, so without a background the caller gets zero vectors instead of
    // leftover values.
    borderMin = borderMax = {};
    auto* bg = m_Background.Get();
    if (!bg) return;
    Engine::Rect local = PlayIC::CameraBounds::LocalBounds(*bg);
    Engine::Vector2 c = local.center();
    Engine::Vector2 e{local.width * 0.5f, local.height * 0.5f};
    float s = bg->transform()->localScale().x;  // the x scale serves both axes
    Engine::Vector3 p = bg->transform()->position();
    // A 20 by 10 sprite with a centred pivot, scale 2 and position (3, 0) gives borders from (-17,
    // -10) to (23, 10).
    borderMin = {(c.x - e.x) * s + p.x, (c.y - e.y) * s + p.y};
    borderMax = {(c.x + e.x) * s + p.x, (c.y + e.y) * s + p.y};
}

Engine::Vector3 CameraZoomer::SetToBorder(Engine::Vector2 wanted, Engine::Vector2 borderMin, Engine::Vector2 borderMax,
                                          float targetOrthoSize) const {
    Engine::Vector3 cur = m_Camera ? m_Camera->transform()->position() : transform()->position();
    // The orthographic size is half the view's height, so these are the distances from the centre
    // to the view's edges.
    float hw = ScreenAspect() * targetOrthoSize;
    float hh = targetOrthoSize;
    // With borders -17 and 23 and a half-width of 8, the centre may lie between -9 and 15: a
    // wanted 20 becomes 15 and a wanted -12 becomes -9.
    auto axis = [](float want, float current, float lo, float hi, float half) {
        if (want == current) return current;
        if (want < lo + half) return lo + half;
        if (want > hi - half) return hi - half;
        return want;
    };
    return {axis(wanted.x, cur.x, borderMin.x, borderMax.x, hw), axis(wanted.y, cur.y, borderMin.y, borderMax.y, hh), cur.z};
}

Engine::Sequence CameraZoomer::ZoomCameraToPosition(float orthoSize, Engine::Vector2 position, float duration,
                                                    bool saveStartValue, Engine::Ease easeMove, Engine::Ease easeZoom) {
    auto* cam = m_Camera.Get();
    if (!cam) return Engine::Sequence();
    // Saved before the tweens are made; during a running zoom this records the in-between view,
    // not the one it started from.
    if (saveStartValue) {
        m_StartPosition = cam->transform()->position();
        m_StartOrthoSize = cam->orthographicSize;
    }
    Engine::Vector2 lo, hi;
    GetBorders(lo, hi);
    // The limit uses the size at the end of the zoom, not the current one, because a smaller view
    // may go closer to the borders.
    Engine::Vector3 target = SetToBorder(position, lo, hi, orthoSize);
    auto seq = Engine::Sequence::Create();
    seq.Append(Engine::Tween::Move(cam->transform(), {.to = target, .duration = duration, .ease = easeMove}));
    // Join runs the resize alongside the move, where Append would start it afterwards.
    seq.Join(OrthoSizeTween(cam, orthoSize, duration, easeZoom));
    return seq;
}

Engine::Sequence CameraZoomer::ResetCamera(float duration) {
    auto* cam = m_Camera.Get();
    if (!cam) return Engine::Sequence();
    auto seq = Engine::Sequence::Create();
    // The saved position is used as it is, with no border check.
    seq.Append(Engine::Tween::Move(cam->transform(), {.to = m_StartPosition, .duration = duration}));
    seq.Join(OrthoSizeTween(cam, m_StartOrthoSize, duration, Engine::DEFAULT_EASE));
    return seq;
}
