#pragma once
// One builder per scene; each registers its scene under its name.
namespace Content::Scenes {
void RegisterInitScene();
void RegisterMainMenu();
void RegisterFunGamesMenu();
void RegisterRateMeScene();
void RegisterRateMeCanvas();
}  // namespace Content::Scenes
