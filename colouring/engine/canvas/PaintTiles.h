#pragma once
// The paint as shared, unchangeable tiles of 64 by 64 pixels: the undo ring keeps its snapshots
// this way, and the saver writes from them. A look at the paint (Capture) copies only the tiles
// whose revisions changed since the last look and shares the rest with it; a tile of one colour is
// kept as that colour. So a snapshot after a stroke costs the stroke's tiles, and a save needs no
// copy of its own on the main thread: the worker puts the picture together from the tiles.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Image.h"
#include "engine/raster/Texture.h"

namespace Chromix::Canvas {

struct PaintTile {
    bool solid = false;
    Engine::Color32 colour{};
    std::vector<Engine::Color32> pixels;  // row by row from the bottom; empty when solid
};

// One look at the paint. Never changed once made, so any thread may read it.
struct PaintPicture {
    int width = 0, height = 0, tileSize = 0;
    std::vector<std::shared_ptr<const PaintTile>> tiles;  // tile rows from the bottom

    [[nodiscard]] int tilesX() const { return tileSize ? (width + tileSize - 1) / tileSize : 0; }
    [[nodiscard]] Engine::RectInt TileRect(size_t index) const;
    // Writes the picture into `image`, made the picture's size when it is not.
    void CopyTo(Engine::Image& image) const;
    // Writes one tile at its place into `image` (the picture's size).
    void CopyTile(size_t index, Engine::Image& image) const;
};

class PaintTiles {
public:
    static constexpr int TILE_SIZE = 64;

    // Follows `paint` (its tile revisions are turned on); forgets any earlier look.
    void Track(Engine::Raster::TexturePtr paint);
    [[nodiscard]] const Engine::Raster::TexturePtr& Paint() const { return m_Paint; }

    // The paint now: tiles changed since the last look are copied, the others shared with it.
    [[nodiscard]] std::shared_ptr<const PaintPicture> Capture();
    // The paint was just filled with one colour everywhere (a clear): the look is made without
    // reading a pixel.
    void NoteFilled(Engine::Color32 colour);
    // Writes `picture` back into the paint (an undo or redo): only tiles that differ from what the
    // paint holds are written, and the picture becomes the last look.
    void Restore(const std::shared_ptr<const PaintPicture>& picture);
    [[nodiscard]] const std::shared_ptr<const PaintPicture>& Last() const { return m_Last; }

    // Bytes held by the distinct tiles of some pictures (a tile shared by several counts once).
    [[nodiscard]] static size_t Bytes(std::span<const PaintPicture* const> pictures);

private:
    [[nodiscard]] bool LastMatchesPaint() const;
    Engine::Raster::TexturePtr m_Paint;
    std::shared_ptr<const PaintPicture> m_Last;
    uint64_t m_LastTexture = 0;
    std::vector<uint64_t> m_Revisions;  // the paint's tile revisions when m_Last was taken
};

}  // namespace Chromix::Canvas
