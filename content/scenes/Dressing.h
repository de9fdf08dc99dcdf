#pragma once
// Dressing: a teddy in a meadow put in an outfit (a crown, glasses, a bow tie and a striped
// shirt) when the scene starts. Registered as "Dressing"; the games menu does not list it.
namespace Content::Scenes {
void RegisterDressing();
}  // namespace Content::Scenes
