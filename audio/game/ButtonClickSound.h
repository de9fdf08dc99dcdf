#pragma once
// Plays the project's click sound (settings `click_btn_sound`) with a 20 ms vibration on every tap
// of its object; the click sounds even while the game is paused.
#include "engine/core/Component.h"
#include "engine/ui/events/PointerEvents.h"

namespace Zelq {

class ButtonClickSound : public Engine::Component, public Engine::UI::IPointerClickHandler {
public:
    static constexpr int VIBRATION_MS = 20;

    void Play();
    void OnPointerClick(Engine::UI::PointerEventData& e) override;
};

}  // namespace Zelq
