#pragma once
// Memory pairs: picture cards in a grid on a farm, at the sea or in an orchard; after a look at
// every face the child finds the pairs, four games in a row. Registered as "MatchTwo"; the games
// menu opens it.
namespace Content::Scenes {
void RegisterMatchTwo();
}  // namespace Content::Scenes
