#pragma once
// Shapes and colours: tap every figure of the named shape or colour. A scene of its own,
// "ShapesAndColors", opened by name (the program's --scene option) and not in the games menu.
namespace Content::Scenes {
void RegisterShapesAndColors();
}  // namespace Content::Scenes
