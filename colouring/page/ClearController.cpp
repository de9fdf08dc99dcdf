/*
 * Drives the page's cover sprite and decides at start-up between hiding the canvas and offering a
 * fresh start. Start looks up the page's preference key: without one it stores the key and shows
 * the cover briefly, with one it schedules the offer. Clear and StartAgain share the same cover
 * and the single m_Fade handle, so a new fade replaces the one in progress. Delayed work holds a
 * Ref to the component and looks it up again when it runs.
 */
#include "colouring/page/ClearController.h"

#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/canvas/CanvasCameraController.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/page/CampaignController.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/page/PlayModeController.h"
#include "engine/core/GameObject.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "shell/delayedcalls/CustomInvoke.h"

std::string ClearController::PageKey() { return GameStateHolder::CurrentAlbum() + "_" + GameStateHolder::CurrentPicture(); }

// The alpha is set before the size checks, so the cover still fades when no canvas or sprite is
// ready. The scale is canvas size over sprite size: a canvas 1024 wide with a sprite 256 wide
// gives 4.
void ClearController::SetCoverAlpha(float a) {
    auto* cover = Cleaner.Get();
    if (!cover) return;
    cover->color.a = a;
    // The cover takes the size of the page on the canvas now (another page may have come).
    auto* canvas = Canvas.Get();
    if (!canvas || !cover->sprite() || canvas->Width <= 0 || canvas->Height <= 0) return;
    const Engine::Vector2 s = cover->sprite()->size();
    if (s.x > 0 && s.y > 0) cover->transform()->SetLocalScale({canvas->Width / s.x, canvas->Height / s.y, 1});
}
float ClearController::CoverAlpha() const {
    auto* cover = Cleaner.Get();
    return cover ? cover->color.a : 0.0f;
}

void ClearController::Start() {
    if (m_Checked) return;
    m_Checked = true;
    const std::string key = PageKey();
    if (Engine::PlayerPrefs::HasKey(key)) {
        Engine::Ref<ClearController> self = this;
        CustomInvoke::Invoke(
            [self, key] {
                // The state is tested again after the delay, because the component, the key, the
                // blocker or the play mode may have changed since Start.
                auto* me = self.Get();
                if (!me || !Engine::PlayerPrefs::HasKey(key)) return;
                auto* catcher = EventsCatcher::Instance();
                if (catcher && catcher->CleanOnStartBlocker) return;
                auto* mode = PlayModeController::Instance();
                if (mode && mode->GetCurrentPlayMode() == CampaignController::PlayMode::FreeColoring) return;
                if (auto* panel = me->StartClearPicPanel.Get()) panel->SetActive(true);
            },
            _openClearPanaelDelay);
        return;
    }
    Engine::PlayerPrefs::SetInt(key, 1);
    // Hidden while the canvas clears: two frames, in scaled time.
    SetCoverAlpha(1);
    Engine::Ref<ClearController> self = this;
    // Two frames at 60 frames a second come to about 0.033 s. The handle goes into m_Fade so that
    // Clear or OnDestroy can stop this call; otherwise it could uncover the canvas in the middle
    // of a later fade.
    m_Fade = Engine::Tween::DelayedCall(2 * Engine::Time::deltaTime(), [self] {
        if (auto* me = self.Get()) me->SetCoverAlpha(0);
    });
}

void ClearController::OnDestroy() { m_Fade.Kill(); }

void ClearController::Clear(std::function<void()> whileCovered) {
    m_Fade.Kill();
    Engine::Ref<ClearController> self = this;
    auto set = [self](float a) {
        if (auto* me = self.Get()) me->SetCoverAlpha(a);
    };
    auto get = [self] {
        auto* me = self.Get();
        return me ? me->CoverAlpha() : 0.0f;
    };
    // The second fade starts only when the first completes, so the whole cycle takes about 0.5 s.
    // The component is looked up again after whileCovered, since that work may have destroyed it.
    m_Fade = Engine::Tween::To<float>(get, set, 1.0f, FADE_SECONDS, this).OnComplete([self, set, get, whileCovered] {
        if (whileCovered) whileCovered();
        if (auto* me = self.Get()) me->m_Fade = Engine::Tween::To<float>(get, set, 0.0f, FADE_SECONDS, me);
    });
}

void ClearController::StartAgain() {
    Engine::Ref<ClearController> self = this;
    Clear([self] {
        auto* me = self.Get();
        auto* canvas = me ? me->Canvas.Get() : nullptr;
        auto* camera = canvas ? canvas->CanvasCameraController.Get() : nullptr;
        if (!camera) return;
        auto* screen = me->ScreenCamera.Get();
        // The state has to be stored before the clear, and MakeSnapshot waits for the clear's
        // callback, so that the two enclose the change. Without a screen camera the callback asks
        // the canvas to save instead.
        if (screen) screen->StoreStateBeforeSnapshot();
        Engine::Ref<Chromix::Controllers::ScreenCameraController> screenRef = screen;
        Engine::Ref<Chromix::Controllers::CanvasController> canvasRef = canvas;
        camera->ClearRenderTexture([screenRef, canvasRef] {
            if (auto* s = screenRef.Get()) s->MakeSnapshot();  // the clear is one step back to undo; it saves
            else if (auto* c = canvasRef.Get()) c->DoSaveChangesToDisk();
        });
    });
}
