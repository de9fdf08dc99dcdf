#pragma once
// Saving a finished drawing: the page's paint (no outline) as a JPEG of quality 100 in its album's
// folder, under the page's name and its next save number (see PathNavigation). The page hides its
// interface for a moment, as a camera flash, and a save that finishes the page then fills the
// finish panel.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/raster/Texture.h"
#include "engine/routine/Routine.h"

namespace Chromix::Controllers {
class CanvasController;
class ScreenCameraController;
}  // namespace Chromix::Controllers

class ScreenshotMakerScript : public Engine::Component {
public:
    // --- scene data --------------------------------------------------------------------------
    Engine::Ref<Engine::GameObject> UI;       // the page's interface, hidden for about a second after a save
    Engine::Ref<Engine::GameObject> UIShare;  // the finish panel with its share button
    // The finish panel's picture setter (FinishDrawing::SetSprite): the paint and the outline.
    std::function<void(const Engine::Raster::TexturePtr& paint, const Engine::Raster::TexturePtr& outline)> Finish;
    Engine::Ref<Chromix::Controllers::ScreenCameraController> ScreenCam;
    Engine::Ref<Chromix::Controllers::CanvasController> CanvasController;

    // Saves the drawing of the current album and page. quit: the page is finished (a voice, then the
    // finish panel); otherwise the child goes on painting.
    void SavePic(bool quit);
    // The last drawing saved, or "" (and an error) before the first.
    [[nodiscard]] std::string GetLastScreenshotFullpath() const;
    // Shares the last drawing saved.
    void Share();
    // Hands a picture to other programs (the share sheet; on this desktop the pictures folder).
    static void OpenShareIntent(std::string_view url, std::string_view caption, std::string_view mime);

    [[nodiscard]] bool IsSaving() const { return m_Saving; }

private:
    Engine::Routine SaveRoutine(bool quit);
    std::filesystem::path m_LastScreenshotPath;
    bool m_Saving = false;
};

// Writes `paint` as a JPEG of quality 100 to `path`, completely or not at all. Empty text on
// success, else what failed.
std::string WriteDrawing(const std::filesystem::path& path, const Engine::Image& paint);
