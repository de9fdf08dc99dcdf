#include "engine/render/SceneRenderer.h"

#include "engine/render/PostEffect.h"
#include "engine/raster/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/detail/Internals.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/LineLayer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace Engine::Render {
namespace {
// The one place where engine screen space (y up) becomes SDL's (y down).
struct Target {
    SDL_Renderer* renderer;
    int width, height;
    [[nodiscard]] SDL_FPoint Point(Vector2 p) const { return {p.x, static_cast<float>(height) - p.y}; }
    [[nodiscard]] SDL_Rect RectOf(Rect r) const {
        int x0 = static_cast<int>(std::floor(r.xMin())), x1 = static_cast<int>(std::ceil(r.xMax()));
        int y0 = static_cast<int>(std::floor(r.yMin())), y1 = static_cast<int>(std::ceil(r.yMax()));
        return {x0, height - y1, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    void Clip(const Rect* r) const {
        if (!r) {
            SDL_RenderSetClipRect(renderer, nullptr);
            return;
        }
        SDL_Rect sr = RectOf(*r);
        SDL_RenderSetClipRect(renderer, &sr);
    }
};

SDL_Color ToSdl(Color c) {
    Color32 q = Color32::From(c);
    return {q.r, q.g, q.b, q.a};
}

// Texture v runs up in our images and down in SDL's.
SDL_FPoint Uv(Vector2 uv) { return {uv.x, 1.0f - uv.y}; }

// SDL's software renderer (2.26) steps texture coordinates in fixed point that overflows when a
// textured triangle's area in pixels times its texture's size passes about 2^28, and then reads
// outside the texture: a full-screen picture drawn at its own size is enough. Such meshes are cut
// into horizontal bands small enough for it. Points on a shared edge are cut from the edge's ends
// in one order, so neighbouring triangles meet exactly and no seam shows; the picture is the same.
constexpr float SAFE_AREA_TIMES_SIDE = static_cast<float>(1 << 26);

SDL_Vertex PointAtY(const SDL_Vertex& p, const SDL_Vertex& q, float y) {
    // The same edge gives the same point whichever triangle asks.
    const bool swap = q.position.y < p.position.y || (q.position.y == p.position.y && q.position.x < p.position.x);
    const SDL_Vertex& a = swap ? q : p;
    const SDL_Vertex& b = swap ? p : q;
    const float t = (y - a.position.y) / (b.position.y - a.position.y);
    auto mix = [t](float u, float v) { return u + (v - u) * t; };
    auto mix8 = [t](Uint8 u, Uint8 v) { return static_cast<Uint8>(std::lround(u + (v - u) * t)); };
    return {{mix(a.position.x, b.position.x), y},
            {mix8(a.color.r, b.color.r), mix8(a.color.g, b.color.g), mix8(a.color.b, b.color.b), mix8(a.color.a, b.color.a)},
            {mix(a.tex_coord.x, b.tex_coord.x), mix(a.tex_coord.y, b.tex_coord.y)}};
}

// The part of a convex polygon on one side of the line y = limit (above it when `keepAbove`).
std::vector<SDL_Vertex> ClipAtY(const std::vector<SDL_Vertex>& poly, float limit, bool keepAbove) {
    std::vector<SDL_Vertex> out;
    auto inside = [&](const SDL_Vertex& v) { return keepAbove ? v.position.y >= limit : v.position.y <= limit; };
    for (size_t i = 0; i < poly.size(); ++i) {
        const SDL_Vertex& cur = poly[i];
        const SDL_Vertex& next = poly[(i + 1) % poly.size()];
        if (inside(cur)) out.push_back(cur);
        if (inside(cur) != inside(next)) out.push_back(PointAtY(cur, next, limit));
    }
    return out;
}

// The mesh as plain triangles cut into bands, when any of its triangles is too large; false when
// none is and the mesh can be drawn as it is.
bool CutIntoBands(const std::vector<SDL_Vertex>& verts, const std::vector<int>& idx, float maxArea,
                  std::vector<SDL_Vertex>& out) {
    float bottom = 1e30f, widest = 0;
    bool large = false;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const SDL_FPoint &a = verts[static_cast<size_t>(idx[i])].position, &b = verts[static_cast<size_t>(idx[i + 1])].position,
                         &c = verts[static_cast<size_t>(idx[i + 2])].position;
        large |= std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f > maxArea;
        bottom = std::min({bottom, a.y, b.y, c.y});
        widest = std::max(widest, std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x}));
    }
    if (!large) return false;
    // A band's triangles are at most as wide as the widest triangle.
    const float band = std::max(1.0f, std::floor(maxArea / std::max(1.0f, widest)));
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const std::vector<SDL_Vertex> tri{verts[static_cast<size_t>(idx[i])], verts[static_cast<size_t>(idx[i + 1])],
                                          verts[static_cast<size_t>(idx[i + 2])]};
        const float lo = std::min({tri[0].position.y, tri[1].position.y, tri[2].position.y});
        const float hi = std::max({tri[0].position.y, tri[1].position.y, tri[2].position.y});
        // Band edges are multiples of `band` from the mesh's bottom, the same for every triangle.
        for (float y0 = bottom + std::floor((lo - bottom) / band) * band; y0 < hi; y0 += band) {
            std::vector<SDL_Vertex> piece = ClipAtY(ClipAtY(tri, y0, true), y0 + band, false);
            for (size_t k = 1; k + 1 < piece.size(); ++k) out.insert(out.end(), {piece[0], piece[k], piece[k + 1]});
        }
    }
    return true;
}

void DrawTriangles(const Target& t, Texture2D* texture, const std::vector<SDL_Vertex>& verts, const std::vector<int>& idx) {
    if (verts.empty() || idx.empty()) return;
    SDL_Texture* tex = texture ? texture->GetDeviceTexture(t.renderer) : nullptr;
    if (tex) {
        const float maxArea = SAFE_AREA_TIMES_SIDE / static_cast<float>(std::max({1, texture->width(), texture->height()}));
        std::vector<SDL_Vertex> pieces;
        if (CutIntoBands(verts, idx, maxArea, pieces)) {
            SDL_RenderGeometry(t.renderer, tex, pieces.data(), static_cast<int>(pieces.size()), nullptr, 0);
            return;
        }
    }
    SDL_RenderGeometry(t.renderer, tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

// A camera with image effects: its picture is read back, run through the effects on the CPU and
// drawn again over its rectangle. Cameras without effects cost nothing here.
void ApplyCameraEffects(const Target& t, Camera* cam) {
    bool any = false;
    for (auto* e : cam->gameObject()->GetComponents<PostEffect>()) any |= e->isActiveAndEnabled();
    if (!any) return;
    SDL_Rect r = t.RectOf(cam->pixelRect());
    if (r.w <= 0 || r.h <= 0) return;
    Image picture(r.w, r.h);
    std::vector<uint8_t> rows(static_cast<size_t>(r.w) * static_cast<size_t>(r.h) * 4);
    if (SDL_RenderReadPixels(t.renderer, &r, SDL_PIXELFORMAT_RGBA32, rows.data(), r.w * 4) != 0) return;
    for (int y = 0; y < r.h; ++y) {
        const uint8_t* src = rows.data() + static_cast<size_t>(r.h - 1 - y) * static_cast<size_t>(r.w) * 4;
        for (int x = 0; x < r.w; ++x) picture.At(x, y) = {src[x * 4], src[x * 4 + 1], src[x * 4 + 2], 255};
    }
    Raster::Texture texture(std::move(picture));
    if (!ApplyPostEffects(*cam, texture)) return;
    const Image& out = texture.image();
    SDL_Texture* tex = SDL_CreateTexture(t.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, out.width, out.height);
    if (!tex) return;
    for (int y = 0; y < out.height; ++y) {
        auto row = out.Row(out.height - 1 - y);
        SDL_Rect line{0, y, out.width, 1};
        SDL_UpdateTexture(tex, &line, row.data(), out.width * 4);
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(t.renderer, tex, nullptr, &r);
    SDL_DestroyTexture(tex);
}

void DrawCamera(const Target& t, Camera* cam) {
    Rect pr = cam->pixelRect();
    t.Clip(&pr);
    if (cam->clearFlags == Camera::ClearFlags::SolidColor) {
        Color32 c = Color32::From(cam->backgroundColor);
        SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(t.renderer, c.r, c.g, c.b, 255);
        SDL_Rect sr = t.RectOf(pr);
        SDL_RenderFillRect(t.renderer, &sr);
        SDL_SetRenderDrawBlendMode(t.renderer, SDL_BLENDMODE_BLEND);
    }
    // Sprites and lines sort together; lines next to each other in that order share one picture.
    struct Item {
        SpriteRenderer* sr = nullptr;
        LineRenderer* lr = nullptr;
        int layer = 0;
        int order = 0;
        float z = 0;
        uint64_t serial = 0;
    };
    std::vector<Item> items;
    Lifecycle::ForEachLive([&](Component* c) {
        auto* sr = dynamic_cast<SpriteRenderer*>(c);
        if (!sr || !sr->sprite() || !sr->sprite()->texture()) return;
        if (!(cam->cullingMask & (1 << (sr->gameObject()->layer() & 31)))) return;
        items.push_back({sr, nullptr, SortingLayer::GetLayerValueFromName(sr->sortingLayerName), sr->sortingOrder,
                         sr->transform()->position().z, sr->enableSerial()});
    });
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
    const SDL_Rect view = t.RectOf(pr);
    const RectInt viewUp{view.x, t.height - (view.y + view.h), view.w, view.h};  // y up, as the layer's texels
    std::vector<LineRenderer*> run;
    int runIndex = 0;
    // Lines that are the first thing over the clear colour are drawn on it, and shown unblended.
    std::optional<Color32> ground;
    if (cam->clearFlags == Camera::ClearFlags::SolidColor && !items.empty() && items.front().lr)
        ground = Color32::From(cam->backgroundColor);
    const auto drawLines = [&] {
        if (run.empty()) return;
        const LineLayerPicture picture = UpdateLineLayer(*cam, runIndex, viewUp, run, runIndex == 0 ? ground : std::nullopt);
        ++runIndex;
        run.clear();
        if (!picture.texture || picture.content.width <= 0 || picture.content.height <= 0) return;
        SDL_Texture* tex = picture.texture->GetDeviceTexture(t.renderer);
        if (!tex) return;
        const RectInt& c = picture.content;
        const SDL_Rect src{c.x, viewUp.height - (c.y + c.height), c.width, c.height};
        const SDL_Rect dst{view.x + src.x, view.y + src.y, c.width, c.height};
        SDL_SetTextureBlendMode(tex, picture.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(t.renderer, tex, &src, &dst);
    };
    for (auto& it : items) {
        if (it.lr) {
            run.push_back(it.lr);
            continue;
        }
        drawLines();
        const Sprite& s = *it.sr->sprite();
        Vector3 w[4];
        it.sr->GetWorldCorners(w);
        // A masked sprite draws its own picture, which covers exactly the sprite's rect.
        const std::shared_ptr<Texture2D> masked = Render::MaskedPicture(*it.sr);
        Vector2 uv0 = masked ? Vector2{0, 0} : s.uvMin(), uv1 = masked ? Vector2{1, 1} : s.uvMax();
        Vector2 uvs[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
        SDL_Color col = ToSdl(it.sr->color);
        std::vector<SDL_Vertex> v;
        for (int i = 0; i < 4; ++i) v.push_back({t.Point(cam->WorldToScreenPoint(w[i])), col, Uv(uvs[i])});
        // SDL's software renderer draws two triangles that make an upright rectangle as a plain
        // copy and loses a quarter turn of the picture; a sprite turned so is drawn as four
        // triangles around its middle, which no longer looks like such a rectangle.
        const SDL_FPoint up{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y};
        if (std::fabs(up.x) > std::fabs(up.y)) {
            SDL_Vertex mid = v[0];
            mid.position = {(v[0].position.x + v[2].position.x) / 2, (v[0].position.y + v[2].position.y) / 2};
            mid.tex_coord = {(v[0].tex_coord.x + v[2].tex_coord.x) / 2, (v[0].tex_coord.y + v[2].tex_coord.y) / 2};
            v.push_back(mid);
            DrawTriangles(t, masked ? masked.get() : s.texture().get(), v, {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4});
        } else {
            DrawTriangles(t, masked ? masked.get() : s.texture().get(), v, {0, 1, 2, 0, 2, 3});
        }
    }
    drawLines();
    t.Clip(nullptr);
    ApplyCameraEffects(t, cam);
}

void DrawInterface(const Target& t) {
    UI::Canvas::ForceUpdateCanvases();
    UI::UIMesh mesh;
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
            std::vector<SDL_Vertex> v;
            v.reserve(mesh.vertices.size());
            for (auto& uv : mesh.vertices) {
                Vector3 p = m.Point(Vector3{uv.position.x, uv.position.y, 0});
                v.push_back({t.Point({p.x, p.y}), ToSdl(uv.color * mul), Uv(uv.uv)});
            }
            t.Clip(dg.clip ? &*dg.clip : nullptr);
            DrawTriangles(t, mesh.texture.get(), v, mesh.indices);
        }
    }
    t.Clip(nullptr);
}
}  // namespace

void DrawFrame(SDL_Renderer* renderer) {
    if (!renderer) return;
    BindRenderer(renderer);
    Target t{renderer, 0, 0};
    if (SDL_GetRendererOutputSize(renderer, &t.width, &t.height) != 0) return;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    auto cams = Camera::allCameras();
    std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    for (Camera* c : cams) DrawCamera(t, c);
    DrawInterface(t);
    EndLineLayerFrame();
}

void EnsureDrawHook() {
    static bool added = (Frame::AddHook(Frame::Phase::Draw, "Render",
                                        [] {
                                            if (auto* b = Platform::Current()) DrawFrame(b->Renderer());
                                        }),
                         true);
    (void)added;
}

}  // namespace Engine::Render
