#pragma once
// Walk-and-sort: a bunny walks along an endless meadow and stops at each signpost; the button of
// the shape the sign shows sends it on. A scene of its own, "SorterWalk", opened by name (the
// program's --scene option) and not in the games menu.
namespace Content::Scenes {
void RegisterSorterWalk();
}  // namespace Content::Scenes
