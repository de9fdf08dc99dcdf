#pragma once
// Named sorting layers in draw order; "Default" always exists. Sprites of a lower layer draw first.
#include <string>
#include <string_view>
#include <vector>

namespace Engine::SortingLayer {
// Replaces the layer list (bottom first); "Default" is kept (added first when missing).
void SetLayers(std::vector<std::string> names);
[[nodiscard]] const std::vector<std::string>& Layers();
// Position of a layer in the draw order; unknown names count as "Default".
[[nodiscard]] int GetLayerValueFromName(std::string_view name);
}  // namespace Engine::SortingLayer
