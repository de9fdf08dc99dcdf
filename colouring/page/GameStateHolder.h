#pragma once
// The colouring studio's state that outlives scene switches: the current album and page, the home
// panel to reopen, and the gallery's choice. The home, the gallery, the page and the drawing files
// share it. The component itself only reports the application's pauses and quit to the analytics
// hooks; the state is class-wide and lives without it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"

class GameStateHolder : public Engine::Component {
public:
    enum class MainSceeneScreen : int32_t { main = 0, albums = 1, gallery = 2 };

    // Placeholder album folder until the album screen or free colouring chooses one.
    static constexpr const char* NO_ALBUM = "NA";

    // Folder name of the current album: "Album_" and two digits; "Album_00" for free colouring.
    static std::string& CurrentAlbum();
    // Page name: "pic" and the page's number from 1; "" until a page button or the gallery sets it.
    static std::string& CurrentPicture();
    // The panel the colouring home reopens after a page.
    static MainSceeneScreen& ScreenToShow();
    static int& GalleryAlbumIndex();            // album shown in the gallery, 0 first
    static std::string& GalleryPictureName();   // page name of the drawing shown in the gallery
    static bool& CurrentPictureFreecoloring();  // the page is a free-colouring page

    void OnApplicationPause(bool paused) override;  // a pause: the roll-up hook
    void OnApplicationQuit() override;              // the close hook
};
