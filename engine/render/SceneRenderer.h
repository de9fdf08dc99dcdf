#pragma once
// Draws one frame: every enabled camera by depth (its sprites sorted by layer, order, then
// distance), then the interface canvases over everything. Runs in the frame's draw phase into the
// platform backend's renderer; tests may call DrawFrame with a renderer of their own.
//
// A window is drawn only when the picture changed: the frame is written down as a list of drawing
// commands, and a list equal to the last one drawn, over textures with nothing new to upload,
// keeps the picture on screen (no drawing, no present). The frame's other phases run as always.
// The headless backend draws every frame, so a picture read back after any frame is current.
#include <cstdint>

#include "engine/core/Math.h"

struct SDL_Renderer;

namespace Engine {
class SpriteRenderer;
namespace UI {
struct UIMesh;
}

namespace Render {
// Registers the draw-phase hook (once per process); cameras and canvases call it.
void EnsureDrawHook();
// Draws the frame now.
void DrawFrame(SDL_Renderer* renderer);
// Draws the frame when it differs from the last one drawn; false when the last picture stands.
bool DrawFrameIfChanged(SDL_Renderer* renderer);
// The next frame is drawn whatever changed (the window lost its picture, say).
void RedrawNextFrame();
// True when this frame's draw phase kept the last picture: there is nothing new to present.
[[nodiscard]] bool KeptLastPicture();
// Frames drawn since the start (or the last reset).
[[nodiscard]] uint64_t FramesDrawn();

// Sprite renderers register themselves while enabled, so drawing needs no search of all components.
void AddSpriteRenderer(SpriteRenderer* renderer);
void RemoveSpriteRenderer(SpriteRenderer* renderer);
}  // namespace Render

}  // namespace Engine
