/*
 * Keeps the layer names in one shared vector, where a name's index is its place in the draw order.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

#include "engine/core/Reset.h"

namespace Engine::SortingLayer {
namespace {
std::vector<std::string>& L() {
    static ClassWide<std::vector<std::string>> layers([] { return std::vector<std::string>{"Default"}; });
    return *layers;
}
}  // namespace

void SetLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
    L() = std::move(names);
}
const std::vector<std::string>& Layers() { return L(); }
int GetLayerValueFromName(std::string_view name) {
    auto& l = L();
    auto it = std::find(l.begin(), l.end(), name);
    // SetLayers keeps "Default" in the list, so this second search succeeds. After SetLayers({"A",
    // "B"}) an unknown name gives 0.
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    return static_cast<int>(it - l.begin());
}
}  // namespace Engine::SortingLayer
