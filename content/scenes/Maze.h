#pragma once
// The maze game's scene, "Maze".
namespace Content::Scenes {
void RegisterMaze();
}  // namespace Content::Scenes
