/*
 * Starts the configured click sound and then requests a short vibration, in one Play routine that
 * pointer clicks and other code can share.
 */
#include "audio/game/ButtonClickSound.h"

#include "audio/core/AudioControllerBase.h"
#include "audio/vibration/Vibration.h"
#include "framework/settings/ZelqSettings.h"

namespace Zelq {

void ButtonClickSound::Play() {
    Audio::AudioControllerBase::Play(ZelqSettings::settings().click_btn_sound).IgnorePause(true).Start();
    Vibration::Vibrate(VIBRATION_MS);
}

void ButtonClickSound::OnPointerClick(Engine::UI::PointerEventData&) { Play(); }

}  // namespace Zelq
