#pragma once
#include "framework/clicks/ButtonClickHandler.h"

namespace Zelq {

// A click pauses (pause set) or resumes the game.
class PauseButton : public ButtonClickHandler {
public:
    bool pause = false;

protected:
    void OnButtonClick() override;
};

// A click flips the game's pause.
class PauseToggleButton : public ButtonClickHandler {
protected:
    void OnButtonClick() override;
};

}  // namespace Zelq
