#pragma once
// The shape puzzle's scene, "PuzzleShape".
namespace Content::Scenes {
void RegisterPuzzleShape();
}  // namespace Content::Scenes
