/*
 * Click handlers that set or flip the game's pause state through PauseManager.
 */
#include "framework/clicks/PauseButtons.h"

#include "framework/pause/PauseManager.h"

namespace Zelq {

void PauseButton::OnButtonClick() { PauseManager::SetPause(pause); }
void PauseToggleButton::OnButtonClick() { PauseManager::TogglePause(); }

}  // namespace Zelq
