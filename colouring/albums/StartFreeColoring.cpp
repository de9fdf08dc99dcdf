/*
 * Chooses the next free-colouring page from a stored index, hands its config to AppData and
 * switches the campaign to the component's play mode. In gallery mode it only reloads album 0 and
 * leaves the stored index alone. Outside the gallery, _clicked lets a component go through this
 * once, so a double tap cannot skip a page.
 */
#include "colouring/albums/StartFreeColoring.h"

#include "colouring/albums/AlbumController.h"
#include "colouring/albums/AlbumsLibrary.h"
#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/idle/InactivityManager.h"
#include "colouring/page/GameStateHolder.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"

// With 5 pages, last 4 gives (4 + 1) % 5 = 0, and a stale last of 7 gives 8 % 5 = 3.
int StartFreeColoring::NextPageIndex(int last, int pages) {
    // Keeps the modulo below from dividing by zero.
    if (pages <= 0) return 0;
    // The album may have fewer pages than a stored index counts to: round within what it has.
    return last < 0 ? 0 : (last + 1) % pages;
}

void StartFreeColoring::StartFreeCol() {
    auto* campaign = CampaignController::Instance();
    campaign->SetPlaymode(CampaignController::PlayMode::FreeColoring, 0);
    GameStateHolder::CurrentPictureFreecoloring() = true;
    auto* albums = AlbumController.Get();
    if (albums && albums->GalleryMode) {
        albums->ReloadAlbum(0);
        return;
    }
    GameStateHolder::CurrentAlbum() = "Album_00";
    if (_clicked) return;
    _clicked = true;
    std::shared_ptr<AlbumsLibrary::AlbumConfig> album;
    // The lambda fills a local by reference and the next line reads it, so this relies on GetAlbum
    // calling back before it returns.
    AlbumsLibrary::GetAlbum("album0", [&](auto a) { album = std::move(a); });
    const int pages = album ? static_cast<int>(album->coloringPageConfigs.size()) : 0;
    // -1 tells "never started" from a stored 0: the first gives page 0, the second page 1.
    const int last = Engine::PlayerPrefs::HasKey("FREE_COL_IND") ? Engine::PlayerPrefs::GetInt("FREE_COL_IND") : -1;
    const int index = NextPageIndex(last, pages);
    Engine::PlayerPrefs::SetInt("FREE_COL_IND", index);
    if (!album || pages == 0) {
        Engine::Log::Error("StartFreeColoring: album bundle is null");
        return;
    }
    Chromix::Canvas::AppData::SelectedPageConfig() = album->coloringPageConfigs[static_cast<size_t>(index)];
    campaign->SetPlaymode(PlayMode, 0);
    if (auto* catcher = EventsCatcher::Instance()) catcher->FreeColoringTouch();
    if (auto* idle = InactivityManager::Instance()) idle->StartScreenInactivityTracking(InactivityManager::Screen::Coloring);
}
