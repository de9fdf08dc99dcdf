#include "colouring/albums/AlbumHolder.h"

#include "engine/core/Reset.h"

Engine::Event<std::shared_ptr<Chromix::Canvas::Configs::ColoringPageConfig>>& AlbumHolder::OnClick() {
    static Engine::Event<std::shared_ptr<Chromix::Canvas::Configs::ColoringPageConfig>> event;
    static bool registered = (Engine::RegisterReset([] { event.RemoveAllListeners(); }), true);
    (void)registered;
    return event;
}

void AlbumHolder::Button_OnClick() { OnClick().Invoke(PictureConfig); }
