/*
 * Saves the current paint as a JPEG and then blinks the interface. SavePic prepares the camera and
 * asks the canvas to save its changes before it starts SaveRoutine, which waits for the end of the
 * frame, writes the file and tells ShareScript its path. The outline is not part of the file; it
 * only travels with the paint to the Finish callback. m_Saving is true from the start of the
 * routine until it ends or fails.
 */
#include "colouring/files/ScreenshotMakerScript.h"

#include <fmt/format.h>

#include "colouring/engine/canvas/CanvasController.h"
#include "colouring/engine/controllers/ScreenCameraController.h"
#include "colouring/files/PathNavigation.h"
#include "colouring/files/ShareScript.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/voices/StudioVoices.h"
#include "engine/core/Log.h"
#include "engine/image/Jpeg.h"
#include "engine/system/DurableFile.h"
#include "engine/system/Share.h"
#include "framework/localization/LocalizationManager.h"

std::string WriteDrawing(const std::filesystem::path& path, const Engine::Image& paint) {
    const auto jpeg = Engine::EncodeJpeg(paint, 100);
    // Stops here so that an empty file is not written to the path; otherwise the text from
    // WriteFileDurably is passed on, empty for success.
    if (jpeg.empty()) return "the picture could not be encoded";
    return Engine::System::WriteFileDurably(path, jpeg);
}

void ScreenshotMakerScript::SavePic(bool quit) {
    if (quit) StudioVoices::PlayRandom({"1235", "1237", "1331"});
    if (auto* cam = ScreenCam.Get()) cam->PrepareForScreenshot();
    // The drawing is what the child sees: the paint as it is now, after any undo or a stroke whose
    // own save has not run yet, is copied at this frame's draw.
    if (auto* canvas = CanvasController.Get()) canvas->SaveChangesToDisk();
    Engine::StartRoutine(this, SaveRoutine(quit));
}

Engine::Routine ScreenshotMakerScript::SaveRoutine(bool quit) {
    m_Saving = true;
    // The path is fixed before the first wait, so a change of album or picture while the routine
    // is suspended cannot redirect this save.
    const std::filesystem::path path =
        PathNavigation::NextDrawingPath(GameStateHolder::CurrentAlbum(), GameStateHolder::CurrentPicture());
    m_LastScreenshotPath = path;
    if (auto* share = UIShare.Get()) share->SetActive(false);
    co_await Engine::EndOfFrame();

    Engine::Raster::TexturePtr paint, outline;
    if (auto* canvas = CanvasController.Get()) {
        // Fetched only after the end of the frame, when the canvas has had its draw.
        paint = canvas->GetBlackLayerTexture();
        outline = canvas->OutlineTexture;
    }
    if (paint && paint->height() > 0) {
        if (auto failure = WriteDrawing(path, paint->image()); !failure.empty()) {
            Engine::Log::Error(fmt::format("Saving the drawing {} failed: {}", path.string(), failure));
            m_Saving = false;
            // A failed write ends the routine here: the interface does not blink, ShareScript
            // keeps its earlier path and Finish is not called.
            co_return;
        }
        ShareScript::SetLastSavedPicPath(path.string());
    }
    if (auto* ui = UI.Get()) ui->SetActive(false);
    // The interface stays hidden through the end of this frame and one further second.
    co_await Engine::EndOfFrame();
    co_await Engine::Wait(1.0f);

    if (auto* ui = UI.Get()) ui->SetActive(true);
    Engine::Log::Message("Screenshot making ended");
    m_Saving = false;
    if (quit) {
        // The panel is made active before Finish hands it the paint and outline.
        if (auto* share = UIShare.Get()) share->SetActive(true);
        if (Finish) Finish(paint, outline);
    }
}

std::string ScreenshotMakerScript::GetLastScreenshotFullpath() const {
    if (m_LastScreenshotPath.empty()) {
        Engine::Log::Error("No screenshots has been made!");
        return {};
    }
    return m_LastScreenshotPath.string();
}

void ScreenshotMakerScript::Share() {
    OpenShareIntent("file://" + m_LastScreenshotPath.string(), Zelq::LocalizationManager::GetString("share_message"),
                    "image/jpeg");
}

void ScreenshotMakerScript::OpenShareIntent(std::string_view url, std::string_view caption, std::string_view mime) {
    (void)Engine::System::SharePicture(url, caption, mime);
}
