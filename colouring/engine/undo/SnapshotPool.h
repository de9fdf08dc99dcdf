#pragma once
// The ring of canvas snapshots behind undo and redo. The ring's counting (slots, the current slot,
// the slot that must not be overwritten, how many undo and redo steps it holds) is exactly that of
// a ring of full copies; behind it each snapshot is a picture of shared tiles (PaintTiles): a tile
// that did not change since the previous look is shared, and a tile of one colour is stored as that
// colour. So nine ordinary strokes cost a small part of ten full copies.
//
// A snapshot asked for during a frame is copied just before the canvas camera's next render, so it
// holds the canvas as it was before that frame's swatches.
#include <memory>
#include <vector>

#include "colouring/engine/canvas/PaintTiles.h"
#include "engine/core/Component.h"
#include "engine/raster/Texture.h"

namespace Chromix::Canvas {

struct SnapshotData {
    std::shared_ptr<const PaintPicture> picture;
    int SnapshotId = 0;    // slot index, for diagnostics
    bool pending = false;  // asked for, not yet copied
};

class SnapshotPool : public Engine::Component {
public:
    static constexpr int TILE_SIZE = PaintTiles::TILE_SIZE;

    Engine::Raster::TexturePtr cameraTargetTexture;
    std::vector<std::unique_ptr<SnapshotData>> snapshotHistory;
    int historySize = 0;
    int UndoBackSize = 0;
    int RedoAheadSize = 0;
    int snapshotOrderId = -1;
    int maxSnapshotId = -1;
    bool makeSnapshot = false;

    // Takes the canvas camera's target as the texture to snapshot, looked at through the canvas's
    // tiles (shared with its saver); `historySize` slots.
    void Init(int historySize);
    // Over a texture of its own: `tiles` when given, else tiles of its own.
    void Init(int historySize, Engine::Raster::TexturePtr target, std::shared_ptr<PaintTiles> tiles = nullptr);
    // The next slot, copied at the next render; nullptr (and an error) when the ring is full.
    SnapshotData* MakeSnapshot();
    [[nodiscard]] SnapshotData* GetCurrentSnapshotData();
    void Undo(SnapshotData* data);
    void Redo(SnapshotData* data);
    void ResetStatus();
    [[nodiscard]] bool HasUndo() const { return UndoBackSize > 0; }
    [[nodiscard]] bool HasRedo() const { return RedoAheadSize > 0; }
    [[nodiscard]] bool HasCurrentSnapshotData() const { return snapshotOrderId >= 0; }
    [[nodiscard]] bool HasFreeSnapshotSlot() const { return snapshotOrderId != maxSnapshotId; }
    void IncrementLoopId();
    void DecrementLoopId();
    void ReleaseFirstSnapshotSlot();

    // The copies due now (the canvas camera's pre-render runs it).
    void CopyPendingSnapshots();
    // Bytes held by all distinct tiles of the ring.
    [[nodiscard]] size_t MemoryBytes() const;

    void OnDestroy() override;

private:
    void Capture(SnapshotData& data);
    void Restore(SnapshotData& data);
    std::shared_ptr<PaintTiles> m_Tiles;
    int m_CameraCallback = 0;
};

}  // namespace Chromix::Canvas
