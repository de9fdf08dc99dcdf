#pragma once
// Where the canvas work sits in the engine's frame. Input and filters run in Update; then, in the
// draw phase: each canvas camera renders (snapshot copy, queued swatches, command list, pending
// clear), each canvas runs its pending save, each screen camera composes its view (back plane,
// previews, outline). At the end of the frame the command lists and previews are emptied.
namespace Chromix::Controllers {
class CanvasCameraController;
class CanvasController;
class ScreenCameraController;

namespace CanvasFrame {
void Add(CanvasCameraController* camera);
void Remove(CanvasCameraController* camera);
void Add(CanvasController* canvas);
void Remove(CanvasController* canvas);
void Add(ScreenCameraController* camera);
void Remove(ScreenCameraController* camera);
// The draw-phase work, also callable by hand (benchmarks run it without a frame).
void Draw();
void EndOfFrame();
}  // namespace CanvasFrame
}  // namespace Chromix::Controllers
