/*
 * Keeps pictures in main memory and copies them to SDL textures when a draw asks for one. Writes
 * gather in m_Changed, Apply moves that area to m_Upload, and GetDeviceTexture sends it, so an
 * existing device copy shows edits only after Apply. A newly made copy takes the whole picture
 * instead. The textures share one Device record, whose generation number tells whether a copy
 * belongs to the renderer bound now.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/raster/Texture.h"

namespace Engine {
namespace {
// Raising the generation outdates every device copy at once, without visiting the textures. The
// live set holds plain pointers, which the constructors add and the destructor removes.
struct Device {
    SDL_Renderer* renderer = nullptr;
    uint64_t generation = 1;
    std::set<Texture2D*> live;
};
Device& D() {
    // Never destroyed: textures held by other statics unregister themselves at exit, after this
    // function's own statics would otherwise be gone.
    static Device& d = *new Device;
    // A reset forgets the renderer without touching its textures: it may already be gone.
    static bool registered = (RegisterReset([] {
                                  D().renderer = nullptr;
                                  ++D().generation;
                              }),
                              true);
    (void)registered;
    return d;
}

// An empty rectangle is left out, so it cannot stretch the result towards its origin. The result
// is a bounding box and may take in unchanged pixels: 2x2 areas at (0, 0) and (8, 8) give 10x10.
RectInt Union(RectInt a, RectInt b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The rectangle must lie inside the image, as subspan does not check its range. An empty one
// counts as opaque.
bool RectOpaque(const Image& image, RectInt r) {
    for (int y = r.y; y < r.y + r.height; ++y)
        for (const Color32& c : image.Row(y).subspan(static_cast<size_t>(r.x), static_cast<size_t>(r.width)))
            if (c.a != 255) return false;
    return true;
}

uint64_t NextTextureId() {
    static uint64_t next = 0;
    return ++next;
}
}  // namespace

Texture2D::Texture2D(int w, int h, Color32 fill) : m_Own(w, h, fill), m_Id(NextTextureId()) { D().live.insert(this); }
Texture2D::Texture2D(Image image) : m_Own(std::move(image)), m_Id(NextTextureId()) { D().live.insert(this); }
// m_Image is aimed at the shared picture, so writes made here change it for its other holders too;
// m_Shared keeps it alive.
Texture2D::Texture2D(std::shared_ptr<Raster::Texture> pixels) : m_Shared(std::move(pixels)), m_Id(NextTextureId()) {
    if (m_Shared) m_Image = &m_Shared->pixels();
    D().live.insert(this);
}

Texture2D::~Texture2D() {
    ReleaseDeviceTexture();
    D().live.erase(this);
}

void Texture2D::ReleaseDeviceTexture() {
    auto& d = D();
    // SDL frees a renderer's textures together with the renderer, so a copy from an earlier
    // generation is only forgotten, never destroyed again.
    if (m_Texture && m_DeviceGeneration == d.generation && d.renderer) SDL_DestroyTexture(m_Texture);
    m_Texture = nullptr;
}

std::shared_ptr<Texture2D> Texture2D::Create(int w, int h, Color32 fill) { return std::make_shared<Texture2D>(w, h, fill); }
std::shared_ptr<Texture2D> Texture2D::Create(Image image) { return std::make_shared<Texture2D>(std::move(image)); }
std::shared_ptr<Texture2D> Texture2D::Share(std::shared_ptr<Raster::Texture> pixels) {
    return std::make_shared<Texture2D>(std::move(pixels));
}

Color32 Texture2D::GetPixel(int x, int y) const { return m_Image->Contains(x, y) ? m_Image->At(x, y) : Color32{0, 0, 0, 0}; }

void Texture2D::SetPixel(int x, int y, Color32 c) {
    if (!m_Image->Contains(x, y)) return;
    m_Image->At(x, y) = c;
    Touch(x, y, 1, 1);
}

// Pixels outside the picture come back as transparent black, so the result has w*h entries even
// when the area hangs over an edge.
std::vector<Color32> Texture2D::GetPixels(int x, int y, int w, int h) const {
    std::vector<Color32> out;
    if (w <= 0 || h <= 0) return out;
    out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(GetPixel(x + i, y + j));
    return out;
}

void Texture2D::SetPixels(std::span<const Color32> pixels) {
    if (pixels.size() != m_Image->pixels.size()) {
        Log::Error("Texture2D: SetPixels needs width*height colours");
        return;
    }
    std::copy(pixels.begin(), pixels.end(), m_Image->pixels.begin());
    Touch(0, 0, width(), height());
}

void Texture2D::SetPixels(int x, int y, int w, int h, std::span<const Color32> pixels) {
    if (w <= 0 || h <= 0 || pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) {
        Log::Error("Texture2D: SetPixels needs w*h colours");
        return;
    }
    // The source index counts clipped pixels too, so an area hanging over an edge is cut off
    // rather than shifted: with w 4, row 1 column 2 reads entry 6.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (m_Image->Contains(x + i, y + j))
                m_Image->At(x + i, y + j) = pixels[static_cast<size_t>(j) * static_cast<size_t>(w) + static_cast<size_t>(i)];
    Touch(x, y, w, h);
}

void Texture2D::Assign(Image image) {
    // Must compare before the picture is replaced. With an equal size the device copy is kept and
    // gets the new pixels after the next Apply.
    if (image.width != m_Image->width || image.height != m_Image->height) ReleaseDeviceTexture();
    *m_Image = std::move(image);
    m_Upload = {};
    // Areas noted for the old picture may lie outside the new one, so they are dropped before the
    // whole picture is marked.
    m_Changed = {};
    m_OpaqueKnown = false;
    ++m_Applied;
    Touch(0, 0, width(), height());
}

// Clips the area to the picture before noting it: x -2 with width 5 notes columns 0 to 2. An area
// fully outside notes nothing.
void Texture2D::Touch(int x, int y, int w, int h) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width(), x + w), y1 = std::min(height(), y + h);
    if (x1 > x0 && y1 > y0) m_Changed = Union(m_Changed, {x0, y0, x1 - x0, y1 - y0});
}

void Texture2D::MarkChanged(RectInt r) { Touch(r.x, r.y, r.width, r.height); }

void Texture2D::Apply() {
    // A picture known to be opaque can lose that only where it changed, so only that area is
    // scanned. This has to come before m_Changed is cleared.
    if (m_OpaqueKnown && m_Opaque && m_Changed.width > 0 && m_Changed.height > 0) m_Opaque = RectOpaque(*m_Image, m_Changed);
    m_Upload = Union(m_Upload, m_Changed);
    if (m_Changed.width > 0 && m_Changed.height > 0) ++m_Applied;
    m_Changed = {};
}

bool Texture2D::IsOpaque() const {
    // The size is compared as well, because a shared picture can be resized without a call on this
    // texture.
    if (!m_OpaqueKnown || m_OpaqueWidth != width() || m_OpaqueHeight != height()) {
        m_Opaque = m_Image->IsValid() && RectOpaque(*m_Image, {0, 0, width(), height()});
        m_OpaqueKnown = true;
        m_OpaqueWidth = width(), m_OpaqueHeight = height();
    }
    return m_Opaque;
}

// Counts the changes applied so far as drawn. With a device copy m_Upload stays, since
// GetDeviceTexture still has to send it.
void Texture2D::TakeAppliedChanges() {
    m_AppliedDrawn = m_Applied;
    if (!HasDeviceCopy()) m_Upload = {};  // a device copy made later takes the whole picture anyway
}

bool Texture2D::HasDeviceCopy() const { return m_Texture && m_DeviceGeneration == D().generation; }

bool Texture2D::NeedsUpload() const {
    if (!m_Image->IsValid()) return false;
    return !m_Texture || m_DeviceGeneration != D().generation || (m_Upload.width > 0 && m_Upload.height > 0);
}

SDL_Texture* Texture2D::GetDeviceTexture(SDL_Renderer* renderer) {
    auto& d = D();
    if (!renderer || !m_Image->IsValid()) return nullptr;
    // Binding raises the generation, which makes the next test drop a copy made for the previous
    // renderer.
    if (renderer != d.renderer) Render::BindRenderer(renderer);
    if (m_DeviceGeneration != d.generation) m_Texture = nullptr;  // made for a renderer that is gone
    if (m_Texture && (m_DeviceWidth != width() || m_DeviceHeight != height())) {
        SDL_DestroyTexture(m_Texture);  // the shared picture changed size
        m_Texture = nullptr;
    }
    RectInt up = m_Upload;
    if (!m_Texture) {
        m_Texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width(), height());
        if (!m_Texture) {
            Log::Error(std::string("Texture2D: the GPU copy failed: ") + SDL_GetError());
            // m_Upload is left alone here, and the next call tries again.
            return nullptr;
        }
        SDL_SetTextureBlendMode(m_Texture, SDL_BLENDMODE_BLEND);
        m_DeviceGeneration = d.generation;
        m_DeviceWidth = width(), m_DeviceHeight = height();
        // A new SDL texture has no defined content, so the whole picture is sent, whatever was
        // pending.
        up = {0, 0, width(), height()};
    }
    if (up.width > 0 && up.height > 0) {
        // SDL's rows run top-down; ours bottom-up. Turned over in bands, so a big upload needs only
        // a small staging buffer.
        constexpr int BAND_BYTES = 1 << 20;
        // A 1024-wide area takes 4096 bytes a row and so 256 rows a band. The lower limit of 1
        // still lets a row wider than the buffer size through.
        const int band = std::clamp(BAND_BYTES / (up.width * 4), 1, up.height);
        std::vector<Color32> rows(static_cast<size_t>(up.width) * static_cast<size_t>(band));
        // top is the row just above the band, counted from the bottom, and walks down to up.y.
        for (int top = up.y + up.height; top > up.y; top -= band) {
            const int n = std::min(band, top - up.y);
            for (int j = 0; j < n; ++j) {
                auto src = m_Image->Row(top - 1 - j).subspan(static_cast<size_t>(up.x), static_cast<size_t>(up.width));
                std::copy(src.begin(), src.end(), rows.begin() + static_cast<ptrdiff_t>(j) * up.width);
            }
            // The band's highest row becomes its first in SDL's count: in a picture 100 high, top
            // 100 gives y 0 and top 70 gives y 30.
            SDL_Rect r{up.x, height() - top, up.width, n};
            SDL_UpdateTexture(m_Texture, &r, rows.data(), up.width * 4);
        }
    }
    m_Upload = {};
    return m_Texture;
}

namespace Render {
void BindRenderer(SDL_Renderer* renderer) {
    auto& d = D();
    if (renderer == d.renderer) return;
    d.renderer = renderer;
    // Copies made for the previous renderer are not destroyed here, only outdated.
    ++d.generation;
}

void ReleaseRenderer(SDL_Renderer* renderer) {
    auto& d = D();
    if (!renderer || renderer != d.renderer) return;
    // Destroy our copies now, while the renderer still exists.
    for (Texture2D* t : d.live) t->ReleaseDeviceTexture();
    // Must follow the loop, since ReleaseDeviceTexture destroys a copy only while the renderer is
    // bound and the generation matches.
    d.renderer = nullptr;
    ++d.generation;
}

SDL_Renderer* BoundRenderer() { return D().renderer; }

TextureMemory CountTextureMemory() {
    TextureMemory m;
    for (const Texture2D* t : D().live) {
        ++m.count;
        // Shared pictures are left out, as several textures may hold the same one and it would be
        // counted repeatedly.
        if (!t->IsShared()) m.pictures += t->image().pixels.size() * sizeof(Color32);
        if (t->HasDeviceCopy()) m.devices += static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
    }
    return m;
}
}  // namespace Render

}  // namespace Engine
