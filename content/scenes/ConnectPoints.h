#pragma once
// Connect-the-dots: the child traces a figure dot by dot in each place (a star, a house, a fish, a
// car, a flower, a cat); finished figures send magic to friends that pop up, and a teddy bear walks
// on to the next place. Registered as "ConnectPoints"; the games menu opens it.
namespace Content::Scenes {
void RegisterConnectPoints();
}  // namespace Content::Scenes
