#pragma once
// The colouring engine's shaders, as raster material functions.
//
//   BackLayer   the paint texture ("_MainTex"), opaque
//   Outline     the line art ("_MainTex") "over" what is below
//   Swatch      tip ("_MainTex", white when unset) times vertex colour, "over" into the canvas;
//               variants add region clipping ("_RegionTex", "_OriginX", "_OriginY": drawn only
//               where the region map at the pixel's canvas coordinates equals the region map at
//               the stroke's origin), a mask ("_MaskTex" with offset and scale, in canvas
//               coordinates) and a clipping mask ("_ClippingMask" texture offset)
//   Stamp       the stamp picture ("_MainTex") at its own pixel size, centred on the quad; the region
//               variant keeps it inside the region at the stroke's origin, as swatches are kept
#include <memory>

#include "engine/raster/Material.h"

namespace Chromix::Canvas::Shaders {

using ShaderPtr = std::shared_ptr<const Engine::Raster::Shader>;

inline constexpr const char* REGION_TEX = "_RegionTex";
inline constexpr const char* ORIGIN_X = "_OriginX";
inline constexpr const char* ORIGIN_Y = "_OriginY";
inline constexpr const char* MASK_TEX = "_MaskTex";
inline constexpr const char* CLIPPING_MASK = "_ClippingMask";

struct SwatchOptions {
    bool region = false;
    bool mask = false;
    bool clippingMask = false;
};

[[nodiscard]] ShaderPtr BackLayer();
[[nodiscard]] ShaderPtr Outline();
[[nodiscard]] ShaderPtr Swatch(SwatchOptions options = {});
[[nodiscard]] ShaderPtr Stamp(bool region = false);

}  // namespace Chromix::Canvas::Shaders
