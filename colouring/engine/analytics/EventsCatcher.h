#pragma once
// The colouring studio's analytics hooks. In this program the hooks do nothing: they are where the
// studio's analytics events attach, and the callers already call them at the right moments. Beside
// them: the progress bucket, the event-name check, the page-side catcher of palette and pause
// events, two empty button handlers and the event names.
//
// Index: AnalyticsEvents | EventsCatcher (hooks, utilities) | DrawingEventsCatcher | HomePopUpEvents,
// SharingEvents
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "shell/boot/LaunchHooks.h"

struct AnalyticsEvents {
    static constexpr const char* PicturesTotalPrefKey = "PAINTED_PICTURES_TOTAL";
    static constexpr const char* AnalyticEventRootStep = "Game";
    static constexpr const char* RootSettings = "settings";
    static constexpr const char* RootGallery = "gallery";
    static constexpr const char* RootPlay = "play";
    static constexpr const char* RootVote = "vote";
    static constexpr const char* Opinion = "_opinion";
    static constexpr const char* GameStart = "game_start";
    static constexpr const char* Finished = "_finished";
    static constexpr const char* FinishedHome = "_finished_home";
    static constexpr const char* FinishedShare = "_finished_share";
    static constexpr const char* Vote = "vote";
    static constexpr const char* Start = "_start";
    static constexpr const char* Yes = "_yes";
    static constexpr const char* Canel = "_cancel";
    static constexpr const char* Home = "home";
    static constexpr const char* Choose = "_choose";
    static constexpr const char* Used = "_use";
    static constexpr const char* Open = "_open";
    static constexpr const char* Color = "_color";
    static constexpr const char* Mix = "_mix";
    static constexpr const char* Undo = "_undo";
    static constexpr const char* Redo = "_redo";
    static constexpr const char* GalleryOpen = "gallery_open";
    static constexpr const char* SettingsOpen = "settings_open";
    static constexpr const char* SettingsClose = "settings_close";
    static constexpr const char* FirstOpen = "first_open";
    static constexpr const char* SessionStart = "session_start";
    static constexpr const char* GameRollUp = "roll_up_game";
    static constexpr const char* SoundOn = "settings_sound_on";
    static constexpr const char* SoundOff = "settings_sound_off";
    static constexpr const char* MusicOn = "settings_music_on";
    static constexpr const char* MusicOff = "settings_music_off";
    static constexpr const char* LanguageChoose = "settings_choose_";
    static constexpr const char* GameClose = "close_game";
    static constexpr const char* FreePrefix = "Free_";
    static constexpr const char* Tap = "tap";
    static constexpr const char* TapToStart = "tap_to_start";
    static constexpr const char* Album = "Album";
    static constexpr const char* Close = "_close";
    static constexpr const char* CloseOrPaused = "_closeOrPaused";
    static constexpr const char* FreeDrawing = "Free_drawning";
    static constexpr const char* Gallery = "Gallery";
    static constexpr const char* Tool = "Tool";
    static constexpr const char* Tools = "Tools";
    static constexpr const char* Palette = "palette";
    static constexpr const char* Touch = "touch";
    static constexpr const char* Complited = "complited";
    static constexpr const char* Zoom = "zoom";
    static constexpr const char* Use = "use";
    static constexpr const char* Save = "save";
    static constexpr const char* Pin = "pin";
    static constexpr const char* On = "on";
    static constexpr const char* Off = "off";
    static constexpr const char* NotComplited = "not_complited";
    static constexpr int DefaultToolIndex = 0;
};

// Registers itself as the boot screen's launch hooks while it lives.
class EventsCatcher : public Engine::Component, public Shell::ILaunchHooks {
public:
    [[nodiscard]] static EventsCatcher* Instance();

    bool CleanOnStartBlocker = false;  // a drawing was opened in the gallery viewer
    bool _Logging = true;

    // What the utilities read from the page side: whether the picture is free colouring, and its
    // painted progress 0..100. The colouring page sets them; both answer "no" and 0 until then.
    static std::function<bool()>& CurrentPictureFreecoloring();
    static std::function<int()>& PaintedProgress();

    // --- hooks (empty) ---------------------------------------------------------------------------
    void FirstLaunch() override {}
    void SessionStart() override {}
    void GameRollUp() {}
    void GameClose() {}
    void AppPausedOrClosed() {}
    void FreeColoringClose() {}
    void AlbumOpen() {}
    void FreeColoringTouch() {}
    void ToolChange(const std::string& /*tool*/) {}
    void ColorSet(const std::string& /*colour*/) {}
    void ZoomUsed() {}
    void Undo() {}
    void Redo() {}
    void PaletteMix(int /*progress*/, int /*mixTimes*/) {}
    void SavePictureButton() {}
    void HomeButton() {}
    void GalleryOpen() {}
    void GalleryPictureOpen(int /*album*/, const std::string& /*picture*/) {}
    void GalleryPictureDelete(int /*album*/, const std::string& /*picture*/) {}
    void GalleryPictureDeleteYes(int /*album*/, const std::string& /*picture*/) {}
    void GalleryPictureDeleteCancel(int /*album*/, const std::string& /*picture*/) {}
    void GalleryShare(int /*album*/, const std::string& /*picture*/) {}
    void GalleryEdit(int /*album*/, const std::string& /*picture*/) {}
    void LanguageChange(const std::string& /*code*/) {}
    void VoteInApp(int /*stars*/) {}
    void PictureFinished() {}
    void PaletteTouch() {}
    void PictureOpen() {}
    void ToolUsed(const std::string& /*tool*/) {}
    void ColorUse(const std::string& /*colour*/) {}
    void HomeButtonYes() {}
    void HomeButtonCancel() {}
    void FinishedHome() {}
    void FinishedShare() {}
    void SettingsOpen() {}
    void SettingsClose() {}
    void SoundOff() {}
    void SoundOn() {}
    void MusicOn() {}
    void MusicOff() {}
    void VoteReview(const std::string& /*review*/) {}
    static void CorrectLogEvent(const std::string& /*category*/, const std::string& /*action*/) {}

    // --- utilities -------------------------------------------------------------------------------
    [[nodiscard]] static std::string GetFreePrefix();                     // "Free_" for free colouring, else ""
    [[nodiscard]] static std::string PictureProgressEvent(int progress);  // "0", "1_20", ... "81_100"
    [[nodiscard]] static std::string GetProgress();                       // the bucket of the painted progress
    void EventDebugLog(const std::string& message) const;                 // logged when _Logging
    // "" for a valid event name, else the error text.
    [[nodiscard]] static std::string GetError(const std::string& name);
    // Logs the errors of category and action, if any, with the three values; true in every case.
    static bool CheckAnalyticLog(const std::string& category, const std::string& action, const std::string& label);

    void Awake() override;
    void OnDestroy() override;
};

// The page's catcher of palette buttons and application pauses.
class DrawingEventsCatcher : public Engine::Component {
public:
    // The page's play mode: re-reads the mode and answers whether it is free colouring.
    std::function<bool()> IfFreeColoring;
    std::string CurrentTool;  // not used
    bool PaletteCompleted = false;

    void PaletteTouch() { m_PaletteTouched = true; }
    void PaletteComplete() { PaletteCompleted = true; }
    void PaletteMix();
    void PaletteUnmixe();
    [[nodiscard]] int PaletteMixTimes() const { return m_PaletteMixTimes; }

    void OnEnable() override;
    void OnApplicationPause(bool paused) override;

private:
    int m_PaletteMixTimes = 0;
    bool m_PaletteMixed = false, m_PaletteTouched = false;
};

// Buttons of the home pop-up.
class HomePopUpEvents : public Engine::Component {
public:
    void Submit() {}
    void Cancel() {}
};

// The finish panel: hides the small banner when it first runs.
class SharingEvents : public Engine::Component {
public:
    static std::function<void()>& HideSmallBanner();  // the ads facade's call; nothing until set
    void FinishedHomeEvent() {}
    void FinishedShareEvent() {}
    void Start() override;
};
