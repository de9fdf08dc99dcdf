#pragma once
// One queued swatch: a mesh placed in the world with a material, drawn at a camera's next render.
#include <memory>

#include "colouring/engine/canvas/MeshUtil.h"
#include "engine/raster/Material.h"

namespace Chromix::Controllers {

struct SwatchDraw {
    Utils::Mesh mesh;
    Engine::Vector2 position{};
    float z = 0;
    float rotation = 0;  // degrees about z
    const Engine::Raster::Material* material = nullptr;
    std::shared_ptr<const Engine::Raster::Material> keepAlive;  // a cached copy stays alive until drawn
};

}  // namespace Chromix::Controllers
