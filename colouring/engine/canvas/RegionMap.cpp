/*
 * Turns a colour picture into numeric labels and, for each label, the horizontal runs that make it
 * up. The constructor labels the pixels, collects runs and extents row by row, then packs the runs
 * behind row offsets. For keeps finished maps in one cache under a mutex, keyed by texture id, and
 * refers to the textures weakly, so the cache keeps no texture alive. KeepAsLabels builds the map
 * through For before the texture drops its pixels, since it could not be built afterwards.
 */
#include "colouring/engine/canvas/RegionMap.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "engine/core/Reset.h"

namespace Chromix::Canvas {

RegionMap::RegionMap(const Engine::Image& image) : m_Width(image.width), m_Height(image.height) {
    m_Labels16.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height), 0);
    std::unordered_map<uint32_t, uint16_t> byColour;
    m_Regions.emplace_back();  // label 0: none
    // Keys use 24 bits, so this start value matches no colour and the first opaque pixel is looked
    // up. Following pixels of the same colour skip the lookup.
    uint32_t lastKey = 0xFFFFFFFFu;
    uint16_t lastLabel = 0;
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        const Engine::Color32 c = image.pixels[i];
        if (c.a < 128) continue;
        const uint32_t key = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | uint32_t{c.b};
        if (key != lastKey) {
            // Labels count up from 1 in order of first appearance. Colours past the 65535th share
            // label 65535, so a label stays a valid index into m_Regions.
            auto [it, added] = byColour.try_emplace(key, static_cast<uint16_t>(std::min<size_t>(byColour.size() + 1, 65535)));
            if (added && m_Regions.size() < 65536) m_Regions.emplace_back();
            lastKey = key;
            lastLabel = it->second;
        }
        m_Labels16[i] = lastLabel;
    }
    // Row runs per region: one pass per row, appended in row order.
    std::vector<int> lastRow(m_Regions.size(), -1);
    std::vector<Engine::RectInt> box(m_Regions.size(), {m_Width, m_Height, 0, 0});
    std::vector<int> maxX(m_Regions.size(), -1), maxY(m_Regions.size(), -1);
    struct RowRuns {
        std::vector<std::pair<int, Run>> rows;  // (y, run)
    };
    std::vector<RowRuns> perRegion(m_Regions.size());
    for (int y = 0; y < m_Height; ++y) {
        const uint16_t* row = m_Labels16.data() + static_cast<size_t>(y) * static_cast<size_t>(m_Width);
        int x = 0;
        while (x < m_Width) {
            const uint16_t label = row[x];
            int end = x + 1;
            while (end < m_Width && row[end] == label) ++end;
            perRegion[label].rows.push_back({y, {x, end}});
            auto& b = box[label];
            b.x = std::min(b.x, x), b.y = std::min(b.y, y);
            maxX[label] = std::max(maxX[label], end), maxY[label] = std::max(maxY[label], y + 1);
            x = end;
        }
    }
    for (size_t l = 0; l < m_Regions.size(); ++l) {
        Region& r = m_Regions[l];
        // Only label 0 can be without pixels; its bounds and rowStart then stay empty, so
        // rowStart[0] does not exist.
        if (maxY[l] < 0) continue;
        r.bounds = {box[l].x, box[l].y, maxX[l] - box[l].x, maxY[l] - box[l].y};
        r.rowStart.assign(static_cast<size_t>(r.bounds.height) + 1, 0);
        r.runs.reserve(perRegion[l].rows.size());
        // rowStart[k] is the first run of row bounds.y + k, and rowStart[k + 1] is its end. For
        // rows 5 to 7 with two, no and one run it becomes 0, 2, 2, 3: the empty row gets equal
        // offsets.
        int row = r.bounds.y;
        for (const auto& [y, run] : perRegion[l].rows) {
            while (row < y) r.rowStart[static_cast<size_t>(++row - r.bounds.y)] = static_cast<uint32_t>(r.runs.size());
            r.runs.push_back(run);
            r.pixelCount += run.x1 - run.x0;
        }
        while (row < r.bounds.y + r.bounds.height)
            r.rowStart[static_cast<size_t>(++row - r.bounds.y)] = static_cast<uint32_t>(r.runs.size());
    }
    // With 256 regions the highest label is 255, which fits a byte. The swap frees the wide
    // labels, and LabelAt picks the list by whether m_Labels8 is empty.
    if (m_Regions.size() <= 256) {
        m_Labels8.assign(m_Labels16.begin(), m_Labels16.end());
        std::vector<uint16_t>().swap(m_Labels16);
    }
}

size_t RegionMap::MemoryBytes() const {
    size_t bytes = m_Labels8.size() + m_Labels16.size() * sizeof(uint16_t);
    for (const Region& r : m_Regions)
        bytes += sizeof(Region) + r.rowStart.size() * sizeof(uint32_t) + r.runs.size() * sizeof(Run);
    return bytes;
}

// floor sends u = -0.001 to column -1, outside the map, where a plain cast would give column 0. At
// u = 1 the column equals the width, also outside, so the label is 0.
uint16_t RegionMap::LabelAtUV(float u, float v) const {
    return LabelAt(static_cast<int>(std::floor(u * static_cast<float>(m_Width))),
                   static_cast<int>(std::floor(v * static_cast<float>(m_Height))));
}

namespace {
struct MapCache {
    struct Entry {
        uint64_t id = 0;
        std::weak_ptr<const Engine::Raster::Texture> texture;
        std::shared_ptr<const RegionMap> map;
    };
    std::mutex mutex;
    std::deque<Entry> entries;  // newest first
};
}  // namespace

std::shared_ptr<const RegionMap> RegionMap::For(const Engine::Raster::TexturePtr& texture) {
    if (!texture) return nullptr;
    static Engine::ClassWide<MapCache> cached([](MapCache& c) {
        std::scoped_lock lock(c.mutex);
        c.entries.clear();
    });
    MapCache& cache = *cached;
    std::scoped_lock lock(cache.mutex);
    std::erase_if(cache.entries, [](const MapCache::Entry& e) { return e.texture.expired(); });
    for (auto& e : cache.entries)
        if (e.id == texture->id()) return e.map;
    if (!texture->IsValid()) return nullptr;
    auto map = std::make_shared<const RegionMap>(texture->image());
    cache.entries.push_front({texture->id(), texture, map});
    // Pages change rarely; a few maps of pictures that could make them again are plenty.
    int rebuildable = 0;
    // The four newest maps whose textures still have pixels stay. Entries without pixels are
    // neither counted nor dropped here, as their map cannot be made again.
    std::erase_if(cache.entries, [&rebuildable](const MapCache::Entry& e) {
        auto t = e.texture.lock();
        return t && t->IsValid() && ++rebuildable > 4;
    });
    return map;
}

void RegionMap::KeepAsLabels(const Engine::Raster::TexturePtr& texture) {
    if (!texture || !For(texture)) return;
    texture->ReleasePixels();
}

}  // namespace Chromix::Canvas
