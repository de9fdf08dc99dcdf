#pragma once
// The play mode of this page: taken from the campaign hand-over when the page first runs (the
// campaign then reads Normal again). A bucket-only page chooses the tools it lists (the bucket);
// a timed page starts its count-down with the mode's argument in seconds.
#include <vector>

#include "colouring/page/CampaignController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ToolController;
class TimerController;

class PlayModeController : public Engine::Component {
public:
    [[nodiscard]] static PlayModeController* Instance();

    // The tool button objects the mode acts on (each with the engine's tool button and a toggle).
    std::vector<Engine::Ref<Engine::GameObject>> ColoringTools;
    Engine::Ref<::ToolController> ToolController;
    Engine::Ref<TimerController> Timer;  // shown and started on a timed page with a positive argument

    [[nodiscard]] CampaignController::PlayMode GetCurrentPlayMode() const { return _currentPlayMode; }
    // Reads the campaign's mode again (Normal after the hand-over) and answers whether it is free colouring.
    bool IfFreeColoring();
    // Removes the tool at `index` from the page at once.
    void SwitchOffToolAt(int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    CampaignController::PlayMode _currentPlayMode = CampaignController::PlayMode::Normal;
};
