/*
 * Runs the canvas stages of each frame and draws the swatches into the back layer's texture.
 * Cameras, canvases and screen controllers enter a shared registry, and its first use hooks the
 * stages into the engine's frame. In the draw phase the cameras render first, then pending saves
 * run, then the screens render, so both saves and screens see this frame's paint. A camera needs
 * Init to give it a canvas and a target; until then Render draws nothing but still runs its
 * callbacks and empties its queue.
 */
#include "colouring/engine/canvas/CanvasCameraController.h"

#include <algorithm>
#include <utility>

#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/canvas/CanvasFrame.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/engine/analytics/AnalyticsWrapper.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/raster/Rasterizer.h"

namespace Chromix::Controllers {

// --- the frame ------------------------------------------------------------------------------------
namespace {
struct Registry {
    std::vector<CanvasCameraController*> cameras;
    std::vector<CanvasController*> canvases;
    std::vector<ScreenCameraController*> screens;
};
Registry& Live() {
    static Engine::ClassWide<Registry> r;
    // A local static is initialised once, so the hooks are added a single time however often the
    // registry is asked for.
    static const bool hooked = [] {
        Engine::Frame::AddHook(Engine::Frame::Phase::Draw, "chromix.canvas.draw", [] { CanvasFrame::Draw(); });
        Engine::Frame::AddHook(Engine::Frame::Phase::EndOfFrame, "chromix.canvas.endOfFrame", [] { CanvasFrame::EndOfFrame(); });
        return true;
    }();
    (void)hooked;
    return *r;
}
template <class T>
void Erase(std::vector<T*>& v, T* x) {
    // Removes every entry equal to x; a pointer that is not listed changes nothing.
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

namespace CanvasFrame {
void Add(CanvasCameraController* c) { Live().cameras.push_back(c); }
void Remove(CanvasCameraController* c) { Erase(Live().cameras, c); }
void Add(CanvasController* c) { Live().canvases.push_back(c); }
void Remove(CanvasController* c) { Erase(Live().canvases, c); }
void Add(ScreenCameraController* c) { Live().screens.push_back(c); }
void Remove(ScreenCameraController* c) { Erase(Live().screens, c); }

void Draw() {
    // Works on copies because rendering runs callbacks, and one that enables or disables a
    // component would change the registry's vector during the loop.
    auto cams = Live().cameras;
    for (auto* c : cams) c->Render();
    auto canvases = Live().canvases;
    for (auto* c : canvases) c->RunPendingSave();
    auto screens = Live().screens;
    for (auto* s : screens) s->Render();
}
void EndOfFrame() {
    // The command buffer lasts until the end of the frame, while m_Queued is emptied by each
    // Render.
    for (auto* c : Live().cameras) c->commandBuffer.clear();
    for (auto* s : Live().screens) s->EndOfFrame();
}
}  // namespace CanvasFrame

// --- the camera -----------------------------------------------------------------------------------
Engine::Vector2& CanvasCameraController::cosz() {
    static Engine::ClassWide<Engine::Vector2> value;
    return *value;
}

void CanvasCameraController::OnEnable() { CanvasFrame::Add(this); }
void CanvasCameraController::OnDisable() {
    CanvasFrame::Remove(this);
    commandBuffer.clear();
}

void CanvasCameraController::Init(CanvasController* canvas) {
    // Swatches left from the previous setup must not land on the new canvas.
    commandBuffer.clear();
    // Height goes into x and width into y.
    cosz() = {canvas->Height, canvas->Width};
    Camera.backgroundColor = {0, 0, 0, 1};
    float scaleX = 1;
    if (auto* back = canvas->BackLayerController.Get()) scaleX = back->transform()->localScale().x;
    // The canvas camera's view is the canvas rectangle itself: its size is kept for the record
    // (602 times the back plane's scale), the mapping to the target uses the page size.
    Camera.orthographicSize = 602.0f * scaleX;
    Camera.aspect = canvas->Height > 0 ? canvas->Width / canvas->Height : 1;
    Camera.position = {canvas->Position().x, canvas->Position().y, transform()->position().z};
    // Without a back layer the target becomes null, which Render and OnPostRender both test for.
    targetTexture = canvas->BackLayerController ? canvas->BackLayerController->RenderTexture : nullptr;
    if (targetTexture) Camera.screenSize = targetTexture->size();
    canvasCtrl = canvas;
}

// Only records the request; the clear happens at the end of the next Render. A second request
// before that replaces the first one's callback.
void CanvasCameraController::ClearRenderTexture(std::function<void()> onDone) {
    clearCanvasBGTexture = true;
    onClearDone = std::move(onDone);
}

int CanvasCameraController::AddPreRender(Callback cb) {
    // Pre and post callbacks share one list and one counter, so an id names a single entry
    // whichever kind it is.
    m_Callbacks.push_back({m_NextId, true, std::move(cb)});
    return m_NextId++;
}
int CanvasCameraController::AddPostRender(Callback cb) {
    m_Callbacks.push_back({m_NextId, false, std::move(cb)});
    return m_NextId++;
}
void CanvasCameraController::RemoveCallback(int id) {
    m_Callbacks.erase(std::remove_if(m_Callbacks.begin(), m_Callbacks.end(), [id](const Entry& e) { return e.id == id; }),
                      m_Callbacks.end());
}

Engine::Vector2 CanvasCameraController::WorldToTarget(Engine::Vector2 w) const {
    // With no usable canvas or target there is no mapping, and the point comes back unchanged.
    if (!canvasCtrl || !targetTexture || canvasCtrl->Width <= 0 || canvasCtrl->Height <= 0) return w;
    const Engine::Vector2 c = canvasCtrl->Position();
    // The canvas centre lands in the middle of the texture. For a canvas 400 wide centred at 0 and
    // a texture 800 wide, x = 100 gives (0.25 + 0.5) * 800 = 600.
    return {((w.x - c.x) / canvasCtrl->Width + 0.5f) * static_cast<float>(targetTexture->width()),
            ((w.y - c.y) / canvasCtrl->Height + 0.5f) * static_cast<float>(targetTexture->height())};
}

Engine::Raster::QuadDraw CanvasCameraController::ToTarget(const SwatchDraw& d) const {
    // The mesh is first placed in the world with the swatch's position and rotation; then each
    // corner is mapped to texture pixels.
    Engine::Raster::Quad q = Utils::MeshUtil::ToWorldQuad(d.mesh, d.position, d.rotation);
    for (auto& p : q.position) p = WorldToTarget(p);
    return {q, d.material, std::nullopt};
}

void CanvasCameraController::Render() {
    auto callbacks = m_Callbacks;  // a callback may remove itself
    for (auto& e : callbacks)
        if (e.pre) e.fn();
    if (targetTexture) {
        // A frame's swatches are drawn together: a large brush's dabs share the worker threads.
        std::vector<Engine::Raster::QuadDraw> draws;
        draws.reserve(m_Queued.size() + commandBuffer.size());
        // Queued swatches go into the list ahead of the command buffer's.
        for (const auto& d : m_Queued) draws.push_back(ToTarget(d));
        for (const auto& d : commandBuffer) draws.push_back(ToTarget(d));
        Engine::Raster::DrawQuads(*targetTexture, draws);
    }
    m_Queued.clear();
    // Comes after the swatches, so a requested clear wipes this frame's paint too, and before the
    // post callbacks, which find the texture already cleared.
    OnPostRender();
    // Uses the copy taken at the start: a callback added during this render first runs in the next
    // one, and one removed meanwhile still runs now.
    for (auto& e : callbacks)
        if (!e.pre) e.fn();
}

void CanvasCameraController::OnPostRender() {
    if (!clearCanvasBGTexture) return;
    // Reset before the work, so a clear requested by the done callback stays pending for the next
    // render.
    clearCanvasBGTexture = false;
    AnalyticsWrapper::CustomEvent("ClearCanvas", {});
    if (targetTexture && canvasCtrl) {
        Engine::Raster::ScopedRenderTarget bind(targetTexture.get());
        auto start = canvasCtrl->PageConfig ? canvasCtrl->PageConfig->StartImageTexture() : nullptr;
        // A page without a valid start image gets the plain paper colour instead.
        if (start && start->IsValid()) {
            Engine::Raster::Blit(*start, *targetTexture);
        } else {
            const Engine::Color32 paper = Engine::Color32::From(canvasCtrl->DefaultBGColor);
            Engine::Raster::Clear(*targetTexture, paper);
            // One colour everywhere: the next snapshot and save need not read a pixel.
            if (const auto& tiles = canvasCtrl->PaintTiles(); tiles && tiles->Paint() == targetTexture) tiles->NoteFilled(paper);
        }
    }
    // Emptied before the call, so a callback that asks for another clear can store a new one
    // without losing it. It runs even when there was no texture to clear.
    auto done = std::exchange(onClearDone, nullptr);
    if (done) done();
}

}  // namespace Chromix::Controllers
