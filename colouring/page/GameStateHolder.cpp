/*
 * Keeps the studio's shared choices in one State object, built on first use and reached through
 * accessors that return references. Callers read and write through the same accessor, so a change
 * is seen by the next reader at once, with no notification. No GameStateHolder component has to
 * exist for this.
 */
#include "colouring/page/GameStateHolder.h"

#include "colouring/engine/analytics/EventsCatcher.h"
#include "engine/core/Reset.h"

namespace {
struct State {
    std::string currentAlbum = GameStateHolder::NO_ALBUM;
    std::string currentPicture;
    GameStateHolder::MainSceeneScreen screenToShow = GameStateHolder::MainSceeneScreen::main;
    int galleryAlbumIndex = 0;
    std::string galleryPictureName;
    bool currentPictureFreecoloring = false;
};
State& TheState() {
    static Engine::ClassWide<State> s;
    return *s;
}
}  // namespace

std::string& GameStateHolder::CurrentAlbum() { return TheState().currentAlbum; }
std::string& GameStateHolder::CurrentPicture() { return TheState().currentPicture; }
GameStateHolder::MainSceeneScreen& GameStateHolder::ScreenToShow() { return TheState().screenToShow; }
int& GameStateHolder::GalleryAlbumIndex() { return TheState().galleryAlbumIndex; }
std::string& GameStateHolder::GalleryPictureName() { return TheState().galleryPictureName; }
bool& GameStateHolder::CurrentPictureFreecoloring() { return TheState().currentPictureFreecoloring; }

void GameStateHolder::OnApplicationPause(bool paused) {
    // The engine also calls this with false on resuming; only the pause itself is reported.
    if (!paused) return;
    if (auto* catcher = EventsCatcher::Instance()) catcher->GameRollUp();
}

void GameStateHolder::OnApplicationQuit() {
    if (auto* catcher = EventsCatcher::Instance()) catcher->GameClose();
}
