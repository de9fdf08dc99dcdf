#pragma once
// Interface sprites of a page's small pictures (its preview and line drawing), made once per
// picture and shared while something shows them.
#include <memory>

#include "engine/raster/Texture.h"

namespace Engine {
class Sprite;
}

// The whole picture as a sprite showing the picture's own pixels (they are not to change while
// shown); null for no picture.
[[nodiscard]] std::shared_ptr<Engine::Sprite> PageSprite(const Engine::Raster::TexturePtr& picture);
