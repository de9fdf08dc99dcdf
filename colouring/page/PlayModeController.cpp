/*
 * Applies the play mode handed over by CampaignController to the page's timer and tool buttons.
 * Awake claims the instance and installs hooks that other classes call; Start then takes the mode,
 * keeps its own copy and acts on it. Later readers use that copy through GetCurrentPlayMode.
 */
#include "colouring/page/PlayModeController.h"

#include "colouring/engine/analytics/EventsCatcher.h"
#include "colouring/engine/controls/ChangeBrushOnClickController.h"
#include "colouring/engine/objects/InstanceSlot.h"
#include "colouring/files/ShareScript.h"
#include "colouring/page/GameStateHolder.h"
#include "colouring/page/TimerController.h"
#include "colouring/tools/ToolController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Toggle.h"

PlayModeController* PlayModeController::Instance() { return Chromix::Utils::InstanceSlot<PlayModeController>().Get(); }

void PlayModeController::Awake() {
    Chromix::Utils::ClaimInstance(this);
    EventsCatcher::CurrentPictureFreecoloring() = [] { return GameStateHolder::CurrentPictureFreecoloring(); };
    // A share from the page takes a fresh capture, except on a free-colouring page.
    ShareScript::PageTakesCapture() = [] {
        auto* page = Instance();
        return page && page->GetCurrentPlayMode() != CampaignController::PlayMode::FreeColoring;
    };
}

void PlayModeController::OnDestroy() { Chromix::Utils::ReleaseInstance(this); }

void PlayModeController::Start() {
    CampaignController* campaign = CampaignController::Instance();
    _currentPlayMode = campaign->Mode;
    // The mode must be copied before it is put back to Normal. Argument is left alone, so it can
    // still be read below.
    campaign->Mode = CampaignController::PlayMode::Normal;
    using PlayMode = CampaignController::PlayMode;
    auto* timer = Timer.Get();
    // With an argument of 60 the timer is shown and started at 60; with 0 it stays hidden and no
    // count-down starts. In the other modes the timer object is switched off.
    const bool timed = _currentPlayMode == PlayMode::TimeInSeconds && campaign->Argument > 0;
    if (timer) timer->gameObject()->SetActive(timed);
    switch (_currentPlayMode) {
        case PlayMode::Normal:
        case PlayMode::FreeColoring: break;
        case PlayMode::TimeInSeconds:
            if (timed && timer) timer->Init(campaign->Argument);
            break;
        case PlayMode::BucketOnly:
            for (const auto& ref : ColoringTools) {
                auto* go = ref.Get();
                if (!go) continue;
                // Both parts are needed: Change acts on the tool button and the toggle is set to
                // match. With several tools listed, each is chosen in turn.
                if (auto* button = go->GetComponent<Chromyx::UI::ChangeBrushOnClickController>()) button->Change();
                if (auto* toggle = go->GetComponent<Engine::UI::Toggle>()) toggle->SetIsOn(true);
            }
            break;
        default: Engine::Log::Error("Unknown playmode"); break;
    }
}

bool PlayModeController::IfFreeColoring() {
    // This replaces the stored copy too, so GetCurrentPlayMode answers with the campaign's value
    // from here on.
    _currentPlayMode = CampaignController::Instance()->Mode;
    return _currentPlayMode == CampaignController::PlayMode::FreeColoring;
}

// The same index is used for ColoringTools and ToolsHoris, so the two lists must keep the same
// order. Later tools move down by one: after removing 1, the former 2 is at 1, so several removals
// should go from the highest index down.
void PlayModeController::SwitchOffToolAt(int index) {
    if (index < 0 || index >= static_cast<int>(ColoringTools.size())) {
        Engine::Log::Error("PlayModeController: no tool at " + std::to_string(index));
        return;
    }
    const auto at = static_cast<size_t>(index);
    // The object is destroyed first, while its entry in the list can still be used to reach it.
    if (auto* go = ColoringTools[at].Get()) Engine::DestroyImmediate(go);
    if (auto* tools = ToolController.Get(); tools && at < tools->ToolsHoris.size())
        tools->ToolsHoris.erase(tools->ToolsHoris.begin() + index);
    ColoringTools.erase(ColoringTools.begin() + index);
}
