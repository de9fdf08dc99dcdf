/*
 * Turns the safe area, a pixel rect, into anchor fractions for a RectTransform and into world
 * points of the scene's camera. Awake finds the transform and makes the first fit; after that
 * Refresh() compares the area with lastSafeArea and passes real changes to the static Refresh,
 * which does the division and also serves callers that hold a rect of their own.
 */
#include "framework/layout/SafeAreaContainer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "framework/layout/GetScreen.h"
#include "framework/layout/SafeArea.h"
#include "framework/services/NextFrameCall.h"

namespace Zelq::Utility {
namespace {
Engine::Vector3 ToWorld(float x, float y) {
    const Engine::Camera* cam = GetScreen::FindCamera();
    return cam ? cam->ScreenToWorldPoint({x, y, 0}) : Engine::Vector3{};
}
}  // namespace

Engine::Rect SafeAreaContainer::SafeArea() { return ScreenSafeArea(); }

Engine::Vector3 SafeAreaContainer::MinSafeAreaWorld() {
    const Engine::Rect s = SafeArea();
    return ToWorld(s.x, s.y);
}

Engine::Vector3 SafeAreaContainer::MaxSafeAreaWorld() {
    const Engine::Rect s = SafeArea();
    return ToWorld(s.x + s.width, s.y + s.height);
}

Engine::Vector3 SafeAreaContainer::CenterSafeAreaWorld() {
    const Engine::Rect s = SafeArea();
    return ToWorld(s.x + s.width / 2, s.y + s.height / 2);
}

void SafeAreaContainer::Awake() {
    container = gameObject()->rectTransform();
    if (!container) {
        Engine::Log::Error("Cannot apply safe area - no RectTransform found on " + gameObject()->name());
        return;
    }
    Refresh();
}

void SafeAreaContainer::Refresh() {
    if (!container) return;
    const Engine::Rect s = SafeArea();
    if (s == lastSafeArea) return;
    // Recorded before the fit, so the next frame's check does not start a second one while a
    // postponed fit is waiting; the static overload repeats itself.
    lastSafeArea = s;
    Refresh(container.Get(), ignoreX, ignoreY);
}

void SafeAreaContainer::Refresh(Engine::RectTransform* rect, bool IgnoreX, bool IgnoreY) {
    if (!rect) return;
    const float w = static_cast<float>(Engine::Screen::width());
    const float h = static_cast<float>(Engine::Screen::height());
    if (w < 1 || h < 1) {
        // Dividing by an unsized screen would give useless anchors. The retry runs the whole
        // method again, so it reads the sizes and the safe area of that later frame.
        Engine::Ref<Engine::RectTransform> ref = rect;
        NextFrameCall::Add([ref, IgnoreX, IgnoreY] { Refresh(ref.Get(), IgnoreX, IgnoreY); });
        return;
    }
    const Engine::Rect s = SafeArea();
    const float x = IgnoreX ? 0 : s.x;
    const float width = IgnoreX ? w : s.width;
    const float y = IgnoreY ? 0 : s.y;
    const float height = IgnoreY ? h : s.height;
    // On a 1000 x 2000 screen, a safe area with y 100 and height 1800 gives y anchors 0.05 and
    // 0.95. An ignored axis runs from 0 to 1.
    rect->SetAnchorMin({x / w, y / h});
    rect->SetAnchorMax({(x + width) / w, (y + height) / h});
}

}  // namespace Zelq::Utility
