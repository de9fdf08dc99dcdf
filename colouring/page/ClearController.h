#pragma once
// The clear cover of the page and the offer to start a page again. A page opened for the first time
// is hidden for a moment while the canvas clears; a page opened again (outside free colouring and a
// drawing continued from the gallery) offers, 0.1 s later, to start again. The per-page key
// (album + "_" + page) stays in the preference store, so the offer comes every later time too.
//
// A clear fades the cover in over 0.25 s and out again; the work asked for runs while the page is
// covered.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {
class SpriteRenderer;
}
namespace Chromix::Controllers {
class CanvasController;
class ScreenCameraController;
}  // namespace Chromix::Controllers

class ClearController : public Engine::Component {
public:
    static constexpr float _openClearPanaelDelay = 0.1f;  // seconds
    static constexpr float FADE_SECONDS = 0.25f;

    Engine::Ref<Engine::SpriteRenderer> Cleaner;         // covers the canvas
    Engine::Ref<Engine::GameObject> StartClearPicPanel;  // the start-again offer
    Engine::Ref<Chromix::Controllers::CanvasController> Canvas;
    Engine::Ref<Chromix::Controllers::ScreenCameraController> ScreenCamera;

    // The preference key of the current page: album + "_" + page.
    [[nodiscard]] static std::string PageKey();

    // The cover fades in and out; `whileCovered` runs once it is fully in.
    void Clear(std::function<void()> whileCovered = {});
    // Starts the page again: under the cover the canvas clears as one step the child can undo.
    void StartAgain();

    void Start() override;
    void OnDestroy() override;

private:
    void SetCoverAlpha(float a);
    [[nodiscard]] float CoverAlpha() const;
    Engine::Tween m_Fade;
    bool m_Checked = false;
};
