#include "colouring/pages/PageSprites.h"

#include <map>

#include "engine/core/Reset.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

std::shared_ptr<Engine::Sprite> PageSprite(const Engine::Raster::TexturePtr& picture) {
    if (!picture || !picture->IsValid()) return nullptr;
    // Keyed by the picture's id; a sprite nobody shows any more is made again when asked.
    static Engine::ClassWide<std::map<uint64_t, std::weak_ptr<Engine::Sprite>>> made;
    if (auto live = (*made)[picture->id()].lock()) return live;
    // The sprite shows the picture's own pixels: held once, not copied.
    auto sprite = Engine::Sprite::Create(Engine::Texture2D::Share(picture));
    (*made)[picture->id()] = sprite;
    return sprite;
}
