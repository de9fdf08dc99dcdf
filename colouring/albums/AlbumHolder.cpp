/*
 * All page buttons share one static event, so a listener subscribes once and receives the clicked
 * button's PictureConfig.
 */
#include "colouring/albums/AlbumHolder.h"

#include "engine/core/Reset.h"

Engine::Event<std::shared_ptr<Chromix::Canvas::Configs::ColoringPageConfig>>& AlbumHolder::OnClick() {
    static Engine::ClassWide<Engine::Event<std::shared_ptr<Chromix::Canvas::Configs::ColoringPageConfig>>> event(
        [](auto& event) { event.RemoveAllListeners(); });
    return *event;
}

void AlbumHolder::Button_OnClick() { OnClick().Invoke(PictureConfig); }
