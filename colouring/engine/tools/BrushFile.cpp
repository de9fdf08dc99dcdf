/*
 * Turns a JSON description into a Brush. LoadBrush fetches the JSON and BrushFromJson reads name,
 * sizes and tip, then walks the filter list in order. Each filter's type is looked up in the
 * Makers table, whose entry adds that filter to the brush and fills in its settings. Reader
 * supplies those settings with a fallback for absent or wrongly typed values, and Build carries
 * the brush and its tip to the makers. An unknown filter is skipped, but a brush left without
 * filters is dropped and null returned.
 */
#include "colouring/engine/tools/BrushFile.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "colouring/engine/canvas/CanvasShaders.h"
#include "colouring/engine/configs/PageConfig.h"
#include "colouring/engine/tools/BrushTips.h"
#include "colouring/engine/tools/filters/Interpolators.h"
#include "colouring/engine/tools/filters/RenderSwatch.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace Chromix::Tools {
namespace {
using nlohmann::json;
using namespace Filters;

// Reads a number of a filter, keeping the default when it is missing or not a number.
struct Reader {
    // Both members are borrowed, so a Reader must not outlive the JSON value and the text it was
    // made from. The methods test contains first because operator[] on a const json object must
    // not be given a missing key.
    const json& j;
    std::string_view where;
    float Float(const char* key, float fallback) const {
        if (!j.contains(key)) return fallback;
        // Whole numbers pass as well, so 3 and 3.0 read the same.
        if (!j[key].is_number()) {
            Engine::Log::Warning(fmt::format("{}: \"{}\" is not a number; keeping {}", where, key, fallback));
            return fallback;
        }
        return j[key].get<float>();
    }
    bool Bool(const char* key, bool fallback) const {
        // A value of another type, such as 1 or "true", gives the fallback without a log entry,
        // unlike Float and Vector.
        return j.contains(key) && j[key].is_boolean() ? j[key].get<bool>() : fallback;
    }
    Engine::Vector2 Vector(const char* key, Engine::Vector2 fallback) const {
        if (!j.contains(key)) return fallback;
        const json& v = j[key];
        // The pair is taken whole or not at all: [28] or [28, "x"] gives the fallback for both
        // components.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Engine::Log::Warning(fmt::format("{}: \"{}\" is not a pair of numbers", where, key));
            return fallback;
        }
        return {v[0].get<float>(), v[1].get<float>()};
    }
};

// Gives null when the description is not an object, which leaves the brush without a tip. A text
// "picture" takes precedence over the drawn shape, and the shape keys are then not read at all.
Engine::Raster::TexturePtr TipOf(const json& j, std::string_view where) {
    if (!j.is_object()) return nullptr;
    if (j.contains("picture") && j["picture"].is_string()) {
        const std::string path = j["picture"].get<std::string>();
        // The path in the file has no extension. The .png is tried first, so it wins when both
        // pictures exist.
        for (const char* ext : {".png", ".jpg"})
            if (auto tip = Canvas::Configs::LoadTextureFile(Engine::Resources::Root() / (path + ext))) return tip;
        Engine::Log::Warning(fmt::format("{}: no tip picture {}; drawing a round tip", where, path));
        return Tips::MakeTip({});
    }
    const Reader r{j, where};
    Tips::TipShape shape;
    if (j.contains("kind") && j["kind"].is_string()) shape.kind = j["kind"].get<std::string>();
    // Integer settings are read as float and then cut, so 48.9 becomes 48. MakeTip limits the size
    // afterwards, and keys missing here keep the TipShape defaults.
    shape.size = static_cast<int>(r.Float("size", static_cast<float>(shape.size)));
    shape.softness = r.Float("softness", shape.softness);
    shape.amount = r.Float("amount", shape.amount);
    shape.count = static_cast<int>(r.Float("count", static_cast<float>(shape.count)));
    shape.points = static_cast<int>(r.Float("points", static_cast<float>(shape.points)));
    shape.inner = r.Float("inner", shape.inner);
    shape.seed = static_cast<uint32_t>(r.Float("seed", static_cast<float>(shape.seed)));
    return Tips::MakeTip(shape);
}

// What the makers of one brush share. The tip is a shared pointer, so several RenderSwatch filters
// in a brush use the same texture.
struct Build {
    Brush& brush;
    Engine::Raster::TexturePtr tip;
};
using Maker = std::function<void(Build&, const Reader&)>;

// Makes the maker for a filter that takes no settings; further keys in its description are ignored
// without a log entry.
template <class T>
Maker Plain() {
    return [](Build& b, const Reader&) { b.brush.Add<T>(); };
}
template <class T>
void ReadSpacing(T* f, const Reader& r) {
    f->Spacing.Value = r.Float("spacing", f->Spacing.Value);
    // Without "adjustable" the type becomes Fixed whatever the filter started with, whereas a
    // missing "spacing" keeps the filter's own value.
    f->Spacing.PropertyType = r.Bool("adjustable", false) ? BrushPropertyType::Adjustable : BrushPropertyType::Fixed;
}

// Built on the first call and reused after that. The key must match the "type" text exactly,
// including case, and a new filter can be used in brush files only once it has an entry here.
const std::map<std::string, Maker, std::less<>>& Makers() {
    static const std::map<std::string, Maker, std::less<>> makers = {
        {"LinearInterpolator",
         [](Build& b, const Reader& r) { ReadSpacing(b.brush.Add<Interpolators::LinearInterpolator>(), r); }},
        {"SplineInterpolator",
         [](Build& b, const Reader& r) { ReadSpacing(b.brush.Add<Interpolators::SplineInterpolator>(), r); }},
        {"IgnorePositionsCloseThanSpacing",
         [](Build& b, const Reader& r) { ReadSpacing(b.brush.Add<IgnorePositionsCloseThanSpacing>(), r); }},
        {"RemoveAppliedPointsExceptLast", Plain<RemoveAppliedPointsExceptLast>()},
        {"RemoveDuplicateLastInputPositions", Plain<RemoveDuplicateLastInputPositions>()},
        {"SetScaleRange",
         [](Build& b, const Reader& r) {
             auto* f = b.brush.Add<SetScaleRange>();
             // Each limit falls back alone, so a file giving only "max" keeps the filter's own
             // minimum.
             f->ScaleMin = r.Float("min", f->ScaleMin), f->ScaleMax = r.Float("max", f->ScaleMax);
         }},
        {"AlignAlongPath", [](Build& b, const Reader& r) { b.brush.Add<AlignAlongPath>()->AngleAdd = r.Float("angleAdd", 0); }},
        {"MoveToRandomOffset",
         [](Build& b, const Reader& r) {
             auto* f = b.brush.Add<MoveToRandomOffset>();
             f->Radius = r.Float("radius", f->Radius);
             f->MultiplyToBrushSize = r.Bool("multiplyToBrushSize", false);
         }},
        {"SetFixedAlpha", [](Build& b, const Reader& r) { b.brush.Add<SetFixedAlpha>()->Alpha = r.Float("alpha", 1); }},
        {"SetLastPointReadyToApply", Plain<SetLastPointReadyToApply>()},
        {"SetReadyAllPointsExceptLast", Plain<SetReadyAllPointsExceptLast>()},
        {"DrawFirstPoint", Plain<DrawFirstPoint>()},
        {"FloodFillFilter", Plain<FloodFillFilter>()},
        {"StampFilter", Plain<StampFilter>()},
        {"JitterPosition",
         [](Build& b, const Reader& r) { b.brush.Add<Randomizers::JitterPosition>()->Offset = r.Float("offset", 5); }},
        {"JitterScale",
         [](Build& b, const Reader& r) {
             auto* f = b.brush.Add<Randomizers::JitterScale>();
             f->ScaleMin = r.Float("min", f->ScaleMin), f->ScaleMax = r.Float("max", f->ScaleMax);
         }},
        {"RandomColor", Plain<Randomizers::RandomColor>()},
        {"RandomHue", Plain<Randomizers::RandomHue>()},
        {"RandomRotation",
         [](Build& b, const Reader& r) {
             auto* f = b.brush.Add<Randomizers::RandomRotation>();
             f->MinAngle = r.Float("min", f->MinAngle), f->MaxAngle = r.Float("max", f->MaxAngle);
         }},
        {"RandomScale",
         [](Build& b, const Reader& r) {
             auto* f = b.brush.Add<Randomizers::RandomScale>();
             f->ScaleMin = r.Float("min", f->ScaleMin), f->ScaleMax = r.Float("max", f->ScaleMax);
         }},
        {"BindColorToDefaultCanvasColor", Plain<PropertyBinders::BindColorToDefaultCanvasColor>()},
        {"BindColorToLineConfig", Plain<PropertyBinders::BindColorToLineConfig>()},
        {"BindScaleToLineConfig", Plain<PropertyBinders::BindScaleToLineConfig>()},
        {"BindHueOffsetToVelocity",
         [](Build& b, const Reader& r) {
             auto* f = b.brush.Add<PropertyBinders::BindHueOffsetToVelocity>();
             // The braces fill Hue and then Velocity by position, so the order of the two reads
             // matters. A file that sets only "maxVelocity" keeps the other three defaults.
             f->Min = {r.Float("minHue", f->Min.Hue), r.Float("minVelocity", f->Min.Velocity)};
             f->Max = {r.Float("maxHue", f->Max.Hue), r.Float("maxVelocity", f->Max.Velocity)};
         }},
        {"BindScaleToVelocity",
         [](Build& b, const Reader& r) {
             auto* f = b.brush.Add<PropertyBinders::BindScaleToVelocity>();
             // Scale comes first and velocity second, again by position.
             f->Min = {r.Float("minScale", f->Min.Scale), r.Float("minVelocity", f->Min.Velocity)};
             f->Max = {r.Float("maxScale", f->Max.Scale), r.Float("maxVelocity", f->Max.Velocity)};
         }},
        {"CameraControllFilter", Plain<CameraControllFilter>()},
        {"RenderSwatch",
         [](Build& b, const Reader& r) {
             auto* f = b.brush.Add<MaterialFilter::RenderSwatch>();
             // A missing or non-text "material" means "swatch". Any other text apart from "stamp"
             // and "fill" is handled like "swatch" too.
             const std::string kind = r.j.contains("material") && r.j["material"].is_string() ? r.j["material"].get<std::string>()
                                                                                              : std::string("swatch");
             // BrushFromJson sets the name before it runs the makers, so a brush called Pencil
             // gets materials named PencilNormal and PencilRegion.
             const std::string name = b.brush.name;
             if (kind == "stamp") {
                 f->NormalMaterial = std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Stamp(), name + "Stamp");
                 f->RegionMaterial =
                     std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Stamp(true), name + "StampRegion");
                 // Leaves before the tip and mask are looked at: a stamp material gets no main
                 // texture here, because its picture is set later.
                 return;
             }
             // Goes into both materials, so the normal and the region variant agree on masking. It
             // is read for "fill" as well.
             const bool mask = r.Bool("mask", false);
             f->NormalMaterial =
                 std::make_shared<Engine::Raster::Material>(Canvas::Shaders::Swatch({.mask = mask}), name + "Normal");
             f->RegionMaterial = std::make_shared<Engine::Raster::Material>(
                 Canvas::Shaders::Swatch({.region = true, .mask = mask}), name + "Region");
             // "fill" ignores the tip even if the brush has one. A swatch without a tip ends up
             // with the same untextured materials.
             if (kind != "fill" && b.tip) {
                 f->NormalMaterial->SetMainTexture(b.tip);
                 f->RegionMaterial->SetMainTexture(b.tip);
             }
         }},
    };
    return makers;
}
}  // namespace

std::unique_ptr<Brush> BrushFromJson(const json& d, std::string_view source) {
    // Only the filter list is mandatory; the other parts have fallbacks.
    if (!d.is_object() || !d.contains("filters") || !d["filters"].is_array()) {
        Engine::Log::Error(fmt::format("Brush {}: no list of filters", source));
        return nullptr;
    }
    auto brush = std::make_unique<Brush>();
    const Reader top{d, source};
    // The source text stands in for a missing name, so log messages and material names still tell
    // which brush is meant.
    brush->name = d.contains("name") && d["name"].is_string() ? d["name"].get<std::string>() : std::string(source);
    brush->BaseSize = top.Vector("baseSize", brush->BaseSize);
    brush->MinSize = top.Vector("minSize", brush->MinSize);
    // The tip has to exist before the loop, since RenderSwatch takes it from here while it is
    // being made.
    Build build{*brush, d.contains("tip") ? TipOf(d["tip"], source) : nullptr};
    // Filters are added in file order, so reordering the array reorders the chain.
    for (const json& f : d["filters"]) {
        // An entry that is no object, or has no text type, takes the same path as an unknown
        // filter: it is logged and left out, and the rest still go in.
        const std::string type = f.is_object() && f.contains("type") && f["type"].is_string() ? f["type"].get<std::string>() : "";
        // Named rather than passed as a temporary, because Reader keeps only a view of it while
        // the maker runs.
        const std::string where = fmt::format("Brush {}, filter {}", source, type);
        auto it = Makers().find(type);
        if (it == Makers().end()) {
            Engine::Log::Warning(fmt::format("Brush {}: unknown filter \"{}\" left out", source, type));
            continue;
        }
        it->second(build, Reader{f, where});
    }
    // Covers an empty list as well as one in which no type was known.
    if (brush->Filters.empty()) {
        Engine::Log::Error(fmt::format("Brush {}: none of its filters could be built", source));
        return nullptr;
    }
    return brush;
}

std::unique_ptr<Brush> LoadBrush(std::string_view resourcePath) {
    auto d = Engine::Resources::LoadJson(resourcePath);
    if (!d) {
        Engine::Log::Error(fmt::format("Brush {}: no such brush file", resourcePath));
        return nullptr;
    }
    // The path doubles as the source, so it appears in the log entries and becomes the name of a
    // brush that has none.
    return BrushFromJson(*d, resourcePath);
}

}  // namespace Chromix::Tools
