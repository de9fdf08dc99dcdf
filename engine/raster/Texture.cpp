/*
 * Tracks which pixels of a CPU image changed. Replacing the pixels or marking a rectangle goes
 * through MarkChanged, which raises the revision, clips the rectangle, adds it to the merged dirty
 * list and, with tile tracking on, stamps the tiles it covers. TakeChanged hands that list over
 * and empties it, while the revision and tile stamps stay for readers that compare them.
 */
#include "engine/raster/Texture.h"

#include <algorithm>
#include <atomic>

namespace Engine::Raster {
namespace {
// The comparisons include equality, so rectangles that only share an edge or corner count: {0, 0,
// 4, 4} touches {4, 0, 4, 4}.
bool Touches(const RectInt& a, const RectInt& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}
RectInt Union(const RectInt& a, const RectInt& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

// Works on edges rather than sizes: {-3, 2, 10, 4} in an 8 by 5 texture runs from x 0 to 7 and y 2
// to 5, giving {0, 2, 7, 3}.
RectInt ClipRect(RectInt r, int width, int height) {
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.width, width), y1 = std::min(r.y + r.height, height);
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

void DirtyRects::Add(RectInt r) {
    if (r.width <= 0 || r.height <= 0) return;
    // Merge until nothing touches the growing rectangle any more.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < m_Rects.size(); ++i) {
            if (Touches(m_Rects[i], r)) {
                r = Union(m_Rects[i], r);
                m_Rects.erase(m_Rects.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                // The scan restarts because the grown rectangle may now touch one already passed
                // over.
                break;
            }
        }
    }
    m_Rects.push_back(r);
    if (static_cast<int>(m_Rects.size()) > MAX_RECTS) {
        RectInt all = Bounds();
        m_Rects.assign(1, all);
    }
}

RectInt DirtyRects::Bounds() const {
    if (m_Rects.empty()) return {};
    RectInt b = m_Rects.front();
    for (const auto& r : m_Rects) b = Union(b, r);
    return b;
}

uint64_t Texture::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

Texture::Texture(int width, int height, Color32 fill, std::string name)
    : m_Id(NextId()), m_Image(width, height, fill), m_Name(std::move(name)) {
    MarkAllChanged();
}

Texture::Texture(Image image, std::string name) : m_Id(NextId()), m_Image(std::move(image)), m_Name(std::move(name)) {
    MarkAllChanged();
}

Texture::Texture(const Texture& other) : m_Id(NextId()), m_Image(other.m_Image), m_Name(other.m_Name) { MarkAllChanged(); }

Texture& Texture::operator=(const Texture& other) {
    if (this != &other) {
        m_Image = other.m_Image;
        m_Name = other.m_Name;
        MarkAllChanged();
    }
    return *this;
}

void Texture::Resize(int width, int height, Color32 fill) {
    m_Image = Image(width, height, fill);
    // The tile table must fit the new size before MarkAllChanged writes into it.
    if (m_TileSize) EnableTileTracking(m_TileSize);
    MarkAllChanged();
}

void Texture::Assign(Image image) {
    m_Image = std::move(image);
    if (m_TileSize) EnableTileTracking(m_TileSize);
    MarkAllChanged();
}

void Texture::ReleasePixels() {
    m_Image = Image();
    m_TileRevisions.clear();
    m_Dirty.Clear();
    ++m_Revision;
}

void Texture::MarkChanged(RectInt r) {
    ++m_Revision;
    r = ClipRect(r, width(), height());
    if (r.width == 0 || r.height == 0) return;
    m_Dirty.Add(r);
    if (m_TileSize <= 0) return;
    // The last covered pixel, not the end edge, picks the last tile: with tiles of 64, x 60 and
    // width 4 stay in tile 0, while width 10 reaches tile 1.
    const int tx0 = r.x / m_TileSize, tx1 = (r.x + r.width - 1) / m_TileSize;
    const int ty0 = r.y / m_TileSize, ty1 = (r.y + r.height - 1) / m_TileSize;
    const int stride = tilesX();
    const uint64_t revision = ++m_RevisionCounter;
    for (int ty = ty0; ty <= ty1; ++ty)
        for (int tx = tx0; tx <= tx1; ++tx)
            m_TileRevisions[static_cast<size_t>(ty) * static_cast<size_t>(stride) + static_cast<size_t>(tx)] = revision;
}

void Texture::MarkAllChanged() { MarkChanged({0, 0, width(), height()}); }

void Texture::EnableTileTracking(int tileSize) {
    m_TileSize = tileSize > 0 ? tileSize : 0;
    // m_TileSize is set first because tilesX and tilesY divide by it. The fresh stamp makes every
    // tile look changed to a reader holding older ones.
    m_TileRevisions.assign(static_cast<size_t>(tilesX()) * static_cast<size_t>(tilesY()), ++m_RevisionCounter);
}

std::vector<RectInt> Texture::TakeChanged() {
    std::vector<RectInt> out = m_Dirty.Rects();
    m_Dirty.Clear();
    return out;
}

}  // namespace Engine::Raster
