/*
 * Cuts the paint into tiles held by shared pointers, and keeps the latest picture together with
 * the texture id and tile revisions it was made from. Track starts from nothing; after it,
 * Capture, NoteFilled and Restore each leave those three describing the same moment, which lets
 * the next call tell by revision which tiles are still good. Capture reads the paint into a
 * picture, Restore writes one back, and CopyTo builds a whole image from one.
 */
#include "colouring/engine/canvas/PaintTiles.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/core/Parallel.h"

namespace Chromix::Canvas {

// Tiles at the far edges are cut to the picture. At 100 by 100 with 64-pixel tiles, tilesX is (100
// + 63) / 64 = 2, so index 3 is tile (1, 1), and its square at (64, 64) shrinks to 36 by 36.
// tileSize must not be 0, as tilesX is then 0 and a divisor.
Engine::RectInt PaintPicture::TileRect(size_t index) const {
    const int tx = static_cast<int>(index) % tilesX(), ty = static_cast<int>(index) / tilesX();
    return Engine::Raster::ClipRect({tx * tileSize, ty * tileSize, tileSize, tileSize}, width, height);
}

// Tile pixels are packed at the clipped width, so row y starts at y * r.width, not y * tileSize.
// Capture stores them the same way, and both must change together.
void PaintPicture::CopyTile(size_t index, Engine::Image& image) const {
    const Engine::RectInt r = TileRect(index);
    const PaintTile& tile = *tiles[index];
    for (int y = 0; y < r.height; ++y) {
        Engine::Color32* row = &image.At(r.x, r.y + y);
        if (tile.solid) std::fill(row, row + r.width, tile.colour);
        else
            std::memcpy(row, tile.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(r.width),
                        static_cast<size_t>(r.width) * sizeof(Engine::Color32));
    }
}

void PaintPicture::CopyTo(Engine::Image& image) const {
    if (image.width != width || image.height != height) image = Engine::Image(width, height);
    for (size_t i = 0; i < tiles.size(); ++i) CopyTile(i, image);
}

void PaintTiles::Track(Engine::Raster::TexturePtr paint) {
    m_Paint = std::move(paint);
    m_Last.reset();
    m_Revisions.clear();
    m_LastTexture = 0;
    if (m_Paint) m_Paint->EnableTileTracking(TILE_SIZE);
}

// True only when m_Last and m_Revisions have one entry for each current tile of this very texture;
// the callers index them with the paint's tile number without further checks.
bool PaintTiles::LastMatchesPaint() const {
    return m_Last && m_Paint && m_LastTexture == m_Paint->id() && m_Last->width == m_Paint->width() &&
           m_Last->height == m_Paint->height() && m_Revisions.size() == m_Paint->tileRevisions().size() &&
           m_Last->tiles.size() == m_Revisions.size();
}

std::shared_ptr<const PaintPicture> PaintTiles::Capture() {
    if (!m_Paint || !m_Paint->IsValid()) return nullptr;
    const Engine::Raster::Texture& t = *m_Paint;
    if (t.tileSize() != TILE_SIZE) m_Paint->EnableTileTracking(TILE_SIZE);
    const auto& revisions = t.tileRevisions();
    const bool incremental = LastMatchesPaint();
    // LastMatchesPaint has compared the sizes, so this comparison stays in range. An untouched
    // paint gives back the same pointer, not a new picture.
    if (incremental && std::equal(revisions.begin(), revisions.end(), m_Revisions.begin())) return m_Last;
    auto picture = std::make_shared<PaintPicture>();
    picture->width = t.width(), picture->height = t.height(), picture->tileSize = TILE_SIZE;
    picture->tiles.resize(revisions.size());
    std::vector<size_t> changed;
    for (size_t i = 0; i < revisions.size(); ++i) {
        if (incremental && revisions[i] == m_Revisions[i]) picture->tiles[i] = m_Last->tiles[i];
        else changed.push_back(i);
    }
    // The changed tiles are copied on the worker threads too: after a long stroke of a large brush
    // they are megabytes, and the copy waits on memory more than it computes.
    const auto copy = [&](size_t i) {
        const Engine::RectInt r = picture->TileRect(i);
        auto tile = std::make_shared<PaintTile>();
        const Engine::Color32 first = t.image().At(r.x, r.y);
        bool solid = true;
        for (int y = r.y; y < r.y + r.height && solid; ++y) {
            const Engine::Color32* row = &t.image().At(r.x, y);
            for (int x = 0; x < r.width; ++x)
                if (!(row[x] == first)) {
                    solid = false;
                    break;
                }
        }
        if (solid) {
            tile->solid = true;
            tile->colour = first;
        } else {
            tile->pixels.reserve(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
            for (int y = 0; y < r.height; ++y) {
                const Engine::Color32* row = &t.image().At(r.x, r.y + y);
                tile->pixels.insert(tile->pixels.end(), row, row + r.width);
            }
        }
        picture->tiles[i] = std::move(tile);
    };
    constexpr size_t TILES_A_PART = 8;
    // Each part writes only its own slots of the already sized list, so no lock is needed. With 17
    // changed tiles, (17 + 7) / 8 gives 3 parts, of 8, 8 and 1 tiles.
    const int parts = static_cast<int>((changed.size() + TILES_A_PART - 1) / TILES_A_PART);
    Engine::Parallel::Run(parts, [&](int part) {
        const size_t from = static_cast<size_t>(part) * TILES_A_PART;
        for (size_t k = from; k < std::min(changed.size(), from + TILES_A_PART); ++k) copy(changed[k]);
    });
    m_Last = std::move(picture);
    m_LastTexture = t.id();
    m_Revisions = revisions;
    return m_Last;
}

// Call it after the fill and before any other drawing, since it records the current revisions as
// matching the one colour. All slots point to the same tile.
void PaintTiles::NoteFilled(Engine::Color32 colour) {
    if (!m_Paint || !m_Paint->IsValid()) return;
    if (m_Paint->tileSize() != TILE_SIZE) m_Paint->EnableTileTracking(TILE_SIZE);
    auto tile = std::make_shared<PaintTile>();
    tile->solid = true;
    tile->colour = colour;
    auto picture = std::make_shared<PaintPicture>();
    picture->width = m_Paint->width(), picture->height = m_Paint->height(), picture->tileSize = TILE_SIZE;
    picture->tiles.assign(m_Paint->tileRevisions().size(), tile);
    m_Last = std::move(picture);
    m_LastTexture = m_Paint->id();
    m_Revisions = m_Paint->tileRevisions();
}

void PaintTiles::Restore(const std::shared_ptr<const PaintPicture>& picture) {
    if (!m_Paint || !picture) return;
    Engine::Raster::Texture& t = *m_Paint;
    if (picture->width != t.width() || picture->height != t.height() || picture->tileSize != TILE_SIZE ||
        t.tileSize() != TILE_SIZE)
        return;
    // Without a matching look nothing can be skipped and all tiles are written. With one, undoing
    // a stroke that touched 3 tiles writes just those 3.
    const bool known = LastMatchesPaint();
    for (size_t i = 0; i < picture->tiles.size(); ++i) {
        // A tile the paint still holds unchanged from the same picture tile needs no copy.
        if (known && m_Last->tiles[i] == picture->tiles[i] && t.tileRevisions()[i] == m_Revisions[i]) continue;
        picture->CopyTile(i, t.pixels());
        t.MarkChanged(picture->TileRect(i));
    }
    m_Last = picture;
    m_LastTexture = t.id();
    // Read after the loop, because MarkChanged moves the revisions; the next Capture then returns
    // this very picture if nothing was drawn.
    m_Revisions = t.tileRevisions();
}

size_t PaintTiles::Bytes(std::span<const PaintPicture* const> pictures) {
    std::unordered_set<const PaintTile*> seen;
    size_t bytes = 0;
    for (const PaintPicture* p : pictures) {
        if (!p) continue;
        bytes += p->tiles.size() * sizeof(std::shared_ptr<const PaintTile>);
        for (const auto& tile : p->tiles)
            if (tile && seen.insert(tile.get()).second)
                bytes += sizeof(PaintTile) + tile->pixels.size() * sizeof(Engine::Color32);
    }
    return bytes;
}

}  // namespace Chromix::Canvas
