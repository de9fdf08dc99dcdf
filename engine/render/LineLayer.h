#pragma once
// Lines that follow one another in a camera's sorting order (no sprite between them) draw into one
// picture of the camera's view, kept from frame to frame. A frame clears and draws again only the
// places a line changed: the segments whose positions moved, lines that came or went, a line whose
// look changed. The scene renderer then shows the picture as one copy; its changed rectangle is
// what the next draw uploads, so a line that changed marks the picture changed.
//
// The newest line is the one that changes while a finger draws, and the one an undo takes away;
// so the picture of the lines under it is kept too, and the places the top line changed are that
// picture plus the top line, whatever number of lines lie below.
#include <optional>
#include <span>

#include "engine/core/Math.h"

namespace Engine {
class Camera;
class LineRenderer;
class Texture2D;
}  // namespace Engine

namespace Engine::Render {

struct LineLayerPicture {
    Texture2D* texture = nullptr;  // the view's size; null when there was nothing to keep
    RectInt content{};             // texels (row 0 at the bottom) to show; empty for none
    bool opaque = false;           // drawn on an opaque ground: it replaces what is under it
};

// The picture of run `run` of `camera` (0 for its first run of lines in the sorting order, 1 for
// the next, ...) over `view` (screen pixels, y up), brought up to date with `lines`, which draw in
// the order given. With a `ground` the lines are drawn on that colour and the picture is the whole
// view, opaque: for a run that is the first thing over the camera's clear colour, so showing it
// needs no blending.
LineLayerPicture UpdateLineLayer(const Camera& camera, int run, RectInt view, std::span<LineRenderer* const> lines,
                                 std::optional<Color32> ground = std::nullopt);
// Forgets the pictures that no camera drew since the last call; the scene renderer calls it once
// per frame, after drawing.
void EndLineLayerFrame();

}  // namespace Engine::Render
