#pragma once
// The tractor game's fruits, "SorterOnCar/Fruit/<n>" for each kind n (0..8, the game's kinds in
// order): the fruit's picture FRUIT_SIZE world units across with its tap area, and two leaves over
// it. Made for the main camera's zoom at the time.
#include <string>

namespace Content::Templates {

inline constexpr float FRUIT_SIZE = 1.15f;  // world units

[[nodiscard]] std::string FruitTemplate(int kind);
// The picture's name for a kind (content/Pictures.tsv or content/art/pictures).
[[nodiscard]] const char* FruitPicture(int kind);

void RegisterFruitTemplates();

}  // namespace Content::Templates
