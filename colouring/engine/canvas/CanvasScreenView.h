#pragma once
// Shows the page in the window: the screen camera's composed view (paint, stroke previews, outline)
// as a sprite on a child of the canvas object, drawn by an engine camera that follows the screen
// camera's view, so a zoom or pan of the magnifier shows as it happens. The sprite's texture shows
// the composed view's own pixels (no copy); only the rectangles the view changed are uploaded, and
// the sprite is cut to the part of the page in view, so a zoomed page never sends the renderer
// geometry far outside the window. While enabled it also tells the stroke input where the
// interface is, so a press on a button begins no line; and a new window size fits the page to it
// again.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "colouring/engine/controllers/ScreenCameraController.h"

namespace Engine {
class Camera;
class SpriteRenderer;
class Texture2D;
}  // namespace Engine

namespace Chromix::Controllers {

class CanvasController;
class ScreenCameraController;

class CanvasScreenView : public Engine::Component {
public:
    // --- scene data --------------------------------------------------------------------------
    Engine::Ref<CanvasController> Canvas;
    Engine::Ref<ScreenCameraController> ScreenCamera;
    Engine::Ref<Engine::Camera> Camera;  // the engine camera that draws the page; it is moved and zoomed

    // What the window shows of the page (null until the first view is composed).
    [[nodiscard]] Engine::Texture2D* Texture() const { return m_Texture.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // After Update (input and filters): what the last draw phase composed is marked for upload.
    void LateUpdate() override;

private:
    void FollowView();
    void UploadChangedView();
    void CutToView();
    std::shared_ptr<Engine::Texture2D> m_Texture;
    Engine::Ref<Engine::SpriteRenderer> m_Renderer;  // on the child "PageView"
    ViewPlacement m_Shown{};                         // where the sprite was put
    int m_ScreenWidth = -1, m_ScreenHeight = -1;
};

}  // namespace Chromix::Controllers
