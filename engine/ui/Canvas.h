#pragma once
// A canvas is the root of an interface tree. Every canvas draws in screen space over the scene
// (camera and world modes are accepted and drawn as overlays). Its root RectTransform is sized
// from the screen divided by the scale factor and placed so that world space equals screen pixels
// (origin lower-left, y up); element corners are therefore screen positions.
//
// Draw and hit order: canvases sort by sorting order (a nested canvas sorts on its own only with
// overrideSorting; otherwise it is part of its parent canvas); inside one canvas, hierarchy order,
// so later siblings draw over earlier ones and are hit first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine::UI {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    [[nodiscard]] RenderMode renderMode() const { return m_RenderMode; }
    void SetRenderMode(RenderMode mode) { m_RenderMode = mode; }
    [[nodiscard]] int sortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = order; }
    // Only nested canvases use it: sort on their own instead of inside the parent canvas.
    [[nodiscard]] bool overrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool v) { m_OverrideSorting = v; }

    // Screen pixels per canvas unit; set by a CanvasScaler, else 1.
    [[nodiscard]] float scaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float s) { m_ScaleFactor = s > 0.0f ? s : 1.0f; }
    [[nodiscard]] float referencePixelsPerUnit() const { return 100.0f; }

    [[nodiscard]] bool isRootCanvas() const;
    [[nodiscard]] Canvas* rootCanvas() const;
    // The canvas whose sort group this one belongs to (itself when root or overriding).
    [[nodiscard]] Canvas* sortGroupCanvas() const;

    // Enabled canvases in enable order.
    [[nodiscard]] static std::vector<Canvas*> AllCanvases();
    // Brings every canvas up to date now: scalers, root sizes from the screen, then layout.
    static void ForceUpdateCanvases();

    void OnEnable() override;
    void OnDisable() override;

    // Sizes and places the root rect from the screen (root canvases only).
    void UpdateRoot();

private:
    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    int m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    float m_ScaleFactor = 1.0f;
};

// Marks a canvas as taking pointer hits. Canvases without one (on themselves or on a parent
// canvas) are drawn but not hit.
class GraphicRaycaster : public Component {
public:
    // Graphics that are turned away from the screen are still hit when false.
    bool ignoreReversedGraphics = true;
};

}  // namespace Engine::UI
