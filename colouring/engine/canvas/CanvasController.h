#pragma once
// The drawing surface of one colouring page: the back plane whose texture gathers the paint, the
// outline plane in front, the canvas camera that renders swatches into the paint, the undo history
// and the page's own files ("Saves"/UniqueId.jpg and "icons"/UniqueId.jpg).
//
// Index: CanvasController (sizes, page load, clear, save, load) | BackLayerController | OutlineLayerController
#include <filesystem>
#include <functional>
#include <memory>

#include "colouring/engine/canvas/PageSaver.h"
#include "colouring/engine/canvas/PaintTiles.h"
#include "colouring/engine/configs/PageConfig.h"
#include "colouring/engine/undo/UndoManager.h"
#include "colouring/engine/canvas/MeshUtil.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/raster/Material.h"

namespace Chromix::Controllers {

class CanvasCameraController;
class ScreenCameraController;
class CanvasController;

class BackLayerController : public Engine::Component {
public:
    Engine::Ref<CanvasController> canvas;
    Engine::Raster::TexturePtr RenderTexture;  // the paint
    Utils::Mesh mesh;
    void Init(CanvasController* canvas);
    void UpdateMeshSize();
};

class OutlineLayerController : public Engine::Component {
public:
    Engine::Ref<CanvasController> canvas;
    Utils::Mesh mesh;
    void Init(CanvasController* canvas);
    void UpdateMeshSize();
};

class CanvasController : public Engine::Component {
public:
    // --- scene data --------------------------------------------------------------------------
    std::shared_ptr<Canvas::Configs::PageConfig> PageConfig;
    Engine::Raster::TexturePtr OutlineTexture, RegionTexture;  // from an advanced page
    float CamMaxZoomInPercent = 500;                           // deepest zoom, percent of the fitted view
    float OutlineLayerOffset = -25;
    float BackLayerOffset = 100;
    float BrushOffset = 50;  // z of swatches relative to the canvas
    int BrushLayerId = 9;
    int TempRenderLayerId = 10;
    int HistorySize = 10;  // 5 on phones with a reduced canvas texture
    int PreviewIconWidth = 256, PreviewIconHeight = 256;
    Engine::Color DefaultBGColor{1, 1, 1, 1};  // paper: a cleared canvas without start image; the eraser
    bool ForceClearOnStart = false;
    Engine::Raster::MaterialPtr BackLayerMaterial, OutlineMaterial;
    Engine::Ref<Controllers::CanvasCameraController> CanvasCameraController;
    // The page's screen camera (the page hub hands it over in the scene).
    Engine::Ref<Controllers::ScreenCameraController> ScreenCameraController;
    // The clear cover of the palette (it animates, then clears); without one the canvas clears at once.
    std::function<void()> ClearController;
    // Called when a page is put on the canvas (the colour belts initialise there).
    std::function<void()> OnPageInit;

    // --- state -------------------------------------------------------------------------------
    float Width = 0, Height = 0;  // page size in world units
    [[nodiscard]] Engine::Vector2 Size() const { return {Width, Height}; }
    Engine::Vector2 RenderTextureSize{};  // pixels of the paint texture and of the saved JPEG
    std::unique_ptr<Canvas::UndoManager> UndoManager;
    Engine::Ref<Controllers::BackLayerController> BackLayerController;
    Engine::Ref<Controllers::OutlineLayerController> OutlineLayerController;

    [[nodiscard]] Engine::Vector2 Position() const;  // the canvas object's world position (x, y)
    [[nodiscard]] float PositionZ() const;
    [[nodiscard]] Engine::Raster::Texture* PaintTexture() const;  // the back layer's render texture
    // The paint as shared tiles: the undo ring's snapshots and the saves are looks through it.
    [[nodiscard]] const std::shared_ptr<Canvas::PaintTiles>& PaintTiles() const { return m_Tiles; }

    // Loads another page onto the canvas and clears it through the clear cover.
    void ReinitPaintController(std::shared_ptr<Canvas::Configs::PageConfig> page);
    // Asks for a clear at the canvas camera's next render, then a save.
    void ClearCanvas();
    // Undo and redo of the last gesture; each saves the page, so the file matches the screen.
    void Undo();
    void Redo();
    void SaveChangesToDisk() { DoSaveChangesToDisk(); }
    // Writes the page JPEG and icon after this frame's swatches: the frame copies what changed,
    // a worker thread encodes and writes.
    void DoSaveChangesToDisk() { m_SavePending = true; }
    [[nodiscard]] bool IsSavePending() const { return m_SavePending; }
    // True when the saved JPEG was loaded; otherwise clears and returns false.
    bool LoadFromDiskOrClear();
    // The paint as of the last save or load (colours only), at the paint texture's size.
    [[nodiscard]] Engine::Raster::TexturePtr GetBlackLayerTexture() const;
    [[nodiscard]] Engine::Transform* GetBlackLayerTransform() const;
    [[nodiscard]] std::filesystem::path SaveDirectory() const;
    [[nodiscard]] std::filesystem::path SaveFilePath() const;
    [[nodiscard]] std::filesystem::path IconSavePath() const;
    [[nodiscard]] const Engine::Image& TmpTexture2D() const;
    // The icon written by the newest finished save.
    [[nodiscard]] Engine::Image TmpTextureIcon2D() const { return m_Saver ? m_Saver->LastIcon() : Engine::Image(); }
    [[nodiscard]] const Canvas::PageSaver* Saver() const { return m_Saver.get(); }
    // Blocks until every started save has been written (bounded); logs its failures.
    void WaitForSaves();
    [[nodiscard]] bool IsInitialised() const { return static_cast<bool>(BackLayerController); }

    // The frame's draw phase runs the pending save here, after the canvas camera rendered.
    void RunPendingSave();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void InitPage(std::shared_ptr<Canvas::Configs::PageConfig> page);
    void KeepSaved(std::shared_ptr<const Canvas::PaintPicture> picture);
    std::shared_ptr<Canvas::PaintTiles> m_Tiles = std::make_shared<Canvas::PaintTiles>();
    std::shared_ptr<const Canvas::PaintPicture> m_Saved;  // the paint as of the last save or load
    mutable Engine::Image m_SavedImage;                   // m_Saved put together, when asked for
    std::unique_ptr<Canvas::PageSaver> m_Saver;
    bool m_SavePending = false;
    int m_OldWidth = -1, m_OldHeight = -1;
    int m_ForceClearFrames = -1;
};

}  // namespace Chromix::Controllers
