#pragma once
// The jigsaw's picture and size menu, "PuzzleMenu".
namespace Content::Scenes {
void RegisterPuzzleMenu();
}  // namespace Content::Scenes
