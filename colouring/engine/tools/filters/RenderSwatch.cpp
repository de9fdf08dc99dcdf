/*
 * Turns the points of a brush stroke into swatch draws and hands them to the input handler or the
 * canvas camera, directly or through a command list. The three filters share one Render loop and
 * differ only in where the material comes from and which route the draw takes. Temporary points
 * become previews, while ReadyToApply points are applied and then marked CopiedToCanvas.
 * RenderSwatch takes its material from a small cache of copies, and each draw shares ownership of
 * its copy, so eviction cannot free a material still waiting to be drawn.
 */
#include "colouring/engine/tools/filters/RenderSwatch.h"

#include <deque>
#include <map>
#include <tuple>

#include "colouring/engine/canvas/CanvasCameraController.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/canvas/CanvasShaders.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"

namespace Chromix::Utils::MaterialCache {
namespace {
using Key = std::tuple<uint64_t, uint64_t, uint64_t>;  // tool, material, region map: no collisions
struct Cache {
    std::map<Key, std::shared_ptr<Engine::Raster::Material>> materials;
    std::deque<Key> order;
};
Cache& TheCache() {
    static Engine::ClassWide<Cache> c;
    return *c;
}
}  // namespace

size_t Count() { return TheCache().materials.size(); }

std::shared_ptr<Engine::Raster::Material> GetCachedMaterial(Tools::BrushContext& ctx, const Engine::Raster::Material& material,
                                                            const Engine::Raster::TexturePtr& regionTexture) {
    Cache& cache = TheCache();
    // A missing line config or region map counts as id 0, so a tool's region copy and normal copy
    // stay separate entries.
    const Key key{ctx.LineConfig ? ctx.LineConfig->InstanceId() : 0, material.id(), regionTexture ? regionTexture->id() : 0};
    auto it = cache.materials.find(key);
    if (it == cache.materials.end()) {
        it = cache.materials.emplace(key, std::make_shared<Engine::Raster::Material>(material)).first;
        cache.order.push_back(key);
        // Eviction follows insertion order, not last use. With a limit of 5, the sixth key pushes
        // out the first; the new key sits at the back of the queue, so the iterator used below
        // stays valid.
        if (cache.materials.size() > static_cast<size_t>(materialCacheSize)) {
            cache.materials.erase(cache.order.front());  // the copy goes once no queued draw holds it
            cache.order.pop_front();
        }
    }
    auto& copy = it->second;
    // The region map and origin are written at the ends of a line only; points in between reuse
    // what the copy already holds.
    if (regionTexture && (ctx.IsFirstPointInLine || ctx.IsLastPointInLine)) {
        copy->SetTexture(Canvas::Shaders::REGION_TEX, regionTexture);
        copy->SetFloat(Canvas::Shaders::ORIGIN_X, ctx.FirstPointUVPosition.x);
        copy->SetFloat(Canvas::Shaders::ORIGIN_Y, ctx.FirstPointUVPosition.y);
    }
    if (ctx.ClippingMaskOffset.SqrMagnitude() >= 1e-10f && copy->HasProperty(Canvas::Shaders::CLIPPING_MASK))
        copy->SetTextureOffset(Canvas::Shaders::CLIPPING_MASK, ctx.ClippingMaskOffset);
    return copy;
}

std::shared_ptr<Engine::Raster::Material> GetMaterial(Tools::BrushContext& ctx, const Engine::Raster::MaterialPtr& normal,
                                                      const Engine::Raster::MaterialPtr& region) {
    auto regionTex = ctx.Canvas ? ctx.Canvas->RegionTexture : nullptr;
    if (regionTex) {
        if (region) return GetCachedMaterial(ctx, *region, regionTex);
        Engine::Log::Error("You didn't specified regionlayer material for this brush");
    }
    // Passing no region texture gives the key a region id of 0 and skips the region settings, also
    // after the error above.
    return normal ? GetCachedMaterial(ctx, *normal, nullptr) : nullptr;
}

}  // namespace Chromix::Utils::MaterialCache

namespace Chromix::Tools::Filters {
namespace {
enum class Route { Direct, CommandList };

Utils::Mesh MeshFor(const BrushContext& ctx, const Point& p) {
    const Engine::Vector2 min = ctx.Brush() ? ctx.Brush()->MinSize : Engine::Vector2{1, 1};
    // A swatch never gets thinner than the brush's MinSize: with a minimum of 1, a size of 10 at
    // scale 0.05 comes to 0.5 and is drawn 1 wide.
    const float w = std::max(min.x, p.Size.x * p.Scale), h = std::max(min.y, p.Size.y * p.Scale);
    Utils::Mesh mesh = Utils::MeshUtil::CreatePlaneMesh(w, h);
    Utils::MeshUtil::ChangeMeshColor(mesh, p.Color ? p.Color->Color() : Engine::Color::white());
    if (ctx.Canvas)
        Utils::MeshUtil::UpdateMeshUV2(mesh, w, h, p.Position, p.Rotation, ctx.Canvas->Width, ctx.Canvas->Height,
                                       ctx.Canvas->Position());
    return mesh;
}

template <class MaterialFor>
void Render(BrushContext& ctx, Route route, MaterialFor&& materialFor) {
    auto* canvas = ctx.Canvas.Get();
    auto* canvasCam = canvas ? canvas->CanvasCameraController.Get() : nullptr;
    for (auto it = ctx.Points.rbegin(); it != ctx.Points.rend(); ++it) {
        Point& p = *it;
        if (p.IsBasePoint) continue;
        if (p.Status != PointStatus::Temporary && p.Status != PointStatus::ReadyToApply) continue;
        // Filled by materialFor when the material needs an owner, then moved into the draw, so
        // materialFor has to run before the draw is built.
        std::shared_ptr<const Engine::Raster::Material> keep;
        const Engine::Raster::Material* material = materialFor(p, keep);
        Controllers::SwatchDraw draw{MeshFor(ctx, p), p.Position, (canvas ? canvas->PositionZ() + canvas->BrushOffset : 0),
                                     p.Rotation,      material,   std::move(keep)};
        // A Temporary point keeps its status, so it is previewed again on each pass while it stays
        // in the list.
        if (p.Status == PointStatus::Temporary) {
            if (auto* input = ctx.SourceInputHandler.Get()) {
                if (route == Route::CommandList) input->CommandBuffer().push_back(std::move(draw));
                else input->DrawPreview(std::move(draw));
            }
        } else {
            if (canvasCam) {
                if (route == Route::CommandList) canvasCam->CommandBuffer().push_back(std::move(draw));
                else canvasCam->DrawSwatch(std::move(draw));
            }
            p.Status = PointStatus::CopiedToCanvas;
        }
    }
}
}  // namespace

namespace MaterialFilter {
bool RenderSwatch::FilterBody(BrushContext& ctx) {
    Render(ctx, Route::Direct, [&](Point&, std::shared_ptr<const Engine::Raster::Material>& keep) {
        auto m = Utils::MaterialCache::GetMaterial(ctx, NormalMaterial, RegionMaterial);
        keep = m;
        return m.get();
    });
    return true;
}
}  // namespace MaterialFilter

bool RenderSwatchWithPointMaterial::FilterBody(BrushContext& ctx) {
    // The owner stays empty here, so the point's material must be kept alive elsewhere until the
    // draw is done.
    Render(ctx, Route::Direct, [](Point& p, std::shared_ptr<const Engine::Raster::Material>&) { return p.Material; });
    return true;
}

bool RenderSwatchCB::FilterBody(BrushContext& ctx) {
    Render(ctx, Route::CommandList, [](Point& p, std::shared_ptr<const Engine::Raster::Material>&) { return p.Material; });
    return true;
}

}  // namespace Chromix::Tools::Filters
