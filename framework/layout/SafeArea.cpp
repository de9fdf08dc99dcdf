#include "framework/layout/SafeArea.h"

#include "engine/core/Input.h"
#include "engine/core/Reset.h"

namespace Zelq::Utility {
namespace {
std::optional<Engine::Rect>& Override() {
    static std::optional<Engine::Rect> area;
    static bool registered = (Engine::RegisterReset([] { area.reset(); }), true);
    (void)registered;
    return area;
}
}  // namespace

Engine::Rect ScreenSafeArea() {
    if (Override()) return *Override();
    return {0, 0, static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
}

void SetSafeAreaOverride(std::optional<Engine::Rect> area) { Override() = area; }

}  // namespace Zelq::Utility
