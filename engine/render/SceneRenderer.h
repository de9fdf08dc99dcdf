#pragma once
// Draws one frame: every enabled camera by depth (its sprites sorted by layer, order, then
// distance), then the interface canvases over everything. Runs in the frame's draw phase into the
// platform backend's renderer; tests may call DrawFrame with a renderer of their own.
#include "engine/core/Math.h"

struct SDL_Renderer;

namespace Engine {
namespace UI {
struct UIMesh;
}

namespace Render {
// Registers the draw-phase hook (once per process); cameras and canvases call it.
void EnsureDrawHook();
void DrawFrame(SDL_Renderer* renderer);
}  // namespace Render

}  // namespace Engine
