#pragma once
// The jigsaw's scene, "Puzzle".
namespace Content::Scenes {
void RegisterPuzzle();
}  // namespace Content::Scenes
