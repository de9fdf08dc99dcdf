#pragma once
// Neon finger painting: glowing lines drawn with a finger on a night sky. A brush button slides
// up a palette of colours (each rings a bell); undo, clear and the way home are big picture
// buttons. Registered as "NeonPainting"; the games menu opens it.
namespace Content::Scenes {
void RegisterNeonPainting();
}  // namespace Content::Scenes
