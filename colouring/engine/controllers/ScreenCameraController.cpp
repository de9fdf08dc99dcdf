/*
 * Turns touches, wheel and mouse buttons into brush lines and composes the part of the page in
 * view into a texture. Update steps the countdowns, then drives BeginLine, ContinueLine and
 * EndLine, which keep one brush context per line id. The first open line stores the undo state,
 * and a delayed check, once no line is open, hands it to the undo history. Render draws from the
 * paint's changed rectangles and the queued previews, so it has to run before EndOfFrame empties
 * those queues. The size handler works on the controller's own camera through a pointer given to
 * it in Start.
 */
#include "colouring/engine/controllers/ScreenCameraController.h"

#include <algorithm>
#include <utility>
#include <cmath>

#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/canvas/CanvasCameraController.h"
#include "colouring/engine/idle/InactivityManager.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/canvas/CanvasFrame.h"
#include "colouring/engine/tools/Brush.h"
#include "colouring/engine/analytics/AnalyticsWrapper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"
#include "engine/raster/Rasterizer.h"

namespace Chromix::Controllers {

float RotationByOrientation(CameraOrientation o) {
    // A value outside the four gives 0 degrees instead of reading past the table.
    static constexpr float TABLE[4] = {0, 180, 90, -90};
    const int i = static_cast<int>(o);
    return i >= 0 && i < 4 ? TABLE[i] : 0;
}

// --- fitting --------------------------------------------------------------------------------------
void CameraSizeHandler::Init(CameraView* cam, CanvasController* c) {
    camera = cam;
    canvas = c;
    SetupCameraParameters();
}

void CameraSizeHandler::SetupCameraParameters() {
    if (!camera || !canvas) return;
    if (auto* cc = canvas->CanvasCameraController.Get()) {
        // The struct copy below would also bring the canvas camera's viewport and screen size, so
        // this camera's own are set aside and put back.
        const Engine::Rect keepRect = camera->rect;
        const Engine::Vector2 keepScreen = camera->screenSize;
        *camera = cc->Camera;
        camera->rect = keepRect;
        camera->screenSize = keepScreen;
        camera->position = cc->Camera.position;
    }
    camera->screenSize = {static_cast<float>(std::max(Engine::Screen::width(), 1)),
                          static_cast<float>(std::max(Engine::Screen::height(), 1))};
    camera->rotation = RotationByOrientation(Orientation);
    // This is half the height in view, in world units: a page 1024 high gives about 602, so an
    // unturned view spans about 1204 units and leaves some 90 above and below the page.
    camera->orthographicSize = canvas->Height / 1.7f;
    SetupCameraViewPort();
}

void CameraSizeHandler::SetupCameraViewPort() {
    if (!camera) return;
    camera->rect = ViewPortRect;
    camera->SetPixelRect(camera->pixelRect());
    camera->ResetAspect();
}

void CameraSizeHandler::SetCameraNewOrthoSize(float s) {
    if (!camera || !canvas) return;
    // The fitted size is the upper limit and the deepest zoom the lower: a page 1024 high with 400
    // percent allows about 151 to 602. A smaller size shows less of the page, so it is closer.
    const float max = canvas->Height / 1.7f;
    const float min = max / (canvas->CamMaxZoomInPercent / 100.0f);
    camera->orthographicSize = s < min ? min : std::min(s, max);
    SetupCameraViewPort();
}

void CameraSizeHandler::CheckBounds() {
    if (!camera) return;
    camera->position.x = Engine::Mathf::Clamp(camera->position.x, -512.0f, 512.0f);
    camera->position.y = Engine::Mathf::Clamp(camera->position.y, -512.0f, 512.0f);
}

// --- the controller -------------------------------------------------------------------------------
InterfaceProbe& ScreenCameraController::Interface() {
    // One probe serves all the controllers, so a function installed here changes the answer for
    // each of them.
    static Engine::ClassWide<InterfaceProbe> probe;
    return *probe;
}

void ScreenCameraController::Awake() { SnapShotTex1 = Engine::Raster::Texture(128, 128); }

void ScreenCameraController::Start() {
    if (!Canvas) Engine::Log::Error("you have to provide link to the Canvas for this component");
    camera.screenSize = {static_cast<float>(std::max(Engine::Screen::width(), 1)),
                         static_cast<float>(std::max(Engine::Screen::height(), 1))};
    // Set before Init, whose fit replaces this position when the canvas has a camera of its own.
    camera.position = transform()->position();
    if (auto* c = Canvas.Get()) CameraSize.Init(&camera, c);
}

void ScreenCameraController::OnEnable() {
    CanvasFrame::Add(this);
    // The callback captures this, so the subscription must not outlive the enabled component;
    // OnDisable drops it.
    m_IdleFit = InactivityManager::OnInactivePainting().Subscribe([this] { CameraSize.SetupCameraParameters(); });
}
void ScreenCameraController::OnDisable() {
    m_IdleFit = {};
    CanvasFrame::Remove(this);
    // Swatches queued before the disable would otherwise still be waiting when the component is
    // enabled again.
    EndOfFrame();
}

void ScreenCameraController::ResetIdle() {
    if (auto* idle = InactivityManager::Instance()) idle->ScreenActivityReset(InactivityManager::Screen::Coloring);
}
void ScreenCameraController::ZoomUsed() {
    if (auto* catcher = EventsCatcher::Instance()) catcher->ZoomUsed();
}

bool ScreenCameraController::IsPointerOverUIObject(Engine::Vector2 screen) const { return Interface().isPointerOverUI(screen); }

void ScreenCameraController::StepTimers(float dt) {
    // A negative countdown is idle. A due one goes back to -1 before its action runs, so the
    // action may arm it again, and the small tolerance lets a rounding remainder count as done.
    // With steps of 0.02, 0.05 goes to 0.03, then 0.01, and fires on the third step.
    auto due = [dt](float& left) {
        if (left < 0) return false;
        left -= dt;
        if (left > 1e-6f) return false;
        left = -1;
        return true;
    };
    if (due(m_RainbowIn) && RainbowColor) RainbowColor();
    // Storing comes before the snapshot, so one long frame that makes both due still records the
    // state first.
    if (due(m_StoreStateIn)) StoreStateBeforeSnapshot();
    if (due(m_MakeSnapshotIn)) MakeSnapshot();
    if (due(m_EndLineCheckIn)) DelayedCheckOnEndLine();
}

void ScreenCameraController::Update() {
    // With time almost stopped the countdowns run on unscaled time, so a pending snapshot still
    // happens during a pause.
    StepTimers(Engine::Time::timeScale() < 0.1f ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime());
    if (ZoomOnMouseScroll) HandleWheelAndMiddleButton();
    if (!HandleTouches()) HandleMouse();  // the mouse only while no finger touches
}

void ScreenCameraController::HandleWheelAndMiddleButton() {
    const Engine::Vector2 m = Engine::Input::mousePosition();
    if (!camera.PixelRectContains(m)) return;
    // A positive reading lowers the size and zooms in: 0.1 takes 10 world units off the half
    // height, within the limits of SetCameraNewOrthoSize.
    if (const float d = Engine::Input::mouseScrollWheel() * 100.0f; d != 0) {
        ResetIdle();
        CameraSize.SetCameraNewOrthoSize(camera.orthographicSize - d);
    }
    if (Engine::Input::GetMouseButton(2)) {
        ResetIdle();
        // The swap happens before HandleMouse runs in the same Update, so the line it begins for
        // the middle button finds the magnifier already in the config.
        if (LineConfig && Magnifier) {
            // Saved once per pan; on later frames the config holds the magnifier, which would
            // overwrite the tool's real brush.
            if (!m_BrushSaver) m_BrushSaver = LineConfig->Brush;
            LineConfig->Brush = Magnifier;
        }
        FixCameraPosition();
    } else if (m_BrushSaver) {
        // The pan's own line ends with the magnifier, before the tool gets its brush back, so
        // letting go of the button paints nothing.
        if (Engine::Input::GetMouseButtonUp(2)) EndLine(0, m);
        ZoomUsed();
        if (LineConfig) LineConfig->Brush = std::exchange(m_BrushSaver, nullptr);
        // Covers a config that is gone by now, where the exchange above did not run.
        m_BrushSaver = nullptr;
        FixCameraPosition();
    }
}

bool ScreenCameraController::HandleTouches() {
    const auto& touches = Engine::Input::touches();
    if (touches.empty()) return false;
    ResetIdle();
    if (LineConfig) {
        // The brush follows the number of reported touches and is chosen before the loop below, so
        // a line begun by the second finger starts with the magnifier in place.
        if (touches.size() < 2) {
            if (m_BrushSaver) {
                ZoomUsed();
                LineConfig->Brush = std::exchange(m_BrushSaver, nullptr);
                FixCameraPosition();
            }
        } else if (Magnifier) {
            if (!m_BrushSaver) m_BrushSaver = LineConfig->Brush;
            LineConfig->Brush = Magnifier;
            FixCameraPosition();
        }
    }
    for (const auto& t : touches) {
        switch (t.phase) {
            case Engine::PointerPhase::Moved:
            // A resting finger also goes through ContinueLine, which keeps the brush filters and
            // the rainbow countdown running while it does not move.
            case Engine::PointerPhase::Stationary: ContinueLine(t.fingerId, t.position); break;
            case Engine::PointerPhase::Ended:
            case Engine::PointerPhase::Canceled: EndLine(t.fingerId, t.position); break;
            case Engine::PointerPhase::Began:
                // Only a finger that comes down beside another one marks a swipe start, kept in
                // world units.
                if (touches.size() >= 2) {
                    const auto w = camera.ScreenToWorldPoint({t.position.x, t.position.y, 0});
                    startSwipePosition = {w.x, w.y};
                }
                BeginLine(LineConfig.Get(), t.fingerId, t.position, true);
                break;
        }
    }
    return true;
}

void ScreenCameraController::HandleMouse() {
    // The left button arrives as pointer 0 among the touches; the right and middle ones come here.
    const Engine::Vector2 m = Engine::Input::mousePosition();
    // Both buttons use line id 0, so pressing one while the other draws makes BeginLine close the
    // old line before it opens the new one.
    for (int b = 1; b <= 2; ++b) {
        if (Engine::Input::GetMouseButtonDown(b)) {
            ResetIdle();
            const auto w = camera.ScreenToWorldPoint({m.x, m.y, 0});
            startSwipePosition = {w.x, w.y};
            BeginLine(LineConfig.Get(), 0, m, true);
        } else if (Engine::Input::GetMouseButton(b)) {
            ResetIdle();
            ContinueLine(0, m);
        } else if (Engine::Input::GetMouseButtonUp(b)) {
            ResetIdle();
            EndLine(0, m);
        }
    }
}

void ScreenCameraController::BeginLine(Tools::LineConfig* lineConfig, int lineId, Engine::Vector2 screen, bool checkUI) {
    if (m_StartLineBlocker || !lineConfig) return;
    if (!Interface().hasEventSystem()) {
        Engine::Log::Error("ScreenCameraController needs an event system in the scene to tell touches on the interface apart");
        return;
    }
    if (checkUI) {
        const bool overUI = IsPointerOverUIObject(screen);
        if (!camera.PixelRectContains(screen) || overUI) {
            // A press on the interface closes a line still open under this id, which would
            // otherwise go on with the new press's moves.
            if (overUI && m_ContextByLineId.count(lineId)) EndLine(lineId, screen);
            return;  // no line begins, so nothing is "being painted" either
        }
    }
    m_PaintingRightNow = true;
    if (RandomColorPencil && RandomColor) RandomColor();
    // Storing a new context over the old one would destroy it without its last point and final
    // filters, so the open line is ended properly first.
    if (m_ContextByLineId.count(lineId)) EndLine(lineId, screen);
    // EndLine may just have cleared the flag, as the new line is not in the map yet.
    m_PaintingRightNow = true;
    AnalyticsWrapper::CustomEvent("TouchBegan", {{"HandlerName", gameObject()->name()},
                                                 {"ToolName", lineConfig->Brush ? lineConfig->Brush->name : std::string()},
                                                 {"TouchId", lineId}});
    auto context = std::make_unique<Tools::BrushContext>(Canvas.Get(), lineConfig, this);
    context->LineId = lineId;
    // Only the first of several lines open together stores the state, so a gesture with many
    // fingers shares one undo command. It has to happen before the first point reaches the brush.
    if (m_ContextByLineId.empty()) StoreStateBeforeSnapshot();
    // The reference stays valid after the move, because the map takes over the pointer and the
    // context itself stays where it is.
    auto& ctx = *context;
    m_ContextByLineId[lineId] = std::move(context);
    ctx.ResetBrushContext();
    AddNewPointToBrushContext(ctx, screen);
    ctx.ApplyFilters(false);
}

void ScreenCameraController::ContinueLine(int lineId, Engine::Vector2 screen) {
    auto it = m_ContextByLineId.find(lineId);
    // A press refused by BeginLine, such as one on the interface, leaves no entry, so its moves
    // are ignored here.
    if (it == m_ContextByLineId.end()) return;
    // Armed only when idle: further moves, from whichever finger, do not push the colour change
    // back.
    if (RainbowPencil && m_RainbowIn < 0) m_RainbowIn = 0.05f;
    AddNewPointToBrushContext(*it->second, screen);
    it->second->ApplyFilters(false);
}

void ScreenCameraController::EndLine(int lineId, Engine::Vector2 screen) {
    m_PaintingRightNow = false;
    auto it = m_ContextByLineId.find(lineId);
    if (it == m_ContextByLineId.end()) return;
    // Ownership moves to this function, so the context lives through its last point and final
    // filters even though its map entry goes.
    auto context = std::move(it->second);
    AddNewPointToBrushContext(*context, screen);
    context->ApplyFilters(true);
    m_ContextByLineId.erase(lineId);
    m_PaintingRightNow = !m_ContextByLineId.empty();
    // The first lifted finger sets the delay and the next ones do not extend it. If a line is
    // still open when it runs out, the check does nothing, and that line's end arms it again.
    if (PermitToCongratz && m_EndLineCheckIn < 0) m_EndLineCheckIn = _checkDelay;
    SaveSnapshotTexture();
}

void ScreenCameraController::AddNewPointToBrushContext(Tools::BrushContext& ctx, Engine::Vector2 screen) {
    const auto w3 = camera.ScreenToWorldPoint({screen.x, screen.y, transform()->position().z});
    const Engine::Vector2 world{w3.x, w3.y};
    if (ctx.firstPointSetup)
        if (auto* c = Canvas.Get()) {
            const Engine::Vector2 cp = c->Position();
            ctx.FirstPointPixelPosition = world - cp;
            // Measured from the page's centre, so 0.5 is the middle: on a page 1024 wide, a point
            // 256 to the right gives 0.75. A page without size gives the middle instead of a
            // division by zero.
            ctx.FirstPointUVPosition = {c->Width > 0 ? (world.x - cp.x) / c->Width + 0.5f : 0.5f,
                                        c->Height > 0 ? (world.y - cp.y) / c->Height + 0.5f : 0.5f};
        }
    ctx.AddPoint(world, screen);
}

void ScreenCameraController::DelayedCheckOnEndLine() {
    // A line drawn again by now continues the gesture; its own end takes the snapshot. Asking the
    // open lines (not a flag set by every press) means a press on the interface cannot skip it.
    if (!m_ContextByLineId.empty()) return;
    if (EnableHomeButtonPulsationIfNeeded) EnableHomeButtonPulsationIfNeeded();
    MakeSnapshot();
}

void ScreenCameraController::StoreStateBeforeSnapshot() {
    auto* c = Canvas.Get();
    // Without an undo manager or a snapshot pool no command is made, and MakeSnapshot still saves
    // the picture.
    if (!c || !c->UndoManager || !c->UndoManager->SnapshotPool) return;
    snapCommand = std::make_shared<Canvas::SnapshotCommand>(c->UndoManager.get());
    snapCommand->BeforeCommand();
}

void ScreenCameraController::MakeSnapshot() {
    auto* c = Canvas.Get();
    if (!c) return;
    // A command begun on another undo manager must not enter this one's history; it is dropped by
    // the reset below, and the picture is saved either way.
    if (snapCommand && c->UndoManager && snapCommand->undoManager == c->UndoManager.get()) {
        snapCommand->AfterCommand();
        c->UndoManager->AddNewCommandToHistory(std::move(snapCommand));
    }
    snapCommand.reset();
    c->DoSaveChangesToDisk();
}

void ScreenCameraController::SavePictureState() {
    // The two delays leave a gap, so a change made to the paint between them lands in one undo
    // step. Calling again before they run out restarts both.
    m_StoreStateIn = 0.1f;
    m_MakeSnapshotIn = 0.2f;
}

void ScreenCameraController::SaveSnapshotTexture() {
    if (auto* c = Canvas.Get())
        if (auto* paint = c->PaintTexture()) Engine::Raster::Blit(*paint, SnapShotTex1);
}

void ScreenCameraController::FixCameraPosition() {
    // The depth is put back to -100 on each call, whatever moved the camera.
    camera.position = {Engine::Mathf::Clamp(camera.position.x, -512.0f, 512.0f),
                       Engine::Mathf::Clamp(camera.position.y, -512.0f, 512.0f), -100};
}
// Drops the pan altogether but leaves the zoom as it is.
void ScreenCameraController::ForceFixCameraPosition() { camera.position = {0, 0, -100}; }

// --- the screen pass ------------------------------------------------------------------------------
ViewPlacement ScreenCameraController::PlacementNow(const CanvasController& c, const Engine::Raster::Texture& paint) const {
    ViewPlacement place;
    // The default placement has width 0, which Render takes as nothing in view. The checks also
    // keep zero out of the divisions below.
    if (c.Width <= 0 || c.Height <= 0 || camera.orthographicSize <= 0) return place;
    // The world rectangle in view (the bounds of the turned view), in paint pixels.
    const Engine::Rect p = camera.pixelRect();
    const Engine::Vector2 centre = c.Position();
    // Paint pixels per world unit, taken from the width and used for both axes, so the paint must
    // have the page's proportions.
    const float ppu = static_cast<float>(paint.width()) / c.Width;
    const float left = centre.x - c.Width / 2, bottom = centre.y - c.Height / 2;
    // The bounds start inside out, so the first corner sets them all. All four corners are needed,
    // since a turned camera changes which of them is lowest or leftmost.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Engine::Vector2 corner : {Engine::Vector2{p.xMin(), p.yMin()}, Engine::Vector2{p.xMin(), p.yMax()},
                                         Engine::Vector2{p.xMax(), p.yMin()}, Engine::Vector2{p.xMax(), p.yMax()}}) {
        const Engine::Vector3 w = camera.ScreenToWorldPoint({corner.x, corner.y, 0});
        const float tx = (w.x - left) * ppu, ty = (w.y - bottom) * ppu;
        x0 = std::min(x0, tx), x1 = std::max(x1, tx), y0 = std::min(y0, ty), y1 = std::max(y1, ty);
    }
    // One paint pixel is added on each side before the cut to the paint: 100.4 to 300.2 becomes 99
    // to 302, a width of 203.
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1), iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(paint.width(), static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(paint.height(), static_cast<int>(std::ceil(y1)) + 1);
    if (ix1 <= ix0 || iy1 <= iy0) return place;  // the page is out of view
    place.shown = {ix0, iy0, ix1 - ix0, iy1 - iy0};
    // Screen pixels per paint pixel; the view is never finer than the paint.
    const float screenPerWorld = p.height / (2.0f * camera.orthographicSize);
    // A viewport 1000 pixels high at size 500 has 1 screen pixel per unit; with 2 paint pixels per
    // unit the scale is 0.5. At size 100 it would be 2.5 and is held at 1.
    place.scale = std::min(1.0f, screenPerWorld / ppu);
    // Whole view pixels inside the shown part, so every one of them shows the page.
    place.width = std::max(1, static_cast<int>(std::floor(static_cast<float>(place.shown.width) * place.scale)));
    place.height = std::max(1, static_cast<int>(std::floor(static_cast<float>(place.shown.height) * place.scale)));
    return place;
}

void ScreenCameraController::Render() {
    auto* c = Canvas.Get();
    Engine::Raster::Texture* paint = c ? c->PaintTexture() : nullptr;
    if (!paint) return;
    const ViewPlacement place = PlacementNow(*c, *paint);
    std::vector<Engine::RectInt> rects;
    // The texture's own size is compared too, so a view that does not match its placement is
    // composed afresh.
    if (!(place == m_Placement) || m_View->width() != place.width || m_View->height() != place.height) {
        // Moved, zoomed or a new page: the whole view is composed again.
        m_Placement = place;
        // Pending paint changes can be dropped here, because coming back into view changes the
        // placement and composes everything.
        if (place.width == 0) {
            m_View->Resize(0, 0);
            (void)paint->TakeChanged();
            m_LastPreviewRects.clear();
            return;
        }
        // The full rectangle pushed below covers the old changes and preview places, so both lists
        // are emptied.
        m_View->Resize(place.width, place.height);
        (void)paint->TakeChanged();
        m_LastPreviewRects.clear();
        rects.push_back({0, 0, place.width, place.height});
    }
    // Still out of view with nothing moved: the paint keeps its changes until the placement
    // differs.
    if (place.width == 0) return;
    const float k = place.scale;
    const Engine::Vector2 origin{static_cast<float>(place.shown.x), static_cast<float>(place.shown.y)};
    const auto paintToView = [&](Engine::Vector2 q) { return (q - origin) * k; };
    // Rounds outwards with at least a pixel to spare on each side: 10.5 to 20.2 starts at 9 with
    // width 13, so it ends at 22.
    const auto viewRect = [&](float x0, float y0, float x1, float y1) {
        return Engine::RectInt{static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                               static_cast<int>(std::ceil(x1 - x0)) + 3, static_cast<int>(std::ceil(y1 - y0)) + 3};
    };
    for (const Engine::RectInt& r : paint->TakeChanged()) {
        const Engine::Vector2 a = paintToView({static_cast<float>(r.x), static_cast<float>(r.y)});
        const Engine::Vector2 b = paintToView({static_cast<float>(r.x + r.width), static_cast<float>(r.y + r.height)});
        rects.push_back(viewRect(a.x, a.y, b.x, b.y));
    }
    // Where previews stood in the last pass the page is drawn again, or a moved preview would
    // leave its old image behind.
    rects.insert(rects.end(), m_LastPreviewRects.begin(), m_LastPreviewRects.end());
    m_LastPreviewRects.clear();
    auto* canvasCam = c->CanvasCameraController.Get();
    std::vector<Engine::Raster::QuadDraw> previews;
    auto gather = [&](const std::vector<SwatchDraw>& draws) {
        for (const auto& d : draws) {
            if (!d.material) continue;
            Engine::Raster::Quad q = Utils::MeshUtil::ToWorldQuad(d.mesh, d.position, d.rotation);
            // Without a canvas camera the corners are taken as paint pixels already.
            for (auto& p : q.position) p = paintToView(canvasCam ? canvasCam->WorldToTarget(p) : p);
            float x0 = q.position[0].x, x1 = x0, y0 = q.position[0].y, y1 = y0;
            for (const auto& p : q.position)
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            const Engine::RectInt r = viewRect(x0, y0, x1, y1);
            // Remembered for the next pass, which has to clean this place.
            m_LastPreviewRects.push_back(r);
            rects.push_back(r);
            previews.push_back({q, d.material, std::nullopt});
        }
    };
    gather(m_Previews);
    gather(m_CommandBuffer);
    Engine::Raster::DirtyRects merged;
    // The spare pixels can reach past the edge, so each rectangle is cut to the view first.
    for (const auto& r : rects) merged.Add(Engine::Raster::ClipRect(r, m_View->width(), m_View->height()));
    // The whole page, in view pixels: the paint and the outline are sampled through it.
    Engine::Raster::Quad page;
    // The quad spans the full page even when only a part is shown, so its corners may lie outside
    // the view: with 99 paint pixels cut off at scale 0.5, the left edge is at -49.5.
    const Engine::Vector2 p0 = paintToView({0, 0});
    const Engine::Vector2 p1 = paintToView({static_cast<float>(paint->width()), static_cast<float>(paint->height())});
    page.position[0] = {p0.x, p0.y}, page.position[1] = {p0.x, p1.y}, page.position[2] = {p1.x, p1.y},
    page.position[3] = {p1.x, p0.y};
    std::vector<Engine::Raster::QuadDraw> draws;
    const Engine::Raster::Material* outline = c->OutlineLayerController ? c->OutlineMaterial.get() : nullptr;
    // Within each rectangle the order is paint, previews, outline, so strokes never cover the
    // outline. The previews were gathered without a rectangle and get the current one here.
    for (const auto& r : merged.Rects()) {
        draws.push_back({page, c->BackLayerMaterial.get(), r});
        for (const auto& d : previews) draws.push_back({d.quad, d.material, r});
        draws.push_back({page, outline, r});
    }
    Engine::Raster::DrawQuads(*m_View, draws);
}

// The last preview rectangles are kept on purpose: the next Render needs them to clear the old
// previews.
void ScreenCameraController::EndOfFrame() {
    m_CommandBuffer.clear();
    m_Previews.clear();
}

}  // namespace Chromix::Controllers
