/*
 * Runs one colouring page: it sizes the paint texture, builds the back and outline planes, and
 * moves paint between that texture, the undo history and the page's files. Awake settles the
 * sizes, Start builds the planes, and the first Update loads the saved paint or asks for a clear.
 * Clears and saves are requests that wait for the draw phase, where the canvas camera renders
 * first and RunPendingSave then captures the result. Undo snapshots and saves share one tile
 * store, m_Tiles, which has to track the current paint texture before either is taken.
 */
#include "colouring/engine/canvas/CanvasController.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "colouring/engine/canvas/CanvasCameraController.h"
#include "colouring/engine/canvas/CanvasFrame.h"
#include "colouring/engine/canvas/CanvasShaders.h"
#include "colouring/engine/canvas/RegionMap.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/engine/canvas/TextureUtil.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/image/ImageFile.h"
#include "engine/raster/Rasterizer.h"
#include "engine/system/Memory.h"

namespace Chromix::Controllers {

// --- planes ---------------------------------------------------------------------------------------
void BackLayerController::Init(CanvasController* c) {
    canvas = c;
    UpdateMeshSize();
    if (auto* screen = c->ScreenCameraController.Get()) screen->Canvas = c;
}

// The mesh is measured in world units and the texture in pixels, so the two may differ in size: a
// 2048 x 1536 page can carry a 1280 x 960 texture. Needs canvas, so Init sets that first.
void BackLayerController::UpdateMeshSize() {
    mesh = Utils::MeshUtil::CreatePlaneMesh(canvas->Width, canvas->Height);
    if (!canvas->BackLayerMaterial)
        canvas->BackLayerMaterial = std::make_shared<Engine::Raster::Material>(Canvas::Shaders::BackLayer(), "BackLayer");
    RenderTexture = Utils::TextureUtil::SetupRenderTextureOnMaterial(*canvas->BackLayerMaterial, canvas->RenderTextureSize.x,
                                                                     canvas->RenderTextureSize.y);
}

void OutlineLayerController::Init(CanvasController* c) { canvas = c; }

void OutlineLayerController::UpdateMeshSize() {
    mesh = Utils::MeshUtil::CreatePlaneMesh(canvas->Width, canvas->Height);
    if (canvas->OutlineMaterial) canvas->OutlineMaterial->SetMainTexture(canvas->OutlineTexture);
}

// --- the canvas -----------------------------------------------------------------------------------
Engine::Vector2 CanvasController::Position() const {
    const auto p = transform()->position();
    return {p.x, p.y};
}
float CanvasController::PositionZ() const { return transform()->position().z; }

// Null until InitPage has built the back layer. The back layer holds the texture, so fetch the
// pointer again after a page change instead of keeping it.
Engine::Raster::Texture* CanvasController::PaintTexture() const {
    auto* back = BackLayerController.Get();
    return back ? back->RenderTexture.get() : nullptr;
}

void CanvasController::Awake() {
    Engine::PlayerPrefs::SetInt("paintingAttemos", Engine::PlayerPrefs::GetInt("paintingAttemos", 0) + 1);
    // A page chosen through AppData wins over the one set in the scene.
    if (Canvas::AppData::SelectedPageConfig()) PageConfig = Canvas::AppData::SelectedPageConfig();
    if (PageConfig) {
        const Engine::Vector2 size = PageConfig->GetSize();
        Width = size.x, Height = size.y;
    }
    if (auto* rt = gameObject()->rectTransform()) rt->SetSizeDelta({Width, Height});
    RenderTextureSize = {Width, Height};
    if (Engine::Application::isMobilePlatform()) {
        const float m = static_cast<float>(std::max(Engine::Screen::width(), Engine::Screen::height()));
        if (m > 0 && Width > m) {  // a screen of unknown size keeps the page's own size
            // The longer screen side caps the texture width and the height follows in proportion.
            // A 2048 x 1536 page on a 1280 x 720 screen gets 1280 x 960 pixels, since 1536 * 1280
            // / 2048 = 960. Width and Height keep the page's own size.
            RenderTextureSize = {m, Height * m / Width};
            HistorySize = 5;
            if (auto* rt = gameObject()->rectTransform()) rt->SetSizeDelta(RenderTextureSize);
        }
    }
    m_Saver = std::make_unique<Canvas::PageSaver>();
}

// The draw phase reaches the canvas through this registration, so a save requested while the
// component is disabled stays pending until it is enabled again.
void CanvasController::OnEnable() { CanvasFrame::Add(this); }
void CanvasController::OnDisable() { CanvasFrame::Remove(this); }
void CanvasController::OnDestroy() {
    if (m_Saver) m_Saver->WaitIdle();  // the last stroke reaches the disk before the page goes
    m_Saver.reset();
}

void CanvasController::Start() {
    // A page opened from the colouring home arrives through AppData, with no picture-panel call:
    // set the canvas up here. No clear: the first frame loads the saved paint or clears.
    if (!IsInitialised() && PageConfig) InitPage(PageConfig);
    // Counts down over two updates: the first takes 1 to 0, the second clears and leaves -1, which
    // means off. The load happens in the first update, so the forced clear comes after it and
    // wins.
    if (ForceClearOnStart) m_ForceClearFrames = 1;
}

void CanvasController::Update() {
    if (m_ForceClearFrames >= 0) {
        const bool clearNow = m_ForceClearFrames == 0;
        --m_ForceClearFrames;
        if (clearNow) ClearCanvas();
    }
    if (m_Saver) m_Saver->Poll();
    const int w = Engine::Screen::width(), h = Engine::Screen::height();
    // The old size starts at -1 x -1, so the first update counts as a change and does the initial
    // load. Later size changes read the page from its file again.
    if (w != m_OldWidth || h != m_OldHeight) {
        m_OldWidth = w, m_OldHeight = h;
        if (IsInitialised()) LoadFromDiskOrClear();
    }
}

void CanvasController::InitPage(std::shared_ptr<Canvas::Configs::PageConfig> page) {
    if (auto* b = BackLayerController.Get()) Engine::Destroy(b->gameObject());
    if (auto* o = OutlineLayerController.Get()) Engine::Destroy(o->gameObject());
    BackLayerController.Reset();
    OutlineLayerController.Reset();
    PageConfig = std::move(page);
    if (auto* adv = dynamic_cast<Canvas::Configs::AdvancedPageConfig*>(PageConfig.get())) {
        OutlineTexture = adv->OutlineTexture();
        RegionTexture = adv->RegionTexture();
        // Swatches read the regions as labels; the picture itself would be a second copy.
        Canvas::RegionMap::KeepAsLabels(RegionTexture);
    }
    // The region map is built once per page: built while the page opens, the first touch does not wait for it.
    if (RegionTexture && RegionTexture->IsValid()) (void)Canvas::RegionMap::For(RegionTexture);
    // Runs before the new planes exist: inside this callback IsInitialised() is false and
    // PaintTexture() is null.
    if (OnPageInit) OnPageInit();
    auto* back = Engine::GameObject::Create("BackLayer", transform());
    back->SetLayer(gameObject()->layer());
    back->transform()->SetLocalPosition({0, 0, BackLayerOffset});
    BackLayerController = back->AddComponent<Controllers::BackLayerController>();
    if (OutlineMaterial && OutlineTexture) {
        auto* outline = Engine::GameObject::Create("Outline", transform());
        outline->transform()->SetLocalPosition({0, 0, OutlineLayerOffset});
        auto* ctrl = outline->AddComponent<Controllers::OutlineLayerController>();
        ctrl->Init(this);
        ctrl->UpdateMeshSize();
        OutlineLayerController = ctrl;
    }
    // Creates the paint texture, so it has to precede Track, which is handed that texture.
    BackLayerController->Init(this);
    back->SetLayer(0);
    m_Tiles->Track(BackLayerController->RenderTexture);
    // Drops the previous page's picture and its cached image, so the getters cannot return them
    // for the new page.
    m_Saved.reset();
    m_SavedImage = Engine::Image();
    if (auto* cam = CanvasCameraController.Get()) cam->Init(this);
    else Engine::Log::Error("Canvas: no canvas camera; swatches cannot reach the paint");
    // Replacing the manager discards the old page's undo steps. HistorySize is read here, after
    // Awake may have lowered it to 5.
    UndoManager = std::make_unique<Canvas::UndoManager>(this, HistorySize);
    if (auto* screen = ScreenCameraController.Get()) screen->CameraSize.Init(&screen->camera, this);
    // The page's files were decoded through buffers that are free now, as is the page before it.
    Engine::System::ReturnFreedMemory();
}

void CanvasController::ReinitPaintController(std::shared_ptr<Canvas::Configs::PageConfig> page) {
    InitPage(std::move(page));
    if (ClearController) ClearController();
    else ClearCanvas();
}

// Nothing is cleared yet on return. The callback runs after the camera's clear, so both the save
// and the opening snapshot see the cleared paint. Without a camera the request is dropped.
void CanvasController::ClearCanvas() {
    auto* cam = CanvasCameraController.Get();
    if (!cam) return;
    cam->ClearRenderTexture([this] {
        DoSaveChangesToDisk();
        if (UndoManager) UndoManager->TakeOpeningSnapshot();
    });
}

void CanvasController::Undo() {
    if (!UndoManager) return;
    // Asked before the step, because the step itself can use up the last entry. With nothing to
    // undo, no save is requested.
    const bool had = UndoManager->HasUndo();
    UndoManager->Undo();
    if (had) DoSaveChangesToDisk();  // the page file follows what the child sees
}

void CanvasController::Redo() {
    if (!UndoManager) return;
    const bool had = UndoManager->HasRedo();
    UndoManager->Redo();
    if (had) DoSaveChangesToDisk();
}

// Creates the folder on demand. The error_code overloads keep a file system failure from throwing,
// and the path is returned even then.
std::filesystem::path CanvasController::SaveDirectory() const {
    const auto dir = Engine::Application::persistentDataPath() / "Saves";
    std::error_code ec;
    if (!std::filesystem::exists(dir, ec)) std::filesystem::create_directories(dir, ec);
    return dir;
}

std::filesystem::path CanvasController::SaveFilePath() const {
    return SaveDirectory() / ((PageConfig ? PageConfig->UniqueId : std::string()) + ".jpg");
}

std::filesystem::path CanvasController::IconSavePath() const {
    if (PageConfig) return PageConfig->IconSavePath();
    return Engine::Application::persistentDataPath() / "icons" / ".jpg";
}

// Built on first request and cached until KeepSaved empties it. The reference is to that cache, so
// its contents change with the next save or load.
const Engine::Image& CanvasController::TmpTexture2D() const {
    if (m_Saved && !m_SavedImage.IsValid()) m_Saved->CopyTo(m_SavedImage);
    return m_SavedImage;
}

Engine::Raster::TexturePtr CanvasController::GetBlackLayerTexture() const {
    return m_Saved ? std::make_shared<Engine::Raster::Texture>(Engine::Image(TmpTexture2D()), "BlackLayer") : nullptr;
}

Engine::Transform* CanvasController::GetBlackLayerTransform() const {
    auto* back = BackLayerController.Get();
    return back ? back->transform() : nullptr;
}

void CanvasController::RunPendingSave() {
    if (!m_SavePending) return;
    // Several requests in one frame become one save. The flag drops before the checks, so a
    // request without paint or page is not retried next frame.
    m_SavePending = false;
    Engine::Raster::Texture* paint = PaintTexture();
    if (!paint || !paint->IsValid() || !PageConfig) return;
    // The binding puts the previous target back on every path, a failed save included.
    Engine::Raster::ScopedRenderTarget bind(paint);
    // Fractions are cut off: a 2048 x 1500 page reduced to 1080 wide has a height of 791.02, saved
    // as 791.
    const int w = static_cast<int>(RenderTextureSize.x), h = static_cast<int>(RenderTextureSize.y);
    if (!m_Saver || w <= 0 || h <= 0) return;
    // Tiles the gesture's undo snapshot already took are shared, not copied again.
    KeepSaved(m_Tiles->Capture());
    m_Saver->Save(m_Saved, w, h, {SaveFilePath(), IconSavePath(), PreviewIconWidth, PreviewIconHeight});
}

// Picture and cached image change together here, so the cache cannot belong to an older picture.
void CanvasController::KeepSaved(std::shared_ptr<const Canvas::PaintPicture> picture) {
    m_Saved = std::move(picture);
    m_SavedImage = Engine::Image();  // put together again when asked for
}

void CanvasController::WaitForSaves() {
    if (m_Saver) m_Saver->WaitIdle();
}

bool CanvasController::LoadFromDiskOrClear() {
    if (m_Saver) m_Saver->WaitIdle();  // a save in flight holds the newest paint: read after it
    Engine::Raster::Texture* paint = PaintTexture();
    const auto path = SaveFilePath();
    std::error_code ec;
    if (paint && PageConfig && !PageConfig->UniqueId.empty() && std::filesystem::exists(path, ec)) {
        if (auto image = Engine::LoadImageFile(path)) {
            Engine::Raster::ScopedRenderTarget bind(paint);
            Engine::Raster::BlitToImage(*image, paint->pixels());
            // The pixels were written directly, not by a draw, so the change is marked by hand
            // before the capture below.
            paint->MarkAllChanged();
            // The page's first look: the undo ring and the saves start from it. It has the paint
            // texture's size, whatever the file's size was.
            KeepSaved(m_Tiles->Capture());
            if (UndoManager) UndoManager->TakeOpeningSnapshot();
            return true;
        }
    }
    // No paint texture, no page, an empty id, a missing file and a failed decode all end here.
    // False is returned before the clear has happened, as that waits for the camera's next render.
    ClearCanvas();
    return false;
}

}  // namespace Chromix::Controllers
