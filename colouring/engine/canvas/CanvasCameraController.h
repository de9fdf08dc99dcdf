#pragma once
// The off-screen camera that renders swatches into the paint texture. It never clears its target,
// so every swatch that reaches it stays. Each render runs, in order: the pre-render callbacks (the
// undo snapshot copy), the swatches queued for it this frame, its command list, and the post-render
// work (a pending clear). The command list is emptied at the end of every frame.
#include <functional>
#include <string>
#include <vector>

#include "colouring/engine/canvas/CameraView.h"
#include "colouring/engine/canvas/SwatchDraw.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/raster/Texture.h"

namespace Chromix::Controllers {

class CanvasController;

class CanvasCameraController : public Engine::Component {
public:
    CameraView Camera;
    Engine::Ref<CanvasController> canvasCtrl;  // the canvas owns this camera's set-up; set by Init
    std::vector<SwatchDraw> commandBuffer;     // "chromix canvas"
    std::string commandBufferName = "chromix canvas";
    bool clearCanvasBGTexture = false;
    std::function<void()> onClearDone;
    Engine::Raster::TexturePtr targetTexture;  // the back layer's render texture

    // (page height, page width), stored at set-up.
    static Engine::Vector2& cosz();

    void Init(CanvasController* canvas);
    // Marks a clear as pending for the next render; `onDone` runs once after it.
    void ClearRenderTexture(std::function<void()> onDone);
    [[nodiscard]] Engine::Vector2 GetCameraOtsz() const { return cosz(); }
    [[nodiscard]] std::vector<SwatchDraw>& CommandBuffer() { return commandBuffer; }

    // Queues a swatch for this camera's next render only.
    void DrawSwatch(SwatchDraw draw) { m_Queued.push_back(std::move(draw)); }
    [[nodiscard]] size_t QueuedCount() const { return m_Queued.size(); }

    using Callback = std::function<void()>;
    int AddPreRender(Callback callback);
    int AddPostRender(Callback callback);
    void RemoveCallback(int id);

    // One render of this camera (the frame's draw phase calls it).
    void Render();
    // World units to target pixels.
    [[nodiscard]] Engine::Vector2 WorldToTarget(Engine::Vector2 world) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPostRender();
    // A swatch's quad in target pixels.
    [[nodiscard]] Engine::Raster::QuadDraw ToTarget(const SwatchDraw& draw) const;
    std::vector<SwatchDraw> m_Queued;
    struct Entry {
        int id;
        bool pre;
        Callback fn;
    };
    std::vector<Entry> m_Callbacks;
    int m_NextId = 1;
};

}  // namespace Chromix::Controllers
