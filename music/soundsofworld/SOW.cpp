/*
 * Plays a two-part voice introduction at the start and makes a tapped picture sing. Play starts
 * the sound and particles and sets the animator's bool, which is cleared when the sound completes.
 * WobbleWhileActive swells and rocks the picture from entering ACTIVE_STATE until another state is
 * entered.
 */
#include "music/soundsofworld/SOW.h"

#include "audio/core/AudioControllerBase.h"
#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace SoundsOfWorldGame {

void SOW::Start() {
    auto handler = Zelq::Audio::AudioControllerBase::Play(std::vector<std::string>{INTRO_FIRST, INTRO_SECOND});
    handler.SetIntervals({INTRO_PAUSE, INTRO_PAUSE});
    Zelq::AudioHandlerExtensions::SetGroup(handler, Zelq::StreamGroup::VOICE);
    m_Voice = handler.SetVolume(1.0f).Start();
}

void ButtonSoundsOfWorld::Play() {
    // A stopped sound runs no end action, so "Activate" stays on for the new one.
    if (m_Sound.IsPlaying()) m_Sound.Stop();
    Activate(true);
    Engine::Ref<ButtonSoundsOfWorld> self(this);
    m_Sound = Zelq::AudioController::PlaySound(m_SoundName, Zelq::StreamGroup::FX, 1.0f, false);
    m_Sound.OnComplete([self] {
        if (auto* me = self.Get()) me->Activate(false);
    });
    if (auto* particles = m_Particle.Get()) particles->Play();
}

void ButtonSoundsOfWorld::Activate(bool active) {
    if (auto* animator = m_Animator.Get()) animator->SetBool(ACTIVATE, active);
}

void WobbleWhileActive::OnStateEnter(Engine::Animator& animator, const std::string& stateName) {
    auto* picture = animator.transform();
    // Killed before the pose is reset, or the endless tween would overwrite the plain scale and
    // angle.
    if (auto found = m_Tweens.find(&animator); found != m_Tweens.end()) {
        found->second.Kill();
        m_Tweens.erase(found);
    }
    picture->SetLocalScale({1, 1, 1});
    picture->SetLocalEulerAngles({0, 0, 0});
    if (stateName != ACTIVE_STATE) return;
    // A swell and a rock together, so a tapped picture reads as "singing".
    auto sway = Engine::Tween::Value(0, 1, 0.3f, [picture](float t) {
        // At t = 0 the scale is 1.0 and the angle -4 degrees, at 0.5 they are 1.06 and 0, at 1
        // they are 1.12 and 4; Yoyo runs back the same way, so the loop has no jump.
        const float s = 1.0f + 0.12f * t;
        picture->SetLocalScale({s, s, 1});
        picture->SetLocalEulerAngles({0, 0, 8.0f * (t - 0.5f)});
    });
    sway.SetLoops(-1, Engine::LoopType::Yoyo).SetTarget(animator.gameObject());
    m_Tweens[&animator] = sway;
}

}  // namespace SoundsOfWorldGame
