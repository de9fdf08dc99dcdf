#pragma once
// The page's region map as labels: one value per closed region of the outline (the lines and
// transparent pixels are region 0, "none"), with each region's bounding box and row runs, so a
// region-clipped draw touches only its own pixels.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/image/Image.h"
#include "engine/raster/Texture.h"

namespace Chromix::Canvas {

class RegionMap {
public:
    struct Run {
        int x0, x1;  // [x0, x1) on one row
    };
    struct Region {
        Engine::RectInt bounds{};
        std::vector<uint32_t> rowStart;  // bounds.height + 1 offsets into runs
        std::vector<Run> runs;
        int pixelCount = 0;
    };

    // Opaque pixels (alpha >= 128) of one colour form one label; all others are label 0.
    explicit RegionMap(const Engine::Image& image);

    // The map of a region texture: kept while the texture lives (a few of them when their
    // pictures are still there to make them again); null when there is neither map nor picture.
    [[nodiscard]] static std::shared_ptr<const RegionMap> For(const Engine::Raster::TexturePtr& texture);
    // Makes the map and lets the texture give its pixels back: from now on the region picture is
    // held once, as its labels. The texture stays the page's key to its regions.
    static void KeepAsLabels(const Engine::Raster::TexturePtr& texture);

    [[nodiscard]] int width() const { return m_Width; }
    [[nodiscard]] int height() const { return m_Height; }
    [[nodiscard]] int regionCount() const { return static_cast<int>(m_Regions.size()); }  // labels 0..count-1
    [[nodiscard]] uint16_t LabelAt(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return 0;
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x);
        return m_Labels8.empty() ? m_Labels16[i] : m_Labels8[i];
    }
    // Label under a point in 0..1 coordinates of the map.
    [[nodiscard]] uint16_t LabelAtUV(float u, float v) const;
    [[nodiscard]] const Region& region(uint16_t label) const { return m_Regions[label]; }
    // Bytes held: the labels and the regions' runs.
    [[nodiscard]] size_t MemoryBytes() const;

private:
    int m_Width = 0, m_Height = 0;
    // A byte a pixel while there are at most 256 labels (every page we have), else two.
    std::vector<uint8_t> m_Labels8;
    std::vector<uint16_t> m_Labels16;
    std::vector<Region> m_Regions;
};

}  // namespace Chromix::Canvas
