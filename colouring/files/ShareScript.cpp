/*
 * Chooses the picture to share, captures the screen when needed and passes the file to
 * ScreenshotMakerScript. DoShare may lay the picture out whole and capture it, then starts
 * DelayedShare, which waits for the file and either restores the gallery view or switches to the
 * main menu scene. Share is a separate step that sends whatever m_LastPicSavedPath names. That
 * path is set from outside through SetLastSavedPicPath or by MakeScreenshot, and the latest one
 * counts.
 */
#include "colouring/engine/objects/InstanceSlot.h"
#include "colouring/files/ShareScript.h"

#include <system_error>

#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/files/PathNavigation.h"
#include "colouring/files/ScreenshotMakerScript.h"
#include "colouring/page/GameStateHolder.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Reset.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Mask.h"
#include "engine/ui/layout/AspectRatioFitter.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneLoader.h"
#include "shell/delayedcalls/CustomInvoke.h"

ShareScript* ShareScript::Instance() { return Chromix::Utils::InstanceSlot<ShareScript>().Get(); }

// Without a current instance the path is dropped; it is not kept for a script that wakes later.
void ShareScript::SetLastSavedPicPath(const std::string& path) {
    if (auto* share = Instance()) share->m_LastPicSavedPath = path;
}

std::function<bool()>& ShareScript::PageTakesCapture() {
    static Engine::ClassWide<std::function<bool()>> query;
    return *query;
}

void ShareScript::Awake() { Chromix::Utils::ClaimInstance(this); }
void ShareScript::OnDestroy() { Chromix::Utils::ReleaseInstance(this); }

void ShareScript::DoShare() {
    // The first PageTakesCapture() tests that a function has been set and the second calls it,
    // because calling an empty std::function throws.
    const bool capture = Engine::SceneManager::GetActiveScene().name() == "main" || (PageTakesCapture() && PageTakesCapture()());
    if (capture) {
        PrepareForScreenshot();
        MakeScreenshot();
    }
    (void)Zelq::LocalizationManager::GetString(ShareMassageLocalizeKey);
    // Started after MakeScreenshot, which may have replaced the path. The routine takes its own
    // copy, so later changes to the member do not affect the wait.
    Engine::StartRoutine(this, DelayedShare(m_LastPicSavedPath));
}

Engine::Routine ShareScript::DelayedShare(std::string path) {
    co_await Engine::EndOfFrame();
    float waited = 0;
    std::error_code ec;
    // Looks for the file every 0.05 s, so about 40 times before the 2 s limit. Running out of time
    // is not treated as an error: the steps below follow either way.
    while (!std::filesystem::exists(path, ec) && waited < 2.0f) {
        Engine::Log::Message("Waiting for screenshot");
        co_await Engine::WaitRealtime(0.05f);
        waited += 0.05f;
    }
    Engine::Log::Message("Screenshot for share maked!");
    if (IfInGallery) {
        // The delayed call may run after this component is gone, so it goes through a Ref and
        // checks it.
        Engine::Ref<ShareScript> self = this;
        CustomInvoke::Invoke(
            [self] {
                if (auto* s = self.Get()) s->ReversePicture();
            },
            ReversePicDelay);
        if (auto* catcher = EventsCatcher::Instance())
            catcher->GalleryShare(GameStateHolder::GalleryAlbumIndex(), GameStateHolder::GalleryPictureName());
    } else {
        Zelq::SceneLoader::SwitchToScene(Zelq::Scenes::MainMenu);
    }
}

void ShareScript::Share() {
    std::error_code ec;
    if (m_LastPicSavedPath.empty() || !std::filesystem::exists(m_LastPicSavedPath, ec)) {
        Engine::Log::Error("Could't find screenshot file to share! (" + gameObject()->name() + ")");
        return;
    }
    ScreenshotMakerScript::OpenShareIntent("content://" + m_LastPicSavedPath,
                                           Zelq::LocalizationManager::GetString(ShareMassageLocalizeKey), "image/png");
}

void ShareScript::PrepareForScreenshot() {
    if (auto* picture = Picture.Get()) {
        // The layout is stored before anything is changed, for ReversePicture to put back. A
        // second call without a ReversePicture between them would store the capture layout
        // instead.
        _ancorMinSaver = picture->anchorMin();
        _ancorMaxSaver = picture->anchorMax();
        _pictureSizeSaver = picture->sizeDelta();
        m_AncorPosXsaver = picture->anchoredPosition().x;
        if (auto* mask = MaskComponent.Get()) mask->SetEnabled(false);
        if (auto* fitter = ARFilter.Get()) fitter->aspectMode = Engine::UI::AspectRatioFitter::AspectMode::HeightControlsWidth;
        // Anchors at x 0.5 and y from 0 to 1 centre the picture and stretch it over its parent's
        // full height; the fitter then derives the width from that height.
        picture->SetAnchorMin({0.5f, 0});
        picture->SetAnchorMax({0.5f, 1});
        picture->SetOffsetMin({0, 0});
        picture->SetOffsetMax({0, 0});
        picture->SetAnchoredPosition({0, picture->anchoredPosition().y});
        // Fitted at once, so that the new width does not have to wait for a later layout pass
        // before the capture.
        if (auto* fitter = ARFilter.Get()) fitter->Fit();
    }
    for (auto& object : ObjectsToDisable)
        if (auto* go = object.Get()) go->SetActive(false);
}

void ShareScript::MakeScreenshot() {
    // DelayedShare polls this full path, so it has to name the place where CaptureScreenshot puts
    // the file.
    m_LastPicSavedPath = (Engine::Application::persistentDataPath() / m_ScreenshotName).string();
    Engine::ScreenCapture::CaptureScreenshot(m_ScreenshotName);
}

void ShareScript::ReversePicture() {
    if (auto* mask = MaskComponent.Get()) mask->SetEnabled(true);
    if (auto* picture = Picture.Get()) {
        picture->SetAnchorMin(_ancorMinSaver);
        picture->SetAnchorMax(_ancorMaxSaver);
        picture->SetOffsetMin({0, 0});
        picture->SetOffsetMax({0, 0});
        if (auto* fitter = ARFilter.Get()) fitter->aspectMode = Engine::UI::AspectRatioFitter::AspectMode::WidthControlsHeight;
        // The saved x and size are written after the offsets are zeroed, so that they have the
        // last word. The vertical position is set to 0, not to a stored value.
        picture->SetAnchoredPosition({m_AncorPosXsaver, 0});
        picture->SetSizeDelta(_pictureSizeSaver);
    }
    // Each listed object that still exists is switched on, whatever its state was before the
    // capture.
    for (auto& object : ObjectsToDisable)
        if (auto* go = object.Get()) go->SetActive(true);
}
