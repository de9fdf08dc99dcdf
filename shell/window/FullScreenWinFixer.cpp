/*
 * Polls the installed window functions every frame and asks for a new resolution only when the
 * sizes differ.
 */
#include "shell/window/FullScreenWinFixer.h"

#include "engine/core/Reset.h"

namespace {
FullScreenWinFixer::Window& W() {
    static Engine::ClassWide<FullScreenWinFixer::Window> w;
    return *w;
}
}  // namespace

void FullScreenWinFixer::SetWindow(Window window) { W() = std::move(window); }
const FullScreenWinFixer::Window& FullScreenWinFixer::window() { return W(); }

void FullScreenWinFixer::Update() {
    const Window& w = W();
    // Does nothing until these four are installed; setFullScreen is not needed here.
    if (!w.isFullScreen || !w.windowSize || !w.displayResolution || !w.setFullScreenResolution) return;
    if (!w.isFullScreen()) return;
    int ww = 0, wh = 0, dw = 0, dh = 0;
    w.windowSize(ww, wh);
    w.displayResolution(dw, dh);
    // A 1920x1080 window on a display reporting 1280x720 asks for 1920x1080.
    if (ww != dw || wh != dh) w.setFullScreenResolution(ww, wh);
}
