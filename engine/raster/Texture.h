#pragma once
// A CPU texture: an RGBA8 image (row 0 at the bottom) with a stable id and a record of the
// rectangles changed since the display last took them, so only those are uploaded.
//
// Render textures are plain textures that the rasteriser draws into; the same type serves for
// read-only pictures (tips, masks, region maps, outlines).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Image.h"

namespace Engine::Raster {

// Changed rectangles in pixels. Overlapping or touching rectangles merge; past MAX_RECTS they
// collapse into their bounding box, so the list stays short whatever is drawn.
class DirtyRects {
public:
    static constexpr int MAX_RECTS = 16;
    void Add(RectInt r);
    void AddAll(int width, int height) {
        Clear();
        Add({0, 0, width, height});
    }
    void Clear() { m_Rects.clear(); }
    [[nodiscard]] bool IsEmpty() const { return m_Rects.empty(); }
    [[nodiscard]] const std::vector<RectInt>& Rects() const { return m_Rects; }
    [[nodiscard]] RectInt Bounds() const;  // {0,0,0,0} when empty

private:
    std::vector<RectInt> m_Rects;
};

class Texture {
public:
    Texture() : m_Id(NextId()) {}
    Texture(int width, int height, Color32 fill = {0, 0, 0, 0}, std::string name = {});
    explicit Texture(Image image, std::string name = {});
    // A copy is a new texture: same pixels, its own id.
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    Texture(Texture&&) noexcept = default;
    Texture& operator=(Texture&&) noexcept = default;

    [[nodiscard]] uint64_t id() const { return m_Id; }
    [[nodiscard]] int width() const { return m_Image.width; }
    [[nodiscard]] int height() const { return m_Image.height; }
    [[nodiscard]] Vector2 size() const { return {static_cast<float>(width()), static_cast<float>(height())}; }
    [[nodiscard]] bool IsValid() const { return m_Image.IsValid(); }
    [[nodiscard]] const std::string& name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    [[nodiscard]] const Image& image() const { return m_Image; }
    // Writable pixels; the caller marks what it changed (MarkChanged) so the display sees it.
    [[nodiscard]] Image& pixels() { return m_Image; }

    // Resizes, keeping nothing of the old pixels (cleared to `fill`); marks everything changed.
    void Resize(int width, int height, Color32 fill = {0, 0, 0, 0});
    // Replaces the pixels with another picture of any size; marks everything changed.
    void Assign(Image image);
    // Gives the pixels back; the texture keeps its id and name but is no longer valid. For
    // pictures kept in another form (a region map's labels) under the texture as their key.
    void ReleasePixels();

    void MarkChanged(RectInt r);
    void MarkAllChanged();
    // Tile revisions: when enabled, every change bumps the revision of each tile it touches, so a
    // snapshot store can tell which tiles changed since it last looked. tileSize in pixels.
    void EnableTileTracking(int tileSize);
    [[nodiscard]] int tileSize() const { return m_TileSize; }
    [[nodiscard]] int tilesX() const { return m_TileSize ? (width() + m_TileSize - 1) / m_TileSize : 0; }
    [[nodiscard]] int tilesY() const { return m_TileSize ? (height() + m_TileSize - 1) / m_TileSize : 0; }
    [[nodiscard]] const std::vector<uint64_t>& tileRevisions() const { return m_TileRevisions; }
    [[nodiscard]] const DirtyRects& changed() const { return m_Dirty; }
    // Grows with every change, so caches of what a texture holds can tell they are stale.
    [[nodiscard]] uint64_t revision() const { return m_Revision; }
    // The rectangles changed since the last call; the record starts empty again.
    [[nodiscard]] std::vector<RectInt> TakeChanged();

private:
    static uint64_t NextId();
    uint64_t m_Id;
    Image m_Image;
    std::string m_Name;
    DirtyRects m_Dirty;
    int m_TileSize = 0;
    std::vector<uint64_t> m_TileRevisions;
    uint64_t m_RevisionCounter = 1;
    uint64_t m_Revision = 0;  // never reused, so an old revision can never match by chance
};

using TexturePtr = std::shared_ptr<Texture>;  // shared by the page, its materials and the canvas

// Clips `r` to a texture of `width` by `height`; empty rectangles have width or height 0.
[[nodiscard]] RectInt ClipRect(RectInt r, int width, int height);

}  // namespace Engine::Raster
