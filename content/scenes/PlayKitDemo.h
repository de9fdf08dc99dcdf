#pragma once
// A small scene of the play kit: the child drags a bright star onto its outline while a finger
// hint shows the gesture. Registered as "PlayKitDemo".
namespace Content::Scenes {
void RegisterPlayKitDemo();
}  // namespace Content::Scenes
