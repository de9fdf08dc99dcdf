#include "engine/render/LineLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRaster.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Texture2D.h"

// Index: what a layer remembers | a line in the layer's pixels | where lines changed | drawing the
// changed places | the update
namespace Engine::Render {
namespace {
// --- what a layer remembers -----------------------------------------------------------------------
// World to layer pixels: p = origin + x * ex + y * ey (2D; z only sorts).
struct ViewMap {
    RectInt view{};
    Vector2 origin{}, ex{}, ey{};
    bool operator==(const ViewMap&) const = default;
    [[nodiscard]] Vector2 Map(Vector3 w) const {
        const auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
        const float x = finite(w.x), y = finite(w.y);
        return {origin.x + ex.x * x + ey.x * y - static_cast<float>(view.x),
                origin.y + ex.y * x + ey.y * y - static_cast<float>(view.y)};
    }
    [[nodiscard]] float PixelsPerUnit() const { return ex.Magnitude(); }
};

// What a line's look is made of, compared each frame without reading the material's properties.
struct LookKey {
    uint64_t material = 0, materialVersion = 0;
    float width = 0;
    Color start, end;
    bool loop = false, world = true;
    bool operator==(const LookKey&) const = default;
};

struct Entry {
    uint64_t id = 0;
    uint64_t version = 0;
    LookKey key;
    LineStyle style;
    Affine local;  // object to world, for lines in local space
    PixelLine line;
};

struct Layer {
    uint64_t camera = 0;
    int run = 0;
    bool used = false;
    ViewMap map;
    std::optional<Color32> ground;
    std::shared_ptr<Texture2D> texture;
    std::vector<Entry> entries;
    // The picture of the first baseIds.size() lines alone, with those lines' ids.
    Image base;
    std::vector<uint64_t> baseIds;
    bool baseValid = false;
};

struct State {
    std::vector<Layer> layers;
    LineRasterizer rasterizer;
};
State& S() {
    static ClassWide<State> s;
    return *s;
}

bool SameAffine(const Affine& a, const Affine& b) { return a.c0 == b.c0 && a.c1 == b.c1 && a.t == b.t; }

// --- a line in the layer's pixels -----------------------------------------------------------------
LookKey KeyOf(const LineRenderer& lr) {
    const Raster::Material* m = lr.drawMaterial();
    return {m ? m->id() : 0, m ? m->version() : 0, lr.width, lr.startColor, lr.endColor, lr.loop, lr.useWorldSpace};
}

LineStyle StyleOf(const LineRenderer& lr, const ViewMap& map) {
    const Raster::Material* m = lr.drawMaterial();
    const Color tint = m ? m->GetColor("_Color", Color::white()) : Color::white();
    const float widthPx = std::max(0.0f, lr.width) * map.PixelsPerUnit();
    LineStyle s;
    s.halfWidth = widthPx * 0.5f;
    s.glow = m ? std::max(0.0f, m->GetFloat("_Glow", 0.0f)) * widthPx : 0.0f;
    s.core = m ? Mathf::Clamp01(m->GetFloat("_Core", 0.0f)) : 0.0f;
    s.start = lr.startColor * tint;
    s.end = lr.endColor * tint;
    return s;
}

void FillEntry(Entry& e, const LineRenderer& lr, const ViewMap& map, const LookKey& key) {
    e.id = lr.InstanceId();
    e.version = lr.version();
    e.key = key;
    e.style = StyleOf(lr, map);
    e.local = lr.useWorldSpace ? Affine{} : lr.transform()->LocalToWorld();
    const auto& positions = lr.GetPositions();
    e.line.points.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i)
        e.line.points[i] = map.Map(lr.useWorldSpace ? positions[i] : e.local.Point(positions[i]));
    e.line.loop = lr.loop;
    e.line.Build(e.style.Reach());
}

// --- where lines changed --------------------------------------------------------------------------
// Bounds of segments [first, last] of `line` (clamped to its segments), a rectangle per chunk.
void AddSegments(const PixelLine& line, int first, int last, std::vector<RectInt>& out) {
    first = std::max(first, 0);
    last = std::min(last, line.SegmentCount() - 1);
    for (int begin = first; begin <= last; begin += PixelLine::CHUNK) {
        RectInt r{};
        for (int i = begin; i <= std::min(last, begin + PixelLine::CHUNK - 1); ++i) r = Bounding(r, line.SegmentBounds(i));
        out.push_back(r);
    }
}

void AddWhole(const PixelLine& line, std::vector<RectInt>& out) { out.insert(out.end(), line.chunks.begin(), line.chunks.end()); }

// The places where `before` and `after` (one line, same look) differ: the segments around the
// positions that changed, found from the common start and the common end, so a line growing at
// its head or losing its tail costs one segment.
void AddChanges(const PixelLine& before, const PixelLine& after, std::vector<RectInt>& out) {
    const int na = static_cast<int>(before.points.size()), nb = static_cast<int>(after.points.size());
    const int common = std::min(na, nb);
    int head = 0;
    while (head < common && before.points[static_cast<size_t>(head)] == after.points[static_cast<size_t>(head)]) ++head;
    int tail = 0;
    while (tail < common - head &&
           before.points[static_cast<size_t>(na - 1 - tail)] == after.points[static_cast<size_t>(nb - 1 - tail)])
        ++tail;
    if (head == na && head == nb) return;
    // Segment i touches positions i and i + 1; the changed positions are [head, n - tail).
    AddSegments(before, head - 1, na - tail - 1, out);
    AddSegments(after, head - 1, nb - tail - 1, out);
    if (head == 0) {  // the closing segment of a loop touches the first position
        if (before.loop) AddSegments(before, na - 1, na - 1, out);
        if (after.loop) AddSegments(after, nb - 1, nb - 1, out);
    }
}

int64_t Area(RectInt r) { return IsEmpty(r) ? 0 : static_cast<int64_t>(r.width) * r.height; }

// Rectangles that mostly overlap become one; a chain of slightly overlapping ones (a long line's
// chunks) stays apart, as drawing a place twice costs less than drawing the space between.
void Merge(std::vector<RectInt>& rects, RectInt area) {
    for (RectInt& r : rects) r = Intersection(r, area);
    std::erase_if(rects, [](RectInt r) { return IsEmpty(r); });
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const RectInt both = Bounding(rects[i], rects[j]);
                if (Area(both) > Area(rects[i]) + Area(rects[j])) continue;
                rects[i] = both;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                --j;
            }
    }
    constexpr size_t MANY = 256;
    if (rects.size() > MANY) {
        RectInt all{};
        for (RectInt r : rects) all = Bounding(all, r);
        rects.assign(1, all);
    }
}

// --- drawing the changed places -------------------------------------------------------------------
void Fill(Image& image, RectInt r, Color32 c) {
    for (int y = r.y; y < r.y + r.height; ++y) {
        auto row = image.Row(y).subspan(static_cast<size_t>(r.x), static_cast<size_t>(r.width));
        std::fill(row.begin(), row.end(), c);
    }
}

void CopyRect(const Image& from, Image& to, RectInt r) {
    for (int y = r.y; y < r.y + r.height; ++y)
        std::memcpy(to.Row(y).data() + r.x, from.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(from.width) + r.x,
                    static_cast<size_t>(r.width) * sizeof(Color32));
}

// Lines [first, last) drawn into `image` inside `r`, over what is there.
void DrawLines(Image& image, RectInt r, const std::vector<Entry>& entries, size_t first, size_t last) {
    for (size_t i = first; i < last; ++i)
        if (Overlaps(entries[i].line.bounds, r)) S().rasterizer.Draw(image, r, entries[i].line, entries[i].style);
}

// --- the update -----------------------------------------------------------------------------------
ViewMap MapOf(const Camera& camera, RectInt view) {
    const Vector3 o = camera.WorldToScreenPoint({0, 0, 0});
    const Vector3 x = camera.WorldToScreenPoint({1, 0, 0}), y = camera.WorldToScreenPoint({0, 1, 0});
    return {view, {o.x, o.y}, {x.x - o.x, x.y - o.y}, {y.x - o.x, y.y - o.y}};
}

Layer& LayerFor(const Camera& camera, int run) {
    auto& layers = S().layers;
    const uint64_t id = camera.InstanceId();
    for (Layer& l : layers)
        if (l.camera == id && l.run == run) return l;
    Layer& l = layers.emplace_back();
    l.camera = id;
    l.run = run;
    return l;
}

enum class Status : uint8_t { Kept, Changed, Added };
}  // namespace

LineLayerPicture UpdateLineLayer(const Camera& camera, int run, RectInt view, std::span<LineRenderer* const> lines,
                                 std::optional<Color32> ground) {
    Layer& layer = LayerFor(camera, run);
    layer.used = true;
    if (IsEmpty(view)) return {};
    const ViewMap map = MapOf(camera, view);
    bool whole = !(map == layer.map) || ground != layer.ground || !layer.texture;
    if (!layer.texture || layer.texture->width() != view.width || layer.texture->height() != view.height) {
        layer.texture = Texture2D::Create(view.width, view.height);
        layer.base = Image(view.width, view.height);
        layer.baseValid = false;
        whole = true;
    }
    layer.map = map;
    layer.ground = ground;
    const Color32 clear = ground ? Color32{ground->r, ground->g, ground->b, 255} : Color32{0, 0, 0, 0};

    // Each line against what the layer held last frame.
    std::vector<RectInt> dirty;
    std::vector<Entry> entries(lines.size());
    std::vector<Status> status(lines.size(), Status::Added);
    std::vector<size_t> from(lines.size(), SIZE_MAX);  // the line's place last frame
    std::vector<uint8_t> kept(layer.entries.size(), 0);
    std::unordered_map<uint64_t, size_t> byId;  // made only when the lines are not in last frame's order
    size_t cursor = 0;
    size_t lastKept = 0;
    bool anyKept = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineRenderer& lr = *lines[i];
        const uint64_t id = lr.InstanceId();
        size_t found = SIZE_MAX;
        if (cursor < layer.entries.size() && layer.entries[cursor].id == id) {
            found = cursor;
        } else {
            if (byId.empty())
                for (size_t k = 0; k < layer.entries.size(); ++k) byId.emplace(layer.entries[k].id, k);
            if (auto it = byId.find(id); it != byId.end()) found = it->second;
        }
        const LookKey key = KeyOf(lr);
        if (found == SIZE_MAX || kept[found]) {
            FillEntry(entries[i], lr, map, key);
            AddWhole(entries[i].line, dirty);
            continue;
        }
        kept[found] = 1;
        from[i] = found;
        cursor = found + 1;
        if (anyKept && found < lastKept) whole = true;  // a line now drawn before one it was drawn after
        lastKept = found;
        anyKept = true;
        Entry& old = layer.entries[found];
        const bool samePlace = key.world || SameAffine(old.local, lr.transform()->LocalToWorld());
        if (!whole && old.key == key && samePlace && old.version == lr.version()) {
            entries[i] = std::move(old);  // `from` says where it went
            status[i] = Status::Kept;
            continue;
        }
        status[i] = Status::Changed;
        FillEntry(entries[i], lr, map, key);
        // A colour running along the line moves everywhere when its length changes.
        if (old.key == key && !entries[i].style.IsGradient()) {
            AddChanges(old.line, entries[i].line, dirty);
        } else {
            AddWhole(old.line, dirty);
            AddWhole(entries[i].line, dirty);
        }
    }
    // Lines gone since last frame, by their place then.
    size_t lowestGone = SIZE_MAX;
    for (size_t k = 0; k < layer.entries.size(); ++k)
        if (!kept[k]) {
            AddWhole(layer.entries[k].line, dirty);
            lowestGone = std::min(lowestGone, k);
        }
    const std::vector<Entry> previous = std::move(layer.entries);
    layer.entries = std::move(entries);
    const std::vector<Entry>& now = layer.entries;
    const size_t n = now.size();

    // How many lines from the bottom are as they were, at the place they were.
    size_t still = 0;
    while (!whole && still < n && status[still] == Status::Kept && from[still] == still) ++still;
    const bool restStill = lowestGone >= still;

    const RectInt area{0, 0, view.width, view.height};
    Image& image = layer.texture->MutableImage();
    // The kept picture of the bottom lines serves while nothing under its top changed.
    const auto baseServes = [&] {
        if (!layer.baseValid || whole || !restStill || layer.baseIds.size() > still) return false;
        for (size_t i = 0; i < layer.baseIds.size(); ++i)
            if (now[i].id != layer.baseIds[i]) return false;
        return true;
    };
    // Only the top line changed (or came, or went): keep the picture of the lines under it.
    if (!whole && restStill && n > 0 && still == n - 1 && !baseServes()) {
        // Last frame's picture, less what it showed above those lines: the old top line, or lines
        // gone this frame. Their places are drawn again from the lines under them.
        layer.base.pixels = image.pixels;
        std::vector<RectInt> above;
        for (size_t k = n - 1; k < previous.size(); ++k) AddWhole(previous[k].line, above);
        if (status[n - 1] == Status::Kept) AddWhole(now[n - 1].line, above);  // moved out of `previous`
        Merge(above, area);
        for (RectInt r : above) {
            Fill(layer.base, r, clear);
            DrawLines(layer.base, r, now, 0, n - 1);
        }
        layer.baseIds.clear();
        for (size_t i = 0; i + 1 < n; ++i) layer.baseIds.push_back(now[i].id);
        layer.baseValid = true;
    }

    if (whole) dirty.assign(1, area);
    Merge(dirty, area);
    if (baseServes()) {
        const size_t first = layer.baseIds.size();
        for (RectInt r : dirty) {
            CopyRect(layer.base, image, r);
            DrawLines(image, r, now, first, n);
            layer.texture->MarkChanged(r);
        }
    } else {
        layer.baseValid = false;
        for (RectInt r : dirty) {
            Fill(image, r, clear);
            DrawLines(image, r, now, 0, n);
            layer.texture->MarkChanged(r);
        }
    }
    layer.texture->Apply();

    LineLayerPicture picture{layer.texture.get(), {}, ground.has_value()};
    if (ground) {
        picture.content = area;
    } else {
        for (const Entry& e : now) picture.content = Bounding(picture.content, Intersection(e.line.bounds, area));
    }
    return picture;
}

void EndLineLayerFrame() {
    auto& layers = S().layers;
    std::erase_if(layers, [](const Layer& l) { return !l.used; });
    for (Layer& l : layers) l.used = false;
}

}  // namespace Engine::Render
