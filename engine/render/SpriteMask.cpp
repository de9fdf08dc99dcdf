/*
 * Works out, texel by texel, which part of a masked sprite stays visible and keeps the result as a
 * texture. MaskedPicture gathers the enabled masks, describes the inputs in a Signature and
 * returns the cached picture while that still matches. Otherwise it takes each visible texel's
 * centre to world space and asks the masks' Covers, which goes the opposite way, from the world
 * point back to a texel of the mask's sprite.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/Internals.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

bool SpriteMask::Covers(Vector2 worldPoint) const {
    if (!m_Sprite || !m_Sprite->texture()) return false;
    const Vector3 local = transform()->InverseTransformPoint({worldPoint.x, worldPoint.y, 0});
    const Rect r = m_Sprite->rect();
    const float ppu = m_Sprite->pixelsPerUnit();
    // Local units become pixels counted from the rect's lower-left corner: at 100 pixels per unit,
    // local x 0.1 on a 64-wide rect with a centred pivot gives 10 + 32 = 42.
    const float px = local.x * ppu + m_Sprite->pivot().x * r.width, py = local.y * ppu + m_Sprite->pivot().y * r.height;
    if (px < 0 || py < 0 || px >= r.width || py >= r.height) return false;
    const Texture2D& tex = *m_Sprite->texture();
    // A rect may reach past its texture; clamping then reads the nearest edge texel.
    const int x = std::clamp(static_cast<int>(r.x + px), 0, tex.width() - 1);
    const int y = std::clamp(static_cast<int>(r.y + py), 0, tex.height() - 1);
    return static_cast<float>(tex.image().At(x, y).a) / 255.0f > alphaCutoff;
}

namespace Render {
namespace {
// Compared exactly, without a tolerance, so even the smallest movement makes the picture again.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Affine& a, const Affine& b) { return Same(a.c0, b.c0) && Same(a.c1, b.c1) && Same(a.c2, b.c2) && Same(a.t, b.t); }

// What a masked picture was made from; a change of any of it makes it again.
struct Signature {
    const Sprite* sprite = nullptr;
    Affine place{};
    bool flipX = false, flipY = false;
    std::vector<std::pair<const Sprite*, Affine>> masks;
    bool operator==(const Signature& o) const {
        if (sprite != o.sprite || flipX != o.flipX || flipY != o.flipY || masks.size() != o.masks.size()) return false;
        if (!Same(place, o.place)) return false;
        // Masks are compared pairwise in the order they were gathered, so the same masks in
        // another order count as a change.
        for (size_t i = 0; i < masks.size(); ++i)
            if (masks[i].first != o.masks[i].first || !Same(masks[i].second, o.masks[i].second)) return false;
        return true;
    }
};
struct Cached {
    Signature signature;
    std::shared_ptr<Texture2D> picture;
};
// Keyed by the renderer's enable serial, so a renderer that is enabled again starts with a fresh
// entry.
std::map<uint64_t, Cached>& Cache() {
    static ClassWide<std::map<uint64_t, Cached>> cache;
    return *cache;
}
}  // namespace

std::shared_ptr<Texture2D> MaskedPicture(const SpriteRenderer& renderer) {
    if (renderer.maskInteraction == SpriteMaskInteraction::None) return nullptr;
    const auto& sprite = renderer.sprite();
    if (!sprite || !sprite->texture()) return nullptr;
    std::vector<const SpriteMask*> masks;
    Lifecycle::ForEachLive([&](Component* c) {
        if (auto* m = dynamic_cast<SpriteMask*>(c); m && m->isActiveAndEnabled() && m->sprite()) masks.push_back(m);
    });
    Signature sig{sprite.get(), renderer.transform()->LocalToWorld(), renderer.flipX, renderer.flipY, {}};
    for (const auto* m : masks) sig.masks.emplace_back(m->sprite().get(), m->transform()->LocalToWorld());
    // Entries of renderers enabled again or gone are never read; drop them all now and then. The
    // pictures live on until the next drop, as a frame's draw list may still name them.
    static ClassWide<std::vector<std::shared_ptr<Texture2D>>> retired;
    if (Cache().size() > 512) {
        retired->clear();
        for (auto& [serial, entry] : Cache()) retired->push_back(std::move(entry.picture));
        Cache().clear();
    }
    // A new serial gets an empty entry here, whose null picture forces the build below. The
    // reference must be taken after the clearing above, which would leave it dangling.
    Cached& cached = Cache()[renderer.enableSerial()];
    if (cached.picture && cached.signature == sig) return cached.picture;

    const Rect r = sprite->rect();
    const int w = std::max(1, static_cast<int>(std::lround(r.width))), h = std::max(1, static_cast<int>(std::lround(r.height)));
    const Texture2D& tex = *sprite->texture();
    const float ppu = sprite->pixelsPerUnit();
    const bool inside = renderer.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    Image out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color32 texel = tex.image().At(std::clamp(static_cast<int>(r.x) + x, 0, tex.width() - 1),
                                           std::clamp(static_cast<int>(r.y) + y, 0, tex.height() - 1));
            if (texel.a == 0) continue;
            // The texel's centre in local units with the pivot as origin: texel 0 of a 64-wide
            // rect, centred pivot, 100 pixels per unit, lies at 0.005 - 0.32 = -0.315.
            float lx = (static_cast<float>(x) + 0.5f) / ppu - sprite->pivot().x * r.width / ppu;
            float ly = (static_cast<float>(y) + 0.5f) / ppu - sprite->pivot().y * r.height / ppu;
            // The flips only move the point that is tested; the picture itself is stored
            // unflipped.
            if (renderer.flipX) lx = -lx;
            if (renderer.flipY) ly = -ly;
            const Vector3 world = sig.place.Point({lx, ly, 0});
            // One covering mask is enough. Without masks nothing is covered, so VisibleInsideMask
            // keeps no texel and VisibleOutsideMask keeps them all.
            const bool covered = std::any_of(masks.begin(), masks.end(), [&](const SpriteMask* m) {
                return m->Covers({world.x, world.y});
            });
            if (covered == inside) out.At(x, y) = texel;
        }
    cached = {std::move(sig), Texture2D::Create(std::move(out))};
    return cached.picture;
}
}  // namespace Render

}  // namespace Engine
