#pragma once
// The brushes of the painting tools, built in code: pencil, eraser, bucket, stamp and the
// two-finger magnifier, with their round tip and swatch materials. One library lives as long as
// the tools that use it.
#include <memory>
#include <vector>

#include "colouring/engine/tools/Brush.h"
#include "engine/raster/Material.h"

namespace Chromix::Tools {

// A round tip: white, alpha 1 inside, fading to 0 over the outer `softness` part of the radius.
[[nodiscard]] Engine::Raster::TexturePtr MakeRoundTip(int size, float softness = 0.1f);

struct BrushLibrary {
    Engine::Raster::TexturePtr roundTip;
    std::unique_ptr<Brush> pencil, eraser, bucket, stamp, magnifier;

    // spacing in world units between pencil swatches; tip size = the brush's BaseSize.
    [[nodiscard]] static std::unique_ptr<BrushLibrary> Create(float spacing = 5.0f);
    // Sets the stamp picture (the stamp panel replaces the first renderer's region material).
    void SetStampPicture(Engine::Raster::TexturePtr picture);
};

}  // namespace Chromix::Tools
