#pragma once
// The sorter: pictures dragged up onto their shadows, on a farm or at the sea, four rows of pairs
// in a visit. Registered as "Sorter"; the games menu opens it.
namespace Content::Scenes {
void RegisterSorter();
}  // namespace Content::Scenes
