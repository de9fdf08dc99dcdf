/*
 * Keeps canvas pictures in a ring of slots and moves a current index through it for undo and redo.
 * MakeSnapshot only claims the next slot and marks it pending; the picture is captured in the
 * camera's pre-render callback, or earlier if a restore needs it. Init has to run first, since the
 * counting works from historySize. When the ring is full, ReleaseFirstSnapshotSlot must free the
 * oldest slot before another snapshot can be made.
 */
#include "colouring/engine/undo/SnapshotPool.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

#include "colouring/engine/canvas/CanvasCameraController.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/undo/MathUtil.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Chromix::Canvas {

void SnapshotPool::Init(int size) {
    Engine::Raster::TexturePtr target;
    std::shared_ptr<PaintTiles> tiles;
    if (auto* cam = GetComponent<Controllers::CanvasCameraController>()) {
        target = cam->targetTexture;
        if (cam->canvasCtrl) tiles = cam->canvasCtrl->PaintTiles();
        // Dropping the earlier registration keeps a repeated Init from leaving two callbacks on
        // the camera.
        if (m_CameraCallback) cam->RemoveCallback(m_CameraCallback);
        m_CameraCallback = cam->AddPreRender([this] { CopyPendingSnapshots(); });
    }
    Init(size, std::move(target), std::move(tiles));
}

void SnapshotPool::Init(int size, Engine::Raster::TexturePtr target, std::shared_ptr<PaintTiles> tiles) {
    cameraTargetTexture = std::move(target);
    historySize = std::max(size, 1);
    // The slots are owned here, so pointers handed out by MakeSnapshot become invalid on a new
    // Init.
    snapshotHistory.clear();
    for (int i = 0; i < historySize; ++i) {
        snapshotHistory.push_back(std::make_unique<SnapshotData>());
        snapshotHistory.back()->SnapshotId = i;
    }
    m_Tiles = tiles && tiles->Paint() == cameraTargetTexture ? std::move(tiles) : std::make_shared<PaintTiles>();
    if (m_Tiles->Paint() != cameraTargetTexture) m_Tiles->Track(cameraTargetTexture);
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
    // In a ring of 10, moving the limit from 9 to 0 lets slot 0 be overwritten, at the cost of one
    // undo step.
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
    // A new snapshot after an undo takes the place of the undone ones, so redo is no longer
    // possible.
    if (RedoAheadSize >= 1) RedoAheadSize = 0;
    SnapshotData* data = snapshotHistory[static_cast<size_t>(snapshotOrderId)].get();
    data->pending = true;
    data->picture.reset();  // the slot's old picture is no longer wanted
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

void SnapshotPool::Capture(SnapshotData& data) {
    data.pending = false;
    if (cameraTargetTexture && m_Tiles) data.picture = m_Tiles->Capture();
}

void SnapshotPool::Restore(SnapshotData& data) {
    if (!cameraTargetTexture || !m_Tiles) return;
    // MakeSnapshot emptied the slot's picture, so without this there would be nothing to restore;
    // other pending slots are captured too, before the canvas changes.
    if (data.pending) CopyPendingSnapshots();  // asked for this frame: take it before writing over it
    m_Tiles->Restore(data.picture);
}

void SnapshotPool::Undo(SnapshotData* data) {
    if (UndoBackSize <= 0) {
        Engine::Log::Error("don't have undo snapshots");
        return;
    }
    --UndoBackSize;
    ++RedoAheadSize;
    // The caller passes the slot being returned to: undoing from slot 3 expects slot 2.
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
    // The pictures go over in one call so that tiles shared between them count once.
    std::vector<const PaintPicture*> pictures;
    for (const auto& slot : snapshotHistory) pictures.push_back(slot->picture.get());
    return PaintTiles::Bytes(pictures);
}

}  // namespace Chromix::Canvas
