#pragma once
// Carries the play mode chosen on the colouring home to the page: a page button or free colouring
// calls SetPlaymode, and the page takes the mode when it first runs (and puts Normal back, so a
// page opened later without a new choice is a Normal page).
//
// One instance lives across scene loads. Instance() makes it on its own persistent object when
// none is alive, so the home needs no scene object for it and a page opened directly reads Normal.
#include <cstdint>

#include "engine/core/Component.h"

class CampaignController : public Engine::Component {
public:
    enum class PlayMode : int32_t { Normal = 0, FreeColoring = 1, TimeInSeconds = 2, BucketOnly = 3 };

    [[nodiscard]] static CampaignController* Instance();

    PlayMode Mode = PlayMode::Normal;
    float Argument = 0;  // the mode's argument: seconds for a timed page, 0 for free colouring

    void SetPlaymode(PlayMode mode, float argument);
    void Reset() { Mode = PlayMode::Normal; }

    // A copy placed in a scene becomes the instance when none is alive (kept across loads when it
    // sits on a root object); a later copy stays an ordinary component.
    void Awake() override;
    void OnDestroy() override;
};
