#pragma once
// The last filters of a chain: each non-base point becomes a swatch, a preview for one frame
// (Temporary) or a draw into the canvas texture (ReadyToApply, then CopiedToCanvas). The material
// cache keeps per-tool copies of the swatch materials that carry the region map and the stroke's
// origin.
#include <memory>

#include "colouring/engine/tools/filters/Filters.h"
#include "engine/raster/Material.h"

namespace Chromix::Tools::Filters {

namespace MaterialFilter {
class RenderSwatch : public FilterWithNextNode {
public:
    Engine::Raster::MaterialPtr NormalMaterial, RegionMaterial;
    bool FilterBody(BrushContext& ctx) override;
};
}  // namespace MaterialFilter

// Renders with each point's own material.
class RenderSwatchWithPointMaterial : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};
// Renders with each point's own material through the cameras' command lists.
class RenderSwatchCB : public FilterWithNextNode {
public:
    bool FilterBody(BrushContext& ctx) override;
};

}  // namespace Chromix::Tools::Filters

namespace Chromix::Utils::MaterialCache {
inline constexpr int materialCacheSize = 5;
// The region copy when the canvas has a region map (or, without a region material, the normal copy
// and an error), else the normal copy.
[[nodiscard]] std::shared_ptr<Engine::Raster::Material> GetMaterial(Tools::BrushContext& ctx,
                                                                    const Engine::Raster::MaterialPtr& normal,
                                                                    const Engine::Raster::MaterialPtr& region);
// The copy of `material` for this tool and region map, keyed by the three ids; the oldest of more
// than five is dropped and freed once no queued draw holds it.
[[nodiscard]] std::shared_ptr<Engine::Raster::Material> GetCachedMaterial(Tools::BrushContext& ctx,
                                                                          const Engine::Raster::Material& material,
                                                                          const Engine::Raster::TexturePtr& regionTexture);
[[nodiscard]] size_t Count();
}  // namespace Chromix::Utils::MaterialCache
