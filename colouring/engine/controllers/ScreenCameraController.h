#pragma once
// The screen camera: shows the canvas and the live stroke previews, fits itself to the page, and
// turns touches and mouse buttons into lines (one per finger), each with its own brush context.
// Two fingers switch the tool to the magnifier brush, which pans and zooms.
//
// Index: CameraOrientation, CameraSizeHandler | ScreenCameraController (input, lines, gesture end,
// screen pass)
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "colouring/engine/canvas/CameraView.h"
#include "colouring/engine/canvas/SwatchDraw.h"
#include "colouring/engine/tools/BrushContext.h"
#include "colouring/engine/undo/UndoManager.h"
#include "colouring/engine/controllers/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/raster/Texture.h"

namespace Chromix::Controllers {

class CanvasController;

enum class CameraOrientation : int { Horizontal = 0, Horizontal180 = 1, Vertical90 = 2, VerticalMinus90 = 3 };
[[nodiscard]] float RotationByOrientation(CameraOrientation o);  // 0, 180, 90, -90 degrees

struct CameraSizeHandler {
    float Size = 512;
    CameraOrientation Orientation = CameraOrientation::Horizontal;
    Engine::Rect ViewPortRect{0, 0, 1, 1};
    Engine::Vector2 CanvasMargin{22, 22};
    float Elasticity = 0.4f, MaxSpeed = 1000;
    Engine::Ref<CanvasController> canvas;
    CameraView* camera = nullptr;
    float MovementTime = 0.3f;
    Utils::TweenType MovementType = Utils::TweenType::EaseInQuad;

    void Init(CameraView* camera, CanvasController* canvas);
    // Fits the camera to the page: undoes zoom and pan.
    void SetupCameraParameters();
    void SetupCameraViewPort();
    // Between the deepest zoom and the fitted size.
    void SetCameraNewOrthoSize(float size);
    // Keeps x and y within [-512, 512].
    void CheckBounds();
};

// Where the composed view sits on the page: the part of the page in view (paint pixels) and the
// view's pixels per paint pixel, which is the screen's when the page is shown smaller than its
// paint and 1 otherwise, so the view never holds more pixels than the window shows or the paint has.
struct ViewPlacement {
    Engine::RectInt shown{};    // paint pixels; empty when the page is out of view
    float scale = 1;            // view pixels per paint pixel, at most 1
    int width = 0, height = 0;  // the view's size: whole view pixels inside `shown`
    bool operator==(const ViewPlacement&) const = default;
};

// What the interface tells the canvas input; stands in for the interface event system until it
// is wired: is there an event system, and is the pointer over an interface element.
struct InterfaceProbe {
    std::function<bool()> hasEventSystem = [] { return true; };
    std::function<bool(Engine::Vector2 screen)> isPointerOverUI = [](Engine::Vector2) { return false; };
};

class ScreenCameraController : public Engine::Component {
public:
    // --- scene data --------------------------------------------------------------------------
    Engine::Ref<Tools::LineConfig> LineConfig;
    Engine::Ref<CanvasController> Canvas;
    bool ZoomOnMouseScroll = false;     // the wheel zooms and the middle button pans (desktops)
    Tools::Brush* Magnifier = nullptr;  // the brush used while two fingers touch
    CameraSizeHandler CameraSize;
    bool PermitToCongratz = true;
    bool RainbowPencil = false, RandomColorPencil = false;    // the palette's two pencil switches
    std::function<void()> RandomColor, RainbowColor;          // the colour belt's calls
    std::function<void()> EnableHomeButtonPulsationIfNeeded;  // the page hub, outside free colouring
    static InterfaceProbe& Interface();

    // --- state -------------------------------------------------------------------------------
    CameraView camera;
    Engine::Vector2 startSwipePosition{};
    std::shared_ptr<Canvas::SnapshotCommand> snapCommand;
    Engine::Raster::Texture SnapShotTex1{128, 128};
    float _checkDelay = 0.1f;  // seconds from a line's end to the end-of-line check

    [[nodiscard]] CameraView& Camera() { return camera; }
    [[nodiscard]] std::map<int, std::unique_ptr<Tools::BrushContext>>& ContextByLineId() { return m_ContextByLineId; }
    [[nodiscard]] std::vector<SwatchDraw>& CommandBuffer() { return m_CommandBuffer; }
    [[nodiscard]] bool IsPaintingRightNow() const { return m_PaintingRightNow; }
    [[nodiscard]] bool IsEndLineCheckPending() const { return m_EndLineCheckIn >= 0; }

    void BeginLine(Tools::LineConfig* lineConfig, int lineId, Engine::Vector2 screenPosition, bool checkUI = false);
    void ContinueLine(int lineId, Engine::Vector2 screenPosition);
    void EndLine(int lineId, Engine::Vector2 screenPosition);
    void PrepareForScreenshot() { CameraSize.SetupCameraParameters(); }
    void FixCameraPosition();
    void ForceFixCameraPosition();
    void SetLineBlocker(bool blocked) { m_StartLineBlocker = blocked; }
    void UnPermitToCongratz() { PermitToCongratz = false; }
    void SavePictureState();
    void StoreStateBeforeSnapshot();
    void MakeSnapshot();
    void DelayedCheckOnEndLine();
    void SaveSnapshotTexture();
    [[nodiscard]] const Engine::Raster::Texture& GetSnapshotTexture() const { return SnapShotTex1; }
    [[nodiscard]] bool IsPointerOverUIObject(Engine::Vector2 screen) const;

    // Queues a preview swatch for this frame's screen pass only.
    void DrawPreview(SwatchDraw draw) { m_Previews.push_back(std::move(draw)); }
    // The page as the child sees it: paint, previews and outline, for the part in view, at the
    // resolution of Placement(). Only changed rectangles are composed; TakeChanged on it gives what
    // to upload.
    [[nodiscard]] Engine::Raster::Texture& View() { return *m_View; }
    [[nodiscard]] const ViewPlacement& Placement() const { return m_Placement; }
    // The same, to share: the window shows these pixels without a copy of its own.
    [[nodiscard]] const std::shared_ptr<Engine::Raster::Texture>& SharedView() const { return m_View; }
    void Render();      // the screen pass
    void EndOfFrame();  // command list and previews emptied

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleWheelAndMiddleButton();
    bool HandleTouches();
    void HandleMouse();
    void AddNewPointToBrushContext(Tools::BrushContext& context, Engine::Vector2 screen);
    void StepTimers(float dt);
    [[nodiscard]] ViewPlacement PlacementNow(const CanvasController& canvas, const Engine::Raster::Texture& paint) const;
    void ResetIdle();                // the idle tracker's reset of the colouring screen
    void ZoomUsed();                 // the analytics hook of a finished pinch or wheel zoom
    Engine::Subscription m_IdleFit;  // an idle child sees the whole page again
    std::map<int, std::unique_ptr<Tools::BrushContext>> m_ContextByLineId;
    std::vector<SwatchDraw> m_CommandBuffer;
    std::vector<SwatchDraw> m_Previews;
    std::vector<Engine::RectInt> m_LastPreviewRects;
    std::shared_ptr<Engine::Raster::Texture> m_View = std::make_shared<Engine::Raster::Texture>();
    ViewPlacement m_Placement;
    Tools::Brush* m_BrushSaver = nullptr;
    bool m_PaintingRightNow = false;
    bool m_StartLineBlocker = false;
    float m_EndLineCheckIn = -1;  // seconds left; -1 when none pending
    float m_RainbowIn = -1;
    float m_StoreStateIn = -1, m_MakeSnapshotIn = -1;
};

}  // namespace Chromix::Controllers
