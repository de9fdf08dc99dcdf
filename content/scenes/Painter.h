#pragma once
// The painter: one colouring page in the middle of the screen, painted with a finger or the mouse;
// a column of colours on one side, the pencil and the bucket, undo and redo, and the way home on
// the other. The page is the one chosen on the colouring home, else the cat. Registered as "Painter".
namespace Content::Scenes {
void RegisterPainter();
}  // namespace Content::Scenes
