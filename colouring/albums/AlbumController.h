#pragma once
// The album screen of the colouring home: a strip of album buttons, the page buttons of the chosen
// album with its name and voice, and the switch between this albums view and the gallery view of
// saved drawings (where the strip shows only albums with drawings). Every album is open.
//
// Index: Album | scene data | views and albums | queries | voices
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

namespace Engine::UI {
class ScrollRect;
class Text;
}  // namespace Engine::UI
namespace Chromix::Demo::ColoringBook {
class StartDrawing;
}
class GalleryController;

class AlbumController : public Engine::Component {
public:
    static constexpr const char* AlbumLocalizationKey = "album";
    static constexpr const char* AlbumDirectoryPrefics = "Album_";
    static constexpr const char* PicPrefix = "pic";

    struct Album {
        Engine::Ref<Engine::GameObject> albumButton;  // its first child is the selection mark
        std::string albumTextNames;                   // text key of the album's name
        std::string albumNames;                       // drawings folder: "Album_" and two digits
        std::string bundle;                           // the album asset: "album" and a number
    };

    // --- scene data --------------------------------------------------------------------------
    float AlbumIconScale = 1.1f;  // the chosen album's button grows to this
    bool GalleryMode = false;
    Engine::Ref<Engine::Transform> ColoringAlbum;  // the albums strip, moved aside on narrow screens
    Engine::Ref<Engine::GameObject> GalleryAlbumScroll, ColoringAlbumScroll;
    Engine::Ref<Engine::UI::Text> AlbumNameUI;
    std::vector<Album> albums;
    std::vector<Engine::Ref<Chromix::Demo::ColoringBook::StartDrawing>> StartDrawingButtons;
    Engine::Ref<Engine::UI::ScrollRect> ScrollRect;  // the albums strip's scroll view
    Engine::Ref<::GalleryController> GalleryController;

    // --- views and albums --------------------------------------------------------------------
    // The gallery view (on) or the albums view, with its greeting voice.
    void SwithchGalleryMode(bool on);
    // Shows album `index`: scrolls the strip to it, marks its button, names it, and fills the page
    // buttons (albums view) or the gallery (gallery view).
    void ReloadAlbum(int index);
    void ReloadCurentAlbum() { ReloadAlbum(_lastLoadedAlbumIndex); }
    // The first album that has drawings (after the gallery deleted the last of another).
    void ReloadFirstAvalible();
    // Shows the album buttons of the view: all of them, or those with drawings in the gallery.
    void CheckAlbums();

    // --- queries -----------------------------------------------------------------------------
    [[nodiscard]] int GetLastLoadedIndex() const { return _lastLoadedAlbumIndex; }
    [[nodiscard]] bool CheckIfAllAlbumsEmpty() const;
    [[nodiscard]] bool IsOnlyOnePictureSaved() const;
    [[nodiscard]] int GetAlbumsCount() const;                 // album buttons shown now
    [[nodiscard]] int GetCurrentAlbumIndex(int index) const;  // shown buttons among 0..index, minus 1
    // Where the strip scrolls for album `index` (0..1); 0 when fewer than two buttons show.
    [[nodiscard]] float ScrollTarget(int index) const;
    [[nodiscard]] bool IsScrolling() const { return Engine::IsRunning(m_SmoothAnim); }

    // --- voices ------------------------------------------------------------------------------
    void PlayGalleryScreenSound();
    void PlayAlbumScreenSound();

    void OnEnable() override;

private:
    Engine::Routine SmoothScroll(float target);
    Engine::Routine ShowView(bool gallery);
    void ShowPages(int index);
    Engine::Ref<Engine::Transform> _lastLoaded;
    int _lastLoadedAlbumIndex = 0;
    int _firstAlbum = -1;
    Engine::RoutineHandle m_SmoothAnim;
};
