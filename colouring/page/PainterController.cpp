/*
 * Carries a page choice from the menu to the canvas in two steps. PicturesPanel hears the album
 * button, removes the menu and raises OnPictureSelect; PainterController hears that event and sets
 * up the canvas inside a simulated scene transition. Both listen only while enabled.
 */
#include "colouring/page/PainterController.h"

#include "colouring/albums/AlbumHolder.h"
#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/voices/StudioVoices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reset.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/scenes/SceneLoader.h"

Engine::Event<PicturesPanel::PagePtr>& PicturesPanel::OnPictureSelect() {
    static Engine::Event<PagePtr> event = [] {
        // The reset lambda calls OnPictureSelect itself, so it must not run until this static is
        // fully initialised.
        Engine::RegisterReset([] { OnPictureSelect().RemoveAllListeners(); });
        return Engine::Event<PagePtr>{};
    }();
    return event;
}

void PicturesPanel::OnEnable() {
    m_Clicks = AlbumHolder::OnClick().Subscribe([this](const PagePtr& page) { PictureChosen(page); });
}
// Replacing the subscription with an empty one drops the listener, whose lambda holds a raw this.
void PicturesPanel::OnDisable() { m_Clicks = {}; }

void PicturesPanel::PictureChosen(const PagePtr& page) {
    if (!page) return;
    m_SelectedPicture = page;
    // The menu goes, and its pictures with it: nothing opens it again.
    if (auto* menu = m_CanvasMenu.Get()) {
        menu->SetEnabled(false);
        Engine::Destroy(menu->gameObject());
    }
    OnPictureSelect().Invoke(page);
}

void PainterController::OnEnable() {
    m_Choice = PicturesPanel::OnPictureSelect().Subscribe([this](const PicturesPanel::PagePtr& page) { Open(page); });
}
void PainterController::OnDisable() { m_Choice = {}; }

void PainterController::Open(const PicturesPanel::PagePtr& page) {
    CurrentPicture = page;
    Engine::Ref<PainterController> self = this;
    Zelq::SceneLoader::SimulateTransition(
        [self] {
            auto* me = self.Get();
            if (!me) return;
            if (auto* system = me->m_PaintingSystem.Get()) system->SetActive(true);
            // The painting system is switched on before the canvas is set up. CurrentPicture is
            // read here and not captured, so a page chosen again before this runs is the one
            // opened.
            if (auto* canvas = me->CanvasController.Get()) canvas->ReinitPaintController(me->CurrentPicture);
            if (auto* camera = me->m_PaintingCamera.Get()) camera->SetEnabled(true);
            StudioVoices::Play(PAGE_VOICE);
        },
        false);
}
