#include "colouring/engine/undo/SnapshotPool.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "colouring/engine/canvas/CanvasCameraController.h"
#include "colouring/engine/undo/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Chromix::Canvas {

void SnapshotPool::Init(int size) {
    Engine::Raster::TexturePtr target;
    if (auto* cam = GetComponent<Controllers::CanvasCameraController>()) {
        target = cam->targetTexture;
        if (m_CameraCallback) cam->RemoveCallback(m_CameraCallback);
        m_CameraCallback = cam->AddPreRender([this] { CopyPendingSnapshots(); });
    }
    Init(size, std::move(target));
}

void SnapshotPool::Init(int size, Engine::Raster::TexturePtr target) {
    cameraTargetTexture = std::move(target);
    historySize = std::max(size, 1);
    snapshotHistory.clear();
    for (int i = 0; i < historySize; ++i) {
        snapshotHistory.push_back(std::make_unique<SnapshotData>());
        snapshotHistory.back()->SnapshotId = i;
    }
    m_Base.clear();
    m_BaseRevisions.clear();
    if (cameraTargetTexture) cameraTargetTexture->EnableTileTracking(TILE_SIZE);
    ResetStatus();
}

void SnapshotPool::OnDestroy() {
    if (auto* cam = GetComponent<Controllers::CanvasCameraController>(); cam && m_CameraCallback)
        cam->RemoveCallback(m_CameraCallback);
    m_CameraCallback = 0;
}

void SnapshotPool::ResetStatus() {
    UndoBackSize = RedoAheadSize = 0;
    snapshotOrderId = -1;
    maxSnapshotId = historySize - 1;
}

void SnapshotPool::IncrementLoopId() { snapshotOrderId = Utils::MathUtil::IncrementIntLoop(snapshotOrderId, 0, historySize); }
void SnapshotPool::DecrementLoopId() { snapshotOrderId = Utils::MathUtil::DecrementIntLoop(snapshotOrderId, 0, historySize); }
void SnapshotPool::ReleaseFirstSnapshotSlot() {
    maxSnapshotId = Utils::MathUtil::IncrementIntLoop(maxSnapshotId, 0, historySize);
    --UndoBackSize;
}

SnapshotData* SnapshotPool::MakeSnapshot() {
    if (snapshotOrderId == maxSnapshotId) {
        Engine::Log::Error("Don't have free snapshot slot, please free one manually");
        return nullptr;
    }
    IncrementLoopId();
    makeSnapshot = true;
    ++UndoBackSize;
    if (RedoAheadSize >= 1) RedoAheadSize = 0;
    SnapshotData* data = snapshotHistory[static_cast<size_t>(snapshotOrderId)].get();
    data->pending = true;
    data->tiles.clear();  // the slot's old tiles are no longer wanted
    return data;
}

SnapshotData* SnapshotPool::GetCurrentSnapshotData() {
    return snapshotOrderId < 0 ? nullptr : snapshotHistory[static_cast<size_t>(snapshotOrderId)].get();
}

void SnapshotPool::CopyPendingSnapshots() {
    if (!makeSnapshot) return;
    makeSnapshot = false;
    for (auto& slot : snapshotHistory)
        if (slot->pending) Capture(*slot);
}

Engine::RectInt SnapshotPool::TileRect(int index) const {
    const auto& t = *cameraTargetTexture;
    const int tx = index % t.tilesX(), ty = index / t.tilesX();
    return Engine::Raster::ClipRect({tx * TILE_SIZE, ty * TILE_SIZE, TILE_SIZE, TILE_SIZE}, t.width(), t.height());
}

void SnapshotPool::Capture(SnapshotData& data) {
    data.pending = false;
    if (!cameraTargetTexture) return;
    Engine::Raster::Texture& t = *cameraTargetTexture;
    const auto& revisions = t.tileRevisions();
    const size_t count = revisions.size();
    const bool baseValid = m_Base.size() == count && m_BaseRevisions.size() == count;
    data.tiles.resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (baseValid && revisions[i] == m_BaseRevisions[i] && m_Base[i]) {
            data.tiles[i] = m_Base[i];
            continue;
        }
        const Engine::RectInt r = TileRect(static_cast<int>(i));
        auto tile = std::make_shared<SnapshotTile>();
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
            tile->pixels.resize(static_cast<size_t>(r.width) * static_cast<size_t>(r.height));
            for (int y = 0; y < r.height; ++y)
                std::memcpy(tile->pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(r.width),
                            &t.image().At(r.x, r.y + y), static_cast<size_t>(r.width) * sizeof(Engine::Color32));
        }
        data.tiles[i] = std::move(tile);
    }
    m_Base = data.tiles;
    m_BaseRevisions = revisions;
}

void SnapshotPool::Restore(SnapshotData& data) {
    if (!cameraTargetTexture) return;
    if (data.pending) CopyPendingSnapshots();  // asked for this frame: take it before writing over it
    Engine::Raster::Texture& t = *cameraTargetTexture;
    if (data.tiles.size() != t.tileRevisions().size()) return;
    const bool baseValid = m_Base.size() == data.tiles.size() && m_BaseRevisions.size() == data.tiles.size();
    for (size_t i = 0; i < data.tiles.size(); ++i) {
        // Tiles the canvas still holds unchanged from the same snapshot tile need no copy.
        if (baseValid && m_Base[i] == data.tiles[i] && t.tileRevisions()[i] == m_BaseRevisions[i]) continue;
        const Engine::RectInt r = TileRect(static_cast<int>(i));
        const SnapshotTile& tile = *data.tiles[i];
        for (int y = 0; y < r.height; ++y) {
            Engine::Color32* row = &t.pixels().At(r.x, r.y + y);
            if (tile.solid) std::fill(row, row + r.width, tile.colour);
            else
                std::memcpy(row, tile.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(r.width),
                            static_cast<size_t>(r.width) * sizeof(Engine::Color32));
        }
        t.MarkChanged(r);
    }
    m_Base = data.tiles;
    m_BaseRevisions = t.tileRevisions();
}

void SnapshotPool::Undo(SnapshotData* data) {
    if (UndoBackSize <= 0) {
        Engine::Log::Error("don't have undo snapshots");
        return;
    }
    --UndoBackSize;
    ++RedoAheadSize;
    DecrementLoopId();
    if (GetCurrentSnapshotData() != data) Engine::Log::Error("wrong snapshot data here");
    if (data) Restore(*data);
}

void SnapshotPool::Redo(SnapshotData* data) {
    if (RedoAheadSize <= 0) {
        Engine::Log::Error("don't have redo snapshots");
        return;
    }
    --RedoAheadSize;
    ++UndoBackSize;
    IncrementLoopId();
    SnapshotData* slot = GetCurrentSnapshotData();
    if (slot != data) Engine::Log::Error("wrong snapshot data here");
    if (slot) Restore(*slot);
}

size_t SnapshotPool::MemoryBytes() const {
    std::unordered_set<const SnapshotTile*> seen;
    size_t bytes = 0;
    for (const auto& slot : snapshotHistory)
        for (const auto& tile : slot->tiles)
            if (tile && seen.insert(tile.get()).second)
                bytes += sizeof(SnapshotTile) + tile->pixels.size() * sizeof(Engine::Color32);
    return bytes;
}

}  // namespace Chromix::Canvas
