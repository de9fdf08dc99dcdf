/*
 * Runs the album strip in two views that share one selection routine. A view switch sets
 * GalleryMode, lets CheckAlbums decide which buttons show, then starts ShowView, which swaps the
 * scroll objects and, for the gallery, picks the album at the end of the frame. Selections go
 * through ReloadAlbum, which scrolls, marks and names the album, then fills either the gallery or
 * the page buttons. Scroll positions are worked out from the buttons shown at that moment, so
 * visibility has to be settled before an album is selected.
 */
#include "colouring/albums/AlbumController.h"

#include <fmt/format.h>

#include <algorithm>

#include "colouring/albums/AlbumsLibrary.h"
#include "colouring/files/PathNavigation.h"
#include "colouring/gallery/GalleryController.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/pages/StartDrawing.h"
#include "colouring/voices/StudioVoices.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

namespace {
// The album greetings; while one plays, choosing an album does not talk over it.
constexpr std::initializer_list<const char*> GREETINGS = {"1252", "1253", "1254", "1255", "1256",
                                                          "1258", "1259", "1260", "1261", "1262"};
// Index 0 and anything past 5 has no name voice; nullptr makes ReloadAlbum stay silent.
const char* AlbumNameVoice(int index) {
    switch (index) {
        case 1: return "1230";
        case 2: return "1240";
        case 3: return "1231";
        case 4: return "1232";
        case 5: return "1236";
        default: return nullptr;
    }
}
// An album without a button counts as not shown, so it takes no place in the scroll arithmetic.
bool IsShown(const AlbumController::Album& album) {
    auto* button = album.albumButton.Get();
    return button && button->activeSelf();
}
}  // namespace

void AlbumController::OnEnable() {
    if (auto* strip = ColoringAlbum.Get()) {
        const auto* camera = Engine::Camera::main();
        // A 16:9 screen (about 1.78) keeps x at 0; a 4:3 one (about 1.33), or having no camera,
        // moves the strip to 500.
        const float x = camera && camera->aspect() >= 1.5f ? 0.0f : 500.0f;
        strip->SetLocalPosition({x, strip->localPosition().y, 0});
    }
    // The stored index is written only in the albums view, so browsing the gallery does not change
    // it. Album 1 is the choice before anything is stored.
    ReloadAlbum(Engine::PlayerPrefs::GetInt("CurrAlbum", 1));
}

// --- views and albums --------------------------------------------------------------------------

void AlbumController::SwithchGalleryMode(bool on) {
    Engine::Log::Message("SwithchGalleryMode ");
    if (on) PlayGalleryScreenSound();
    else PlayAlbumScreenSound();
    // Set before CheckAlbums, because both it and ReloadAlbum branch on this flag. ShowView comes
    // last since it reads the _firstAlbum that CheckAlbums works out.
    GalleryMode = on;
    GameStateHolder::ScreenToShow() = on ? GameStateHolder::MainSceeneScreen::gallery : GameStateHolder::MainSceeneScreen::albums;
    CheckAlbums();
    Engine::StartRoutine(this, ShowView(on));
}

// The albums view is finished once the scroll objects are swapped, as CheckAlbums has already
// reloaded its album. The gallery waits for the end of the frame before it loads one.
Engine::Routine AlbumController::ShowView(bool gallery) {
    if (auto* g = GalleryAlbumScroll.Get()) g->SetActive(gallery);
    if (auto* c = ColoringAlbumScroll.Get()) c->SetActive(!gallery);
    co_await Engine::EndOfFrame();
    if (!gallery) co_return;
    if (_firstAlbum == -1) {
        Engine::Log::Error("All albums are empty");
        co_return;
    }
    // If the folder of album 0 exists, even empty, the gallery returns to the album it showed
    // last; otherwise it opens the first album with drawings.
    const bool freeFolder = !albums.empty() && std::filesystem::exists(PathNavigation::DrawingsFolder(albums[0].albumNames));
    ReloadAlbum(freeFolder ? GameStateHolder::GalleryAlbumIndex() : _firstAlbum);
}

// In the gallery this only sets visibility and _firstAlbum, leaving the selection to the caller.
// With drawings in albums 2 and 4 alone, those two buttons show and _firstAlbum is 2. In the
// albums view _firstAlbum stays -1.
void AlbumController::CheckAlbums() {
    _firstAlbum = -1;
    if (!GalleryMode) {
        for (auto& album : albums)
            if (auto* button = album.albumButton.Get()) button->SetActive(true);
        // Comes after the buttons are switched on, because the scroll target is computed from the
        // shown ones.
        ReloadAlbum(Engine::PlayerPrefs::GetInt("CurrAlbum", 1));
        return;
    }
    for (size_t j = 0; j < albums.size(); ++j) {
        const bool has = !ListDrawings(PathNavigation::DrawingsFolder(albums[j].albumNames), false).empty();
        if (auto* button = albums[j].albumButton.Get()) button->SetActive(has);
        if (has && _firstAlbum == -1) _firstAlbum = static_cast<int>(j);
    }
}

// Relies on the last CheckAlbums made in gallery mode. If that found no drawings the index is -1,
// which ReloadAlbum logs and ignores.
void AlbumController::ReloadFirstAvalible() {
    Engine::Log::Message(fmt::format("ReloadFirstAvalible {}", _firstAlbum));
    ReloadAlbum(_firstAlbum);
}

float AlbumController::ScrollTarget(int index) const {
    const int n = GetAlbumsCount();
    if (n < 2) return 0;  // one album shown: nothing to scroll to (and no division by zero)
    // Uses the place among shown buttons, not the raw index: with albums 1, 3 and 4 shown, album 3
    // has place 1 of 0..2 and gives 0.5. The clamp turns a place of -1 (nothing shown up to index)
    // into 0.
    return std::clamp(static_cast<float>(GetCurrentAlbumIndex(index)) / static_cast<float>(n - 1), 0.0f, 1.0f);
}

// Moves at 10/n of the strip's range per second, so with 5 shown albums the full range takes half
// a second. ReloadAlbum starts it only when at least two buttons show, which keeps the division
// valid.
Engine::Routine AlbumController::SmoothScroll(float target) {
    const int n = GetAlbumsCount();
    for (;;) {
        // Fetched again on each pass, since the strip may be gone after a frame's wait.
        auto* strip = ScrollRect.Get();
        if (!strip) co_return;
        float p = strip->horizontalNormalizedPosition();
        const float step = Engine::Time::deltaTime() / static_cast<float>(n) * 10.0f;
        const bool up = target > p;
        p += up ? step : -step;
        // Landing exactly on the target once it is reached or passed ends the loop; without this
        // the position would swing around it. When already at the target, the downward case ends
        // at once.
        if (up ? p >= target : p <= target) {
            strip->SetHorizontalNormalizedPosition(target);
            co_return;
        }
        strip->SetHorizontalNormalizedPosition(p);
        co_await Engine::NextFrame();
    }
}

// A bad index is refused before anything changes, so the earlier selection stays whole.
void AlbumController::ReloadAlbum(int index) {
    if (index < 0 || index >= static_cast<int>(albums.size())) {
        Engine::Log::Error("Invalid album load index");
        return;
    }
    // The old scroll is stopped first, or two routines would pull the strip towards different
    // targets.
    Engine::StopRoutine(m_SmoothAnim);
    m_SmoothAnim = {};
    if (GetAlbumsCount() > 1 && ScrollRect) m_SmoothAnim = Engine::StartRoutine(this, SmoothScroll(ScrollTarget(index)));

    _lastLoadedAlbumIndex = index;
    const Album& album = albums[static_cast<size_t>(index)];
    // The old mark is cleared before the new one is set. In the other order, reloading the same
    // album would remove its own mark.
    if (auto* last = _lastLoaded.Get()) {
        last->SetLocalScale({1, 1, 1});
        if (last->childCount() > 0) last->GetChild(0)->gameObject()->SetActive(false);
    }
    if (auto* button = album.albumButton.Get()) {
        auto* t = button->transform();
        t->SetLocalScale({AlbumIconScale, AlbumIconScale, AlbumIconScale});
        if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(true);
        _lastLoaded = t;
    }
    if (auto* name = AlbumNameUI.Get())
        name->SetText(fmt::format("{} \"{}\"", Zelq::LocalizationManager::GetString(AlbumLocalizationKey),
                                  Zelq::LocalizationManager::GetString(album.albumTextNames)));
    GameStateHolder::CurrentAlbum() = album.albumNames;

    // The gallery branch returns early: it plays no name voice, leaves the stored album alone and
    // does not touch the page buttons.
    if (GalleryMode) {
        GameStateHolder::CurrentPictureFreecoloring() = index == 0;
        GameStateHolder::GalleryAlbumIndex() = index;
        Engine::Log::Message(fmt::format(" GameStateHolder.GalleryAlbumIndex = {}", index));
        if (auto* gallery = GalleryController.Get()) gallery->ShowGalleryAlbum(album.albumNames, index);
        return;
    }
    if (!StudioVoices::IsAnyPlaying(GREETINGS))
        if (const char* voice = AlbumNameVoice(index)) StudioVoices::Play(voice);
    Engine::PlayerPrefs::SetInt("CurrAlbum", index);
    ShowPages(index);
}

// GetAlbum runs the callback before it returns, so capturing this is enough. For an unknown bundle
// the buttons keep what they had. Pages beyond the number of buttons are not shown.
void AlbumController::ShowPages(int index) {
    const std::string bundle = albums[static_cast<size_t>(index)].bundle;
    AlbumsLibrary::GetAlbum(bundle, [this](std::shared_ptr<AlbumsLibrary::AlbumConfig> album) {
        if (!album) {
            Engine::Log::Error("StartFreeColoring: album bundle is null");
            return;
        }
        const auto& pages = album->coloringPageConfigs;
        for (size_t i = 0; i < StartDrawingButtons.size(); ++i) {
            auto* button = StartDrawingButtons[i].Get();
            if (!button) continue;
            // A button past the album's last page shows nothing and opens nothing.
            const bool hasPage = i < pages.size();
            button->gameObject()->SetActive(hasPage);
            if (!hasPage) {
                button->Page = nullptr;
                continue;
            }
            button->Page = pages[i];
            // Names count from 1: the first page is "pic1".
            button->PictureName = fmt::format("{}{}", PicPrefix, i + 1);
            button->GetIcons();
        }
    });
}

// --- queries -----------------------------------------------------------------------------------

namespace {
// Builds folder names from the position, not from albumNames: position 3 reads "Album_03". The
// scene's albums therefore have to be listed in the order of their folder numbers.
int CountDrawings(size_t albums) {
    int total = 0;
    for (size_t i = 0; i < albums; ++i)
        total += static_cast<int>(
            ListDrawings(PathNavigation::DrawingsFolder(fmt::format("{}{:02}", AlbumController::AlbumDirectoryPrefics, i)), false)
                .size());
    return total;
}
}  // namespace

bool AlbumController::CheckIfAllAlbumsEmpty() const { return CountDrawings(albums.size()) == 0; }
bool AlbumController::IsOnlyOnePictureSaved() const { return CountDrawings(albums.size()) == 1; }

int AlbumController::GetAlbumsCount() const { return static_cast<int>(std::count_if(albums.begin(), albums.end(), IsShown)); }

// With albums 1, 3 and 4 shown, index 3 gives 1 and index 0 gives -1.
int AlbumController::GetCurrentAlbumIndex(int index) const {
    int shown = 0;
    for (int i = 0; i <= index && i < static_cast<int>(albums.size()); ++i) shown += IsShown(albums[static_cast<size_t>(i)]);
    return shown - 1;
}

// --- voices ------------------------------------------------------------------------------------

void AlbumController::PlayGalleryScreenSound() { StudioVoices::Play("1252"); }

// The first visit plays a fixed greeting and stores a flag; later visits pick at random from the
// others.
void AlbumController::PlayAlbumScreenSound() {
    StudioVoices::Release();
    if (Engine::PlayerPrefs::GetInt("_onPlaySound", 0) == 1) {
        StudioVoices::PlayRandom({"1253", "1255", "1256", "1258", "1259", "1260", "1261", "1262"});
    } else {
        StudioVoices::Play("1254");
        Engine::PlayerPrefs::SetInt("_onPlaySound", 1);
    }
}
