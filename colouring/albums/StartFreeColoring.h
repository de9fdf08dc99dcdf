#pragma once
// Free colouring: hands out the next page of the free-colouring album (they come round in turn,
// across runs) in the free-colouring mode. In the gallery view it shows that album's drawings.
#include "colouring/page/CampaignController.h"
#include "engine/core/Component.h"

class AlbumController;

class StartFreeColoring : public Engine::Component {
public:
    Engine::Ref<::AlbumController> AlbumController;
    CampaignController::PlayMode PlayMode = CampaignController::PlayMode::FreeColoring;

    void StartFreeCol();
    // The page the next start hands out, from the last one handed out (`last`, -1 for none) and the
    // album's number of pages: the one after it, round to the first.
    [[nodiscard]] static int NextPageIndex(int last, int pages);

private:
    bool _clicked = false;
};
