#include "engine/render/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Parallel.h"
#include "engine/core/Reset.h"
#include "engine/platform/Backend.h"
#include "engine/raster/Texture.h"
#include "engine/render/Camera.h"
#include "engine/render/LineLayer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/PostEffect.h"
#include "engine/render/SoftwareDraw.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

// Index: the frame's command list | building it (cameras, sprites, interface) | submitting it |
// the draw hook
namespace Engine::Render {
namespace {
// --- the frame's command list ---------------------------------------------------------------------
// A frame is first written down as a list of commands, then submitted. A list equal to the last
// one submitted, over textures with nothing to upload, draws the same picture again: the window
// keeps what it shows and the frame is not drawn.
struct Clip {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;  // SDL pixels (y down)
    bool operator==(const Clip&) const = default;
};

struct Command {
    enum class Kind : uint8_t { Fill, Copy, Geometry, Effects };
    Kind kind = Kind::Fill;
    bool blend = true;  // Copy: false when the picture is known to cover what is under it
    uint8_t flip = SDL_FLIP_NONE;
    SDL_Color colour{255, 255, 255, 255};
    Clip clip;
    Texture2D* texture = nullptr;
    uint64_t textureId = 0;                // with the pointer: a new texture at an old address differs
    int sx = 0, sy = 0, sw = 0, sh = 0;    // Copy: source texels (SDL rows, top-down)
    float dx = 0, dy = 0, dw = 0, dh = 0;  // Fill and Copy: destination (SDL pixels)
    uint32_t vertex = 0, vertexCount = 0;  // Geometry: into the list's vertices
    uint32_t index = 0, indexCount = 0;    //           and indices
    Camera* camera = nullptr;              // Effects
    bool operator==(const Command& o) const {
        return kind == o.kind && blend == o.blend && flip == o.flip && colour.r == o.colour.r && colour.g == o.colour.g &&
               colour.b == o.colour.b && colour.a == o.colour.a && clip == o.clip && texture == o.texture &&
               textureId == o.textureId && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && dx == o.dx && dy == o.dy &&
               dw == o.dw && dh == o.dh && vertex == o.vertex && vertexCount == o.vertexCount && index == o.index &&
               indexCount == o.indexCount && camera == o.camera;
    }
};

struct CommandList {
    int width = 0, height = 0;
    std::vector<Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
        commands.clear();
        vertices.clear();
        indices.clear();
    }
    [[nodiscard]] bool SameAs(const CommandList& o) const {
        // SDL_Vertex is three packed pairs of 4-byte values: no padding, so bytes compare.
        static_assert(sizeof(SDL_Vertex) == 20);
        return width == o.width && height == o.height && commands == o.commands && indices == o.indices &&
               vertices.size() == o.vertices.size() &&
               (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0);
    }
};

struct State {
    CommandList current, last;
    bool haveLast = false;
    bool forceNext = true;
    bool keptLastPicture = false;
    uint64_t framesDrawn = 0;
    SDL_Renderer* lastRenderer = nullptr;
    bool software = false;  // the last renderer is SDL's software renderer
    // The pixels the last frame was drawn straight into, which still hold it.
    const void* lastPixels = nullptr;
    bool lastDirect = false;
    std::vector<Ref<SpriteRenderer>> sprites;
};
State& S() {
    static ClassWide<State> s;
    return *s;
}

// The one place where engine screen space (y up) becomes SDL's (y down).
struct Target {
    int width = 0, height = 0;
    [[nodiscard]] SDL_FPoint Point(Vector2 p) const { return {p.x, static_cast<float>(height) - p.y}; }
    [[nodiscard]] SDL_Rect RectOf(Rect r) const {
        int x0 = static_cast<int>(std::floor(r.xMin())), x1 = static_cast<int>(std::ceil(r.xMax()));
        int y0 = static_cast<int>(std::floor(r.yMin())), y1 = static_cast<int>(std::ceil(r.yMax()));
        return {x0, height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    [[nodiscard]] Clip ClipOf(const Rect* r) const {
        if (!r) return {};
        SDL_Rect sr = RectOf(*r);
        return {true, sr.x, sr.y, sr.w, sr.h};
    }
};

SDL_Color ToSdl(Color c) {
    Color32 q = Color32::From(c);
    return {q.r, q.g, q.b, q.a};
}

// Texture v runs up in our images and down in SDL's.
SDL_FPoint Uv(Vector2 uv) { return {uv.x, 1.0f - uv.y}; }

// --- building the list ----------------------------------------------------------------------------
constexpr float AXIS_EPSILON = 1e-3f;  // pixels: corners this close count as on one row or column

bool Near(float a, float b) { return std::fabs(a - b) <= AXIS_EPSILON; }

// Corners in loop order lower-left, upper-left, upper-right, lower-right (before any mirroring),
// in SDL pixels. When they form an axis-aligned rectangle, its destination and mirroring.
bool AxisAligned(const SDL_FPoint p[4], SDL_FRect& dst, uint8_t& flip) {
    if (!Near(p[0].x, p[1].x) || !Near(p[2].x, p[3].x) || !Near(p[0].y, p[3].y) || !Near(p[1].y, p[2].y)) return false;
    const float x0 = std::min(p[0].x, p[3].x), x1 = std::max(p[0].x, p[3].x);
    const float y0 = std::min(p[0].y, p[1].y), y1 = std::max(p[0].y, p[1].y);
    if (x1 - x0 <= 0 || y1 - y0 <= 0) return false;
    dst = {x0, y0, x1 - x0, y1 - y0};
    flip = SDL_FLIP_NONE;
    if (p[3].x < p[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (p[1].y > p[0].y) flip |= SDL_FLIP_VERTICAL;  // the upper edge is drawn below the lower one
    return true;
}

// A texel rectangle (SDL rows) from texture coordinates, when they fall on whole texels.
bool TexelRect(const Texture2D& tex, Vector2 uv0, Vector2 uv1, int& sx, int& sy, int& sw, int& sh) {
    const float w = static_cast<float>(tex.width()), h = static_cast<float>(tex.height());
    const float fx0 = std::min(uv0.x, uv1.x) * w, fx1 = std::max(uv0.x, uv1.x) * w;
    const float fy0 = (1.0f - std::max(uv0.y, uv1.y)) * h, fy1 = (1.0f - std::min(uv0.y, uv1.y)) * h;
    const auto whole = [](float v, int& out) {
        out = static_cast<int>(std::lround(v));
        return std::fabs(v - static_cast<float>(out)) <= 1e-2f;
    };
    int x0, x1, y0, y1;
    if (!whole(fx0, x0) || !whole(fx1, x1) || !whole(fy0, y0) || !whole(fy1, y1)) return false;
    if (x0 < 0 || y0 < 0 || x1 > tex.width() || y1 > tex.height() || x1 <= x0 || y1 <= y0) return false;
    sx = x0, sy = y0, sw = x1 - x0, sh = y1 - y0;
    return true;
}

bool Visible(const SDL_FRect& d, const Clip& clip, const Target& t) {
    const float cx0 = clip.on ? static_cast<float>(clip.x) : 0.0f, cy0 = clip.on ? static_cast<float>(clip.y) : 0.0f;
    const float cx1 = clip.on ? static_cast<float>(clip.x + clip.w) : static_cast<float>(t.width);
    const float cy1 = clip.on ? static_cast<float>(clip.y + clip.h) : static_cast<float>(t.height);
    return d.x < cx1 && d.y < cy1 && d.x + d.w > cx0 && d.y + d.h > cy0;
}

void AddCopy(CommandList& list, const Target& t, Texture2D* tex, const SDL_FRect& dst, uint8_t flip, int sx, int sy, int sw,
             int sh, SDL_Color colour, const Clip& clip) {
    if (colour.a == 0 || !Visible(dst, clip, t)) return;
    Command c;
    c.kind = Command::Kind::Copy;
    c.texture = tex;
    c.textureId = tex->id();
    c.colour = colour;
    c.clip = clip;
    c.flip = flip;
    c.sx = sx, c.sy = sy, c.sw = sw, c.sh = sh;
    c.dx = dst.x, c.dy = dst.y, c.dw = dst.w, c.dh = dst.h;
    list.commands.push_back(c);
}

void AddFill(CommandList& list, const Target& t, const SDL_FRect& dst, SDL_Color colour, bool blend, const Clip& clip) {
    if ((blend && colour.a == 0) || !Visible(dst, clip, t)) return;
    Command c;
    c.kind = Command::Kind::Fill;
    c.colour = colour;
    c.blend = blend;
    c.clip = clip;
    c.dx = dst.x, c.dy = dst.y, c.dw = dst.w, c.dh = dst.h;
    list.commands.push_back(c);
}

void AddGeometry(CommandList& list, Texture2D* tex, const SDL_Vertex* v, size_t vertexCount, const int* idx, size_t indexCount,
                 const Clip& clip) {
    if (vertexCount == 0 || indexCount == 0) return;
    Command c;
    c.kind = Command::Kind::Geometry;
    c.texture = tex;
    c.textureId = tex ? tex->id() : 0;
    c.clip = clip;
    c.vertex = static_cast<uint32_t>(list.vertices.size());
    c.vertexCount = static_cast<uint32_t>(vertexCount);
    c.index = static_cast<uint32_t>(list.indices.size());
    c.indexCount = static_cast<uint32_t>(indexCount);
    list.vertices.insert(list.vertices.end(), v, v + vertexCount);
    list.indices.insert(list.indices.end(), idx, idx + indexCount);  // relative to the command's first vertex
    list.commands.push_back(c);
}

bool HasLiveEffects(Camera* cam) {
    for (auto* e : cam->gameObject()->GetComponents<PostEffect>())
        if (e->isActiveAndEnabled()) return true;
    return false;
}

// The point halfway between two vertices, everything it carries mixed evenly.
SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
    const auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b), mix(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

void AddCamera(CommandList& list, const Target& t, Camera* cam) {
    const Rect pr = cam->pixelRect();
    const Clip clip = t.ClipOf(&pr);
    if (cam->clearFlags == Camera::ClearFlags::SolidColor) {
        const Color32 c = Color32::From(cam->backgroundColor);
        const SDL_Rect r = t.RectOf(pr);
        AddFill(list, t, {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)},
                {c.r, c.g, c.b, 255}, false, clip);
    }
    // Sprites and lines, in one sorting order.
    struct Item {
        SpriteRenderer* sr = nullptr;
        LineRenderer* lr = nullptr;
        int layer = 0, order = 0;
        float z = 0;
        uint64_t serial = 0;
    };
    std::vector<Item> items;
    for (const Ref<SpriteRenderer>& ref : S().sprites) {
        SpriteRenderer* sr = ref.Get();
        if (!sr || !sr->isActiveAndEnabled() || !sr->sprite() || !sr->sprite()->texture()) continue;
        if (!(cam->cullingMask & (1 << (sr->gameObject()->layer() & 31)))) continue;
        items.push_back({sr, nullptr, SortingLayer::GetLayerValueFromName(sr->sortingLayerName), sr->sortingOrder,
                         sr->transform()->position().z, sr->enableSerial()});
    }
    for (LineRenderer* lr : EnabledLineRenderers()) {
        if (!(cam->cullingMask & (1 << (lr->gameObject()->layer() & 31)))) continue;
        items.push_back({nullptr, lr, SortingLayer::GetLayerValueFromName(lr->sortingLayerName), lr->sortingOrder,
                         lr->transform()->position().z, lr->enableSerial()});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
    // Lines next to each other in that order are one kept picture, shown as one copy; lines that
    // are the first thing over the clear colour are drawn on it and shown unblended.
    const SDL_Rect view = t.RectOf(pr);
    const RectInt viewUp{view.x, t.height - (view.y + view.h), view.w, view.h};  // y up, as the picture's texels
    std::optional<Color32> ground;
    if (cam->clearFlags == Camera::ClearFlags::SolidColor && !items.empty() && items.front().lr)
        ground = Color32::From(cam->backgroundColor);
    std::vector<LineRenderer*> run;
    int runIndex = 0;
    const auto addLines = [&] {
        if (run.empty()) return;
        const LineLayerPicture picture = UpdateLineLayer(*cam, runIndex, viewUp, run, runIndex == 0 ? ground : std::nullopt);
        ++runIndex;
        run.clear();
        if (!picture.texture || picture.content.width <= 0 || picture.content.height <= 0) return;
        const RectInt& c = picture.content;
        const int sy = viewUp.height - (c.y + c.height);
        Command copy;
        copy.kind = Command::Kind::Copy;
        copy.texture = picture.texture;
        copy.textureId = picture.texture->id();
        copy.blend = !picture.opaque;
        copy.clip = clip;
        copy.sx = c.x, copy.sy = sy, copy.sw = c.width, copy.sh = c.height;
        copy.dx = static_cast<float>(view.x + c.x), copy.dy = static_cast<float>(view.y + sy);
        copy.dw = static_cast<float>(c.width), copy.dh = static_cast<float>(c.height);
        list.commands.push_back(copy);
    };
    for (const Item& it : items) {
        if (it.lr) {
            run.push_back(it.lr);
            continue;
        }
        addLines();
        const Sprite& s = *it.sr->sprite();
        // A masked sprite draws its own picture, which covers exactly the sprite's rect.
        const std::shared_ptr<Texture2D> masked = Render::MaskedPicture(*it.sr);
        Texture2D* tex = masked ? masked.get() : s.texture().get();
        Vector3 w[4];
        it.sr->GetWorldCorners(w);
        SDL_FPoint p[4];
        for (int i = 0; i < 4; ++i) {
            const Vector3 sp = cam->WorldToScreenPoint(w[i]);
            p[i] = t.Point({sp.x, sp.y});
        }
        const Vector2 uv0 = masked ? Vector2{0, 0} : s.uvMin(), uv1 = masked ? Vector2{1, 1} : s.uvMax();
        const SDL_Color col = ToSdl(it.sr->color);
        // Upright sprites (the common case) are copies: cheaper than triangles everywhere, and the
        // software renderer's triangles go wrong for large textured triangles.
        SDL_FRect dst;
        uint8_t flip;
        int sx, sy, sw, sh;
        if (AxisAligned(p, dst, flip) && TexelRect(*tex, uv0, uv1, sx, sy, sw, sh)) {
            AddCopy(list, t, tex, dst, flip, sx, sy, sw, sh, col, clip);
            continue;
        }
        const Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
        SDL_Vertex v[5];
        for (int i = 0; i < 4; ++i) v[i] = {p[i], col, Uv(uvs[i])};
        // SDL's software renderer draws two triangles that make an upright rectangle as a plain
        // copy and loses a quarter turn of the picture; a sprite turned so is drawn as four
        // triangles around its middle, which no longer looks like such a rectangle.
        if (std::fabs(p[1].x - p[0].x) > std::fabs(p[1].y - p[0].y)) {
            v[4] = Mid(v[0], v[2]);
            static constexpr int FAN[12] = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
            AddGeometry(list, tex, v, 5, FAN, 12, clip);
            continue;
        }
        static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
        AddGeometry(list, tex, v, 4, QUAD, 6, clip);
    }
    addLines();
    if (HasLiveEffects(cam)) {
        Command c;
        c.kind = Command::Kind::Effects;
        c.camera = cam;
        list.commands.push_back(c);
    }
}

// One interface mesh: quads of AddQuad's shape that stay upright and flat-coloured become copies
// or fills; the rest stays triangles.
void AddMesh(CommandList& list, const Target& t, Texture2D* tex, const std::vector<SDL_Vertex>& v, const std::vector<int>& idx,
             const Clip& clip) {
    size_t i = 0;
    const size_t n = idx.size();
    size_t geometryFrom = 0;  // indices not yet emitted
    const auto flushGeometry = [&](size_t upTo) {
        if (upTo <= geometryFrom) return;
        // Emit the triangles [geometryFrom, upTo) with their own vertex range.
        int lo = idx[geometryFrom], hi = idx[geometryFrom];
        for (size_t k = geometryFrom; k < upTo; ++k) lo = std::min(lo, idx[k]), hi = std::max(hi, idx[k]);
        std::vector<int> local(idx.begin() + static_cast<std::ptrdiff_t>(geometryFrom),
                               idx.begin() + static_cast<std::ptrdiff_t>(upTo));
        for (int& k : local) k -= lo;
        AddGeometry(list, tex, v.data() + lo, static_cast<size_t>(hi - lo) + 1, local.data(), local.size(), clip);
        geometryFrom = upTo;
    };
    while (i + 6 <= n) {
        const int b = idx[i];
        const bool quadShape = b >= 0 && static_cast<size_t>(b) + 3 < v.size() && idx[i + 1] == b + 1 && idx[i + 2] == b + 2 &&
                               idx[i + 3] == b && idx[i + 4] == b + 2 && idx[i + 5] == b + 3;
        if (!quadShape) {
            i += 3;
            continue;
        }
        const SDL_Vertex* q = v.data() + b;
        const SDL_FPoint p[4] = {q[0].position, q[1].position, q[2].position, q[3].position};
        const SDL_Color c = q[0].color;
        const auto same = [&c](SDL_Color o) { return o.r == c.r && o.g == c.g && o.b == c.b && o.a == c.a; };
        SDL_FRect dst;
        uint8_t flip;
        bool done = false;
        if (same(q[1].color) && same(q[2].color) && same(q[3].color) && AxisAligned(p, dst, flip)) {
            // AddQuad's corners carry uv (u0,v0) (u0,v1) (u1,v1) (u1,v0) in SDL's v.
            const bool uvShape = q[0].tex_coord.x == q[1].tex_coord.x && q[2].tex_coord.x == q[3].tex_coord.x &&
                                 q[0].tex_coord.y == q[3].tex_coord.y && q[1].tex_coord.y == q[2].tex_coord.y;
            if (!tex) {
                flushGeometry(i);
                AddFill(list, t, dst, c, true, clip);
                done = true;
            } else if (uvShape) {
                const Vector2 uv0{q[0].tex_coord.x, 1.0f - q[0].tex_coord.y}, uv1{q[2].tex_coord.x, 1.0f - q[2].tex_coord.y};
                int sx, sy, sw, sh;
                if (TexelRect(*tex, uv0, uv1, sx, sy, sw, sh)) {
                    // Texture coordinates that run against the corners mirror the picture.
                    if (q[2].tex_coord.x < q[0].tex_coord.x) flip ^= SDL_FLIP_HORIZONTAL;
                    if (q[1].tex_coord.y > q[0].tex_coord.y) flip ^= SDL_FLIP_VERTICAL;
                    flushGeometry(i);
                    AddCopy(list, t, tex, dst, flip, sx, sy, sw, sh, c, clip);
                    done = true;
                }
            }
        }
        i += 6;
        if (done) geometryFrom = i;
    }
    flushGeometry(n - n % 3);
}

void AddInterface(CommandList& list, const Target& t) {
    UI::Canvas::ForceUpdateCanvases();
    UI::UIMesh mesh;
    std::vector<SDL_Vertex> v;
    for (const UI::SortGroup& group : UI::CollectSortGroups()) {
        for (const UI::DrawnGraphic& dg : group.graphics) {
            UI::Graphic* g = dg.graphic;
            if (!g->IsDrawn()) continue;
            if (auto* m = g->GetComponent<UI::Mask>(); m && m->enabled() && !m->showMaskGraphic) continue;
            auto* rt = g->rectTransform();
            if (!rt) continue;
            g->PopulateMesh(mesh);
            if (mesh.vertices.empty()) continue;
            Color mul = g->tintColor();
            mul.a *= UI::CanvasGroup::EffectiveAlpha(g->gameObject());
            if (mul.a <= 0.0f) continue;
            Affine m = rt->LocalToWorld();
            v.clear();
            v.reserve(mesh.vertices.size());
            for (auto& uv : mesh.vertices) {
                Vector3 p = m.Point(Vector3{uv.position.x, uv.position.y, 0});
                v.push_back({t.Point({p.x, p.y}), ToSdl(uv.color * mul), Uv(uv.uv)});
            }
            AddMesh(list, t, mesh.texture.get(), v, mesh.indices, t.ClipOf(dg.clip ? &*dg.clip : nullptr));
        }
    }
}

void Build(CommandList& list, const Target& t) {
    list.Clear();
    list.width = t.width, list.height = t.height;
    auto cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cams) AddCamera(list, t, c);
    AddInterface(list, t);
    EndLineLayerFrame();
}

// Pictures that changed since they were last drawn: new device copies to make or update, or for
// frames drawn straight from the pictures, changes applied since.
bool NeedsDrawing(const CommandList& list, bool fromPictures) {
    for (const Command& c : list.commands) {
        if (c.kind == Command::Kind::Effects) return true;
        if (c.texture && (fromPictures ? c.texture->HasAppliedChanges() : c.texture->NeedsUpload())) return true;
    }
    return false;
}

// --- submitting it --------------------------------------------------------------------------------
// A camera with image effects: its picture is read back, run through the effects on the CPU and
// drawn again over its rectangle. Cameras without effects cost nothing here.
void ApplyCameraEffects(SDL_Renderer* renderer, const Target& t, Camera* cam) {
    SDL_Rect r = t.RectOf(cam->pixelRect());
    if (r.w <= 0 || r.h <= 0) return;
    Image picture(r.w, r.h);
    std::vector<uint8_t> rows(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4);
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, rows.data(), r.w * 4) != 0) return;
    for (int y = 0; y < r.h; ++y) {
        const uint8_t* src = rows.data() + static_cast<size_t>(r.h - 1 - y) * static_cast<size_t>(r.w) * 4;
        for (int x = 0; x < r.w; ++x) picture.At(x, y) = {src[x * 4], src[x * 4 + 1], src[x * 4 + 2], 255};
    }
    Raster::Texture texture(std::move(picture));
    if (!ApplyPostEffects(*cam, texture)) return;
    const Image& out = texture.image();
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, out.width, out.height);
    if (!tex) return;
    for (int y = 0; y < out.height; ++y) {
        auto row = out.Row(out.height - 1 - y);
        SDL_Rect line{0, y, out.width, 1};
        SDL_UpdateTexture(tex, &line, row.data(), out.width * 4);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopy(renderer, tex, nullptr, &r);
    SDL_RenderFlush(renderer);  // drawn now: a frame drawn straight into the pixels goes on after it
    SDL_DestroyTexture(tex);
}

// SDL's software renderer overflows its fixed-point texture coordinates when a textured triangle
// is large for its texture (twice its area times the texture's larger side past about 2^29):
// it then samples outside the texture, drawing garbage or crashing. Such triangles are cut into
// four at their edges' midpoints until each is well inside the limit.
constexpr double SOFTWARE_TRIANGLE_LIMIT = 268435456.0;  // 2^28

void SplitForSoftware(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, double textureSide,
                      std::vector<SDL_Vertex>& out, int depth = 0) {
    const double twiceArea = std::fabs(static_cast<double>(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                       static_cast<double>(c.position.x - a.position.x) * (b.position.y - a.position.y));
    if (twiceArea * textureSide <= SOFTWARE_TRIANGLE_LIMIT || depth >= 12) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
    SplitForSoftware(a, ab, ca, textureSide, out, depth + 1);
    SplitForSoftware(ab, b, bc, textureSide, out, depth + 1);
    SplitForSoftware(ca, bc, c, textureSide, out, depth + 1);
    SplitForSoftware(ab, bc, ca, textureSide, out, depth + 1);
}

void SubmitGeometry(SDL_Renderer* renderer, const CommandList& list, const Command& c, SDL_Texture* tex) {
    const SDL_Vertex* v = list.vertices.data() + c.vertex;
    const int* idx = list.indices.data() + c.index;
    if (S().software && tex && c.texture) {
        const double side = std::max(c.texture->width(), c.texture->height());
        std::vector<SDL_Vertex> flat;
        flat.reserve(c.indexCount);
        for (uint32_t k = 0; k + 2 < c.indexCount; k += 3) SplitForSoftware(v[idx[k]], v[idx[k + 1]], v[idx[k + 2]], side, flat);
        SDL_RenderGeometry(renderer, tex, flat.data(), static_cast<int>(flat.size()), nullptr, 0);
        return;
    }
    SDL_RenderGeometry(renderer, tex, v, static_cast<int>(c.vertexCount), idx, static_cast<int>(c.indexCount));
}

// Whole pixels by the rule triangles follow: a pixel is drawn when its centre is inside.
SDL_Rect PixelsOf(const Command& c) {
    const int x0 = static_cast<int>(std::ceil(c.dx - 0.5f)), x1 = static_cast<int>(std::ceil(c.dx + c.dw - 0.5f));
    const int y0 = static_cast<int>(std::ceil(c.dy - 0.5f)), y1 = static_cast<int>(std::ceil(c.dy + c.dh - 0.5f));
    return {x0, y0, x1 - x0, y1 - y0};
}

// One fill, copy or triangle list through the renderer; the clip is set when it changes.
void SubmitCommand(SDL_Renderer* renderer, const CommandList& list, const Command& c, Clip& current) {
    if (!(c.clip == current)) {
        SDL_Rect r{c.clip.x, c.clip.y, c.clip.w, c.clip.h};
        SDL_RenderSetClipRect(renderer, c.clip.on ? &r : nullptr);
        current = c.clip;
    }
    const SDL_Rect dst = PixelsOf(c);
    if (c.kind != Command::Kind::Geometry && (dst.w <= 0 || dst.h <= 0)) return;
    switch (c.kind) {
        case Command::Kind::Fill:
            SDL_SetRenderDrawBlendMode(renderer, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
            SDL_RenderFillRect(renderer, &dst);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            break;
        case Command::Kind::Copy: {
            SDL_Texture* tex = c.texture->GetDeviceTexture(renderer);
            if (!tex) break;
            const bool opaque = (!c.blend || c.texture->IsOpaque()) && c.colour.a == 255;
            SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(tex, c.colour.r, c.colour.g, c.colour.b);
            SDL_SetTextureAlphaMod(tex, c.colour.a);
            const SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
            // Where two triangles would be: the same pixels, the same texels.
            const SDL_FRect area{c.dx, c.dy, c.dw, c.dh};
            // The plain copy where nothing is mirrored: renderers take a slower path for Ex.
            if (c.flip == SDL_FLIP_NONE) SDL_RenderCopyF(renderer, tex, &src, &area);
            else SDL_RenderCopyExF(renderer, tex, &src, &area, 0.0, nullptr, static_cast<SDL_RendererFlip>(c.flip));
            break;
        }
        case Command::Kind::Geometry: {
            SDL_Texture* tex = c.texture ? c.texture->GetDeviceTexture(renderer) : nullptr;
            if (tex) {
                SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(tex, 255, 255, 255);
                SDL_SetTextureAlphaMod(tex, 255);
            }
            SubmitGeometry(renderer, list, c, tex);
            break;
        }
        case Command::Kind::Effects: break;
    }
}

void Submit(SDL_Renderer* renderer, const CommandList& list, const Target& t) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderClear(renderer);
    Clip current;
    for (const Command& c : list.commands) {
        if (c.kind == Command::Kind::Effects) {
            ApplyCameraEffects(renderer, t, c.camera);
            current = {};
        } else {
            SubmitCommand(renderer, list, c, current);
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// --- or drawing it straight into a software renderer's pixels ------------------------------------
Software::Box BoxOf(const Clip& c, const Target& t) {
    return c.on ? Software::Box{c.x, c.y, c.x + c.w, c.y + c.h} : Software::Box{0, 0, t.width, t.height};
}

bool SurfaceOf(SDL_Surface* surface, const Target& t, Software::Surface& out) {
    if (!surface || !surface->pixels || surface->w != t.width || surface->h != t.height) return false;
    switch (surface->format->format) {
        case SDL_PIXELFORMAT_RGBA32: out.bgra = false; break;
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_RGB888: out.bgra = true; break;  // B, G, R and A (or unused) in memory
        default: return false;
    }
    out.pixels = static_cast<uint8_t*>(surface->pixels);
    out.width = surface->w, out.height = surface->h, out.pitch = surface->pitch;
    return true;
}

Software::Box Meet(Software::Box a, Software::Box b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
bool IsEmpty(Software::Box b) { return b.x1 <= b.x0 || b.y1 <= b.y0; }
Software::Box Join(Software::Box a, Software::Box b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// The pixels a command may touch, within its clip.
Software::Box PixelsTouched(const CommandList& list, const Command& c, const Target& t) {
    Software::Box b{};
    if (c.kind == Command::Kind::Geometry) {
        if (c.vertexCount == 0) return b;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (uint32_t k = 0; k < c.vertexCount; ++k) {
            const SDL_FPoint& p = list.vertices[c.vertex + k].position;
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        const auto lo = [](float v) { return static_cast<int>(std::max(-1e9f, std::floor(v))) - 1; };
        const auto hi = [](float v) { return static_cast<int>(std::min(1e9f, std::ceil(v))) + 1; };
        b = {lo(x0), lo(y0), hi(x1), hi(y1)};
    } else {
        const SDL_Rect r = PixelsOf(c);
        b = {r.x, r.y, r.x + r.w, r.y + r.h};
    }
    return Meet(b, BoxOf(c.clip, t));
}

bool SameGeometry(const CommandList& a, const Command& ca, const CommandList& b, const Command& cb) {
    if (ca.kind != Command::Kind::Geometry) return true;
    return std::memcmp(a.vertices.data() + ca.vertex, b.vertices.data() + cb.vertex, ca.vertexCount * sizeof(SDL_Vertex)) == 0 &&
           std::equal(a.indices.begin() + ca.index, a.indices.begin() + ca.index + ca.indexCount, b.indices.begin() + cb.index);
}

// Where the picture of `now` differs from that of `before`, drawn into the same pixels: the places
// of the commands that changed, before and now, and of pictures changed since they were drawn.
// The whole screen when the two are not command for command alike.
Software::Box ChangedPixels(const CommandList& now, const CommandList& before, const Target& t) {
    const Software::Box all{0, 0, t.width, t.height};
    if (now.width != before.width || now.height != before.height || now.commands.size() != before.commands.size()) return all;
    Software::Box changed{};
    for (size_t i = 0; i < now.commands.size(); ++i) {
        const Command& c = now.commands[i];
        const Command& p = before.commands[i];
        if (c.kind == Command::Kind::Effects || p.kind == Command::Kind::Effects) return all;
        if (!(c == p) || !SameGeometry(now, c, before, p)) {
            changed = Join(changed, Join(PixelsTouched(now, c, t), PixelsTouched(before, p, t)));
        } else if (c.texture && c.texture->HasAppliedChanges()) {
            changed = Join(changed, PixelsTouched(now, c, t));
        }
    }
    return Meet(changed, all);
}

// What the parts drawing a list within an area read besides the list, worked out before they start
// for the commands that meet the area: a texture's opacity is found on first asking, and the
// vertices are converted once for all parts.
struct SoftwareInputs {
    std::vector<uint8_t> opaque;  // per command: it hides what is under it
    std::vector<Software::Vertex> vertices;
};

SoftwareInputs InputsOf(const CommandList& list, const Target& t, Software::Box area) {
    SoftwareInputs in;
    in.opaque.resize(list.commands.size());
    in.vertices.resize(list.vertices.size());
    for (size_t i = 0; i < list.commands.size(); ++i) {
        const Command& c = list.commands[i];
        if (IsEmpty(Meet(BoxOf(c.clip, t), area))) continue;  // not drawn this time
        const bool texels = c.kind == Command::Kind::Copy && c.texture->image().IsValid() && c.sw > 0 && c.sh > 0 &&
                            c.sx < c.texture->width() && c.sy < c.texture->height() && c.sx + c.sw > 0 && c.sy + c.sh > 0;
        in.opaque[i] = (texels && (!c.blend || c.texture->IsOpaque()) && c.colour.a == 255) ||
                       (c.kind == Command::Kind::Fill && (!c.blend || c.colour.a == 255));
        if (c.kind != Command::Kind::Geometry) continue;
        for (uint32_t k = c.vertex; k < c.vertex + c.vertexCount; ++k) {
            const SDL_Vertex& v = list.vertices[k];
            in.vertices[k] = {
                v.position.x, v.position.y, {v.color.r, v.color.g, v.color.b, v.color.a}, v.tex_coord.x, v.tex_coord.y};
        }
    }
    return in;
}

// The pixels an opaque command writes, every one of them, within its clip.
Software::Box Hidden(const Command& c, const Target& t) {
    Software::Box b{};
    if (c.kind == Command::Kind::Fill) {
        const SDL_Rect r = PixelsOf(c);
        b = {r.x, r.y, r.x + r.w, r.y + r.h};
    } else if (c.kind == Command::Kind::Copy) {
        b = Software::Covered({c.dx, c.dy, c.dw, c.dh});
    }
    return Meet(b, BoxOf(c.clip, t));
}

// Commands [from, to) of the list, drawn within `area`, over black when `fromBlack`. What an opaque
// command hides all of is not drawn (the camera's clear under a full-screen picture, say).
void DrawCommands(const CommandList& list, const SoftwareInputs& in, size_t from, size_t to, bool fromBlack, const Target& t,
                  const Software::Surface& s, Software::Box area) {
    for (size_t i = to; i-- > from;) {
        if (!in.opaque[i]) continue;
        const Software::Box hidden = Hidden(list.commands[i], t);
        if (hidden.x0 <= area.x0 && hidden.y0 <= area.y0 && hidden.x1 >= area.x1 && hidden.y1 >= area.y1) {
            from = i;
            fromBlack = false;
            break;
        }
    }
    if (fromBlack) Software::Fill(s, area, area, {0, 0, 0, 255}, false);
    for (size_t i = from; i < to; ++i) {
        const Command& c = list.commands[i];
        const Software::Box clip = Meet(BoxOf(c.clip, t), area);
        if (IsEmpty(clip)) continue;
        const SDL_Rect r = PixelsOf(c);
        const Software::Box rect{r.x, r.y, r.x + r.w, r.y + r.h};
        const Color32 colour{c.colour.r, c.colour.g, c.colour.b, c.colour.a};
        switch (c.kind) {
            case Command::Kind::Fill: Software::Fill(s, clip, rect, colour, c.blend); break;
            case Command::Kind::Copy:
                Software::Copy(s, clip, c.texture->image(), {c.sx, c.sy, c.sx + c.sw, c.sy + c.sh}, {c.dx, c.dy, c.dw, c.dh},
                               (c.flip & SDL_FLIP_HORIZONTAL) != 0, (c.flip & SDL_FLIP_VERTICAL) != 0, colour, in.opaque[i] == 0);
                break;
            case Command::Kind::Geometry:
                Software::Triangles(s, clip, c.texture ? &c.texture->image() : nullptr, in.vertices.data() + c.vertex,
                                    list.indices.data() + c.index, static_cast<int>(c.indexCount));
                break;
            case Command::Kind::Effects: break;
        }
    }
}

// Areas of at least this many pixels are drawn in bands of rows at once, on several threads: each
// pixel still gets the same drawing in the same order, so the picture is the same.
constexpr int64_t BANDED_PIXELS = 256 * 1024;

// Draws the list into the pixels, within `area` (what lies outside still shows this list).
void SubmitSoftware(SDL_Renderer* renderer, const CommandList& list, const Target& t, const Software::Surface& s,
                    Software::Box area) {
    const SoftwareInputs in = InputsOf(list, t, area);
    const bool banded = static_cast<int64_t>(area.x1 - area.x0) * (area.y1 - area.y0) >= BANDED_PIXELS;
    // Between a camera's effects, which read back what is drawn before them, the commands are drawn
    // band by band at once. The screen starts black, where nothing opaque covers it anyway.
    size_t from = 0;
    while (from <= list.commands.size()) {
        size_t to = from;
        while (to < list.commands.size() && list.commands[to].kind != Command::Kind::Effects) ++to;
        const bool first = from == 0;
        const auto rows = [&](int y0, int y1) { DrawCommands(list, in, from, to, first, t, s, {area.x0, y0, area.x1, y1}); };
        if (banded) Parallel::RunRows(area.y0, area.y1, 1, rows);
        else rows(area.y0, area.y1);
        if (to == list.commands.size()) break;
        ApplyCameraEffects(renderer, t, list.commands[to].camera);
        from = to + 1;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

bool Draw(SDL_Renderer* renderer, bool onlyWhenChanged, SDL_Surface* surface = nullptr) {
    auto& s = S();
    if (!renderer) return false;
    BindRenderer(renderer);
    Target t;
    if (SDL_GetRendererOutputSize(renderer, &t.width, &t.height) != 0) return false;
    if (renderer != s.lastRenderer) {
        s.lastRenderer = renderer;
        s.software = IsSoftware(renderer);
        s.haveLast = false;
    }
    Build(s.current, t);
    Software::Surface pixels;
    const bool direct = s.software && SurfaceOf(surface, t, pixels);
    const bool changed = !s.haveLast || s.forceNext || !s.current.SameAs(s.last) || NeedsDrawing(s.current, direct);
    // Pixels that still hold the last frame are drawn again only where the frame changed.
    const bool redrawAll = !s.haveLast || s.forceNext || !direct || !s.lastDirect || s.lastPixels != pixels.pixels;
    s.forceNext = false;
    if (onlyWhenChanged && !changed) return false;
    s.lastDirect = direct;
    s.lastPixels = direct ? pixels.pixels : nullptr;
    if (direct) {
        const Software::Box area = redrawAll ? Software::Box{0, 0, t.width, t.height} : ChangedPixels(s.current, s.last, t);
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        if (!IsEmpty(area)) SubmitSoftware(renderer, s.current, t, pixels, area);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        for (const Command& c : s.current.commands)
            if (c.texture) c.texture->TakeAppliedChanges();
    } else {
        Submit(renderer, s.current, t);
    }
    std::swap(s.current, s.last);
    s.haveLast = true;
    ++s.framesDrawn;
    return true;
}
}  // namespace

void DrawFrame(SDL_Renderer* renderer) { Draw(renderer, false); }

bool DrawFrameIfChanged(SDL_Renderer* renderer) { return Draw(renderer, true); }

void RedrawNextFrame() { S().forceNext = true; }

bool KeptLastPicture() { return S().keptLastPicture; }

uint64_t FramesDrawn() { return S().framesDrawn; }

void AddSpriteRenderer(SpriteRenderer* renderer) { S().sprites.push_back(renderer); }

void RemoveSpriteRenderer(SpriteRenderer* renderer) {
    std::erase_if(S().sprites, [renderer](const Ref<SpriteRenderer>& r) { return !r || r.Get() == renderer; });
}

void EnsureDrawHook() {
    static bool added = (Frame::AddHook(Frame::Phase::Draw, "Render",
                                        [] {
                                            auto& s = S();
                                            s.keptLastPicture = false;
                                            auto* b = Platform::Current();
                                            if (!b) return;
                                            // Input may start something that shows next frame;
                                            // drawing now too costs little and never lags.
                                            if (Input::HadEventsThisFrame()) s.forceNext = true;
                                            if (b->DrawsEveryFrame()) Draw(b->Renderer(), false, b->SoftwareSurface());
                                            else s.keptLastPicture = !Draw(b->Renderer(), true, b->SoftwareSurface());
                                        }),
                         true);
    (void)added;
}

}  // namespace Engine::Render
