/*
 * Builds the painting brushes in code as chains of filters. Create draws one round tip and gives
 * it to the pencil and eraser, which MakeLineBrush builds alike except for where their colour
 * comes from. The bucket and stamp put their own filter ahead of a RenderSwatch, and the magnifier
 * has no renderer. Create must have filled the library before SetStampPicture is called, since
 * that goes through the stamp brush's filters to swap its materials.
 */
#include "colouring/engine/tools/BrushLibrary.h"

#include <cmath>

#include "colouring/engine/canvas/CanvasShaders.h"
#include "colouring/engine/tools/filters/Interpolators.h"
#include "colouring/engine/tools/filters/RenderSwatch.h"

namespace Chromix::Tools {
using namespace Filters;

Engine::Raster::TexturePtr MakeRoundTip(int size, float softness) {
    auto t = std::make_shared<Engine::Raster::Texture>(size, size, Engine::Color32{255, 255, 255, 0}, "RoundTip");
    // The fading edge is at least one pixel wide, which also avoids dividing by zero at softness
    // 0. Size 100 with softness 0.1 gives r = 50 and edge = 5, so a distance of 47.5 has alpha
    // 0.5, stored as 128.
    const float r = static_cast<float>(size) * 0.5f, edge = std::max(r * softness, 1.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's centre, hence the 0.5, which keeps the disc symmetric for
            // even and odd sizes.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            const float a = Engine::Mathf::Clamp01((r - d) / edge);
            t->pixels().At(x, y).a = static_cast<uint8_t>(a * 255.0f + 0.5f);
        }
    t->MarkAllChanged();
    return t;
}

namespace {
std::unique_ptr<Brush> MakeLineBrush(const char* name, float spacing, const Engine::Raster::TexturePtr& tip, bool eraser) {
    auto b = std::make_unique<Brush>();
    b->name = name;
    auto* interp = b->Add<Interpolators::LinearInterpolator>();
    interp->Spacing.PropertyType = BrushPropertyType::Fixed;
    interp->Spacing.Value = spacing;
    // The one difference in the chain: the eraser takes the canvas's default colour, the pencil
    // the colour of the line.
    if (eraser) b->Add<PropertyBinders::BindColorToDefaultCanvasColor>();
    else b->Add<PropertyBinders::BindColorToLineConfig>();
    b->Add<PropertyBinders::BindScaleToLineConfig>();
    b->Add<SetReadyAllPointsExceptLast>();
    auto* render = b->Add<MaterialFilter::RenderSwatch>();
    render->NormalMaterial =
        std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Swatch({}), std::string(name) + "Normal");
    render->NormalMaterial->SetMainTexture(tip);
    render->RegionMaterial =
        std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Swatch({.region = true}), std::string(name) + "Region");
    render->RegionMaterial->SetMainTexture(tip);
    return b;
}
}  // namespace

std::unique_ptr<BrushLibrary> BrushLibrary::Create(float spacing) {
    auto lib = std::make_unique<BrushLibrary>();
    lib->roundTip = MakeRoundTip(100);
    lib->pencil = MakeLineBrush("Pencil", spacing, lib->roundTip, false);
    lib->eraser = MakeLineBrush("Eraser", spacing, lib->roundTip, true);

    lib->bucket = std::make_unique<Brush>();
    lib->bucket->name = "Bucket";
    lib->bucket->Add<FloodFillFilter>();
    // No main texture is set on these two materials, unlike those of the pencil.
    auto* fill = lib->bucket->Add<MaterialFilter::RenderSwatch>();
    fill->NormalMaterial = std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Swatch({}), "BucketNormal");
    fill->RegionMaterial = std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Swatch({.region = true}), "BucketRegion");

    lib->stamp = std::make_unique<Brush>();
    lib->stamp->name = "Stamp";
    lib->stamp->Add<StampFilter>();
    // The materials have no picture until SetStampPicture replaces them.
    auto* stamp = lib->stamp->Add<MaterialFilter::RenderSwatch>();
    stamp->NormalMaterial = std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Stamp(), "Stamp");
    stamp->RegionMaterial = std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Stamp(true), "StampRegion");

    lib->magnifier = std::make_unique<Brush>();
    lib->magnifier->name = "Magnifier";
    lib->magnifier->Add<CameraControllFilter>();
    return lib;
}

void BrushLibrary::SetStampPicture(Engine::Raster::TexturePtr picture) {
    for (auto& f : stamp->Filters)
        if (auto* r = dynamic_cast<MaterialFilter::RenderSwatch*>(f.get())) {
            // Fresh materials replace the old ones, so anything still holding an old material
            // keeps the previous picture.
            r->RegionMaterial = std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Stamp(true), "StampRegion");
            r->RegionMaterial->SetMainTexture(picture);
            r->NormalMaterial = std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Stamp(), "Stamp");
            r->NormalMaterial->SetMainTexture(picture);
            // Only the first renderer in the chain is changed.
            return;
        }
}

}  // namespace Chromix::Tools
