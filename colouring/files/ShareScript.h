#pragma once
// Sharing from the gallery's picture view or from the page: either the last drawing saved, or a
// fresh capture of the screen with the picture laid out whole ("screenshot.png" in the data
// folder). The share itself goes to the platform's share sheet (ScreenshotMakerScript::OpenShareIntent).
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"

namespace Engine::UI {
class AspectRatioFitter;
class Mask;
}  // namespace Engine::UI

class ShareScript : public Engine::Component {
public:
    static constexpr float ReversePicDelay = 0.1f;  // seconds before the picture view is put back
    static constexpr const char* ShareMassageLocalizeKey = "share_message";

    // --- scene data --------------------------------------------------------------------------
    std::vector<Engine::Ref<Engine::GameObject>> ObjectsToDisable;  // hidden for a capture
    Engine::Ref<Engine::RectTransform> Picture;                     // the picture view
    Engine::Ref<Engine::UI::AspectRatioFitter> ARFilter;            // its aspect-ratio fitter
    Engine::Ref<Engine::UI::Mask> MaskComponent;                    // its mask
    bool IfInGallery = false;

    // The share script of the current scene, or null.
    [[nodiscard]] static ShareScript* Instance();
    // Makes `path` the picture to share in the current scene's share script.
    static void SetLastSavedPicPath(const std::string& path);
    // Whether a colouring page is open whose play mode shares a fresh capture (not free colouring).
    // The page answers; with no page it is false.
    static std::function<bool()>& PageTakesCapture();

    // Takes a fresh capture when the scene asks for one (else the last saved drawing stays), waits
    // for the file (up to 2 s), then puts the gallery view back or returns to the colouring home.
    void DoShare();
    // Shares the picture at the last saved path; an error when there is no such file.
    void Share();
    void PrepareForScreenshot();
    void MakeScreenshot();
    void ReversePicture();

    [[nodiscard]] const std::string& LastPicSavedPath() const { return m_LastPicSavedPath; }

    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine DelayedShare(std::string path);
    std::string m_ScreenshotName = "screenshot.png";
    std::string m_LastPicSavedPath;
    Engine::Vector2 _ancorMinSaver{}, _ancorMaxSaver{}, _pictureSizeSaver{};
    float m_AncorPosXsaver = 0;
};
