/*
 * Answers the safe area in pixels from a class-wide override if one is set, otherwise from the
 * window's size.
 */
#include "framework/layout/SafeArea.h"

#include "engine/core/Input.h"
#include "engine/core/Reset.h"

namespace Zelq::Utility {
namespace {
std::optional<Engine::Rect>& Override() {
    static Engine::ClassWide<std::optional<Engine::Rect>> area;
    return *area;
}
}  // namespace

Engine::Rect ScreenSafeArea() {
    if (const auto& area = Override()) return *area;
    // Read on each call, so a resized window is followed.
    return {0, 0, static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
}

void SetSafeAreaOverride(std::optional<Engine::Rect> area) { Override() = area; }

}  // namespace Zelq::Utility
