#pragma once
namespace Content::Scenes {
// The intro: a stage zooms in while a sun rises, balloons float up and a star spins, to its own
// music; then it leads on to the colouring home.
void RegisterMenuCutScene();
}  // namespace Content::Scenes
