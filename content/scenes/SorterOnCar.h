#pragma once
// The fruit-picking tractor's scene, "SorterOnCar".
namespace Content::Scenes {
void RegisterSorterOnCar();
}  // namespace Content::Scenes
