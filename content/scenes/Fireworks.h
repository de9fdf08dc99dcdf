#pragma once
// Fireworks: the child draws a fuse on the night sky over the hills; when the finger lifts a spark
// runs along it and a firework bursts at its end. Several fingers at once. Registered as
// "Fireworks"; the games menu opens it.
namespace Content::Scenes {
void RegisterFireworks();
}  // namespace Content::Scenes
