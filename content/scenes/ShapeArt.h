#pragma once
// Flat shapes for the shape and colour games, drawn white with the style's outline and shading so
// a tint gives them any colour. `side` is the square they fit, in canvas units; `scale` the
// canvas's pixels per unit.
#include <memory>

#include "content/kit/Art.h"

namespace Engine {
class Sprite;
}

namespace Content::Scenes {

enum class ShapeArt { Circle, Rectangle, Square, Hex, Triangle, Star, Heart };

std::shared_ptr<Engine::Sprite> ShapeSprite(ShapeArt shape, float side, float scale = Kit::PixelScale());

}  // namespace Content::Scenes
