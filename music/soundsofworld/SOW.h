#pragma once
// The sounds-of-the-world boards: pictures (instruments, vehicles, wild animals, pets) that play
// their sound when tapped, animating and sparkling while it lasts. A board opens with a spoken
// introduction; there is no goal and no end.
#include <map>
#include <string>

#include "audio/core/PlayingSound.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/anim/AnimatorController.h"
#include "engine/tween/Tween.h"
#include "shell/congratulation/UIParticleSystem.h"

namespace SoundsOfWorldGame {

// One a board: says the introduction when the board first runs.
class SOW : public Engine::Component {
public:
    static constexpr const char* INTRO_FIRST = "vn_qiv-11";
    static constexpr const char* INTRO_SECOND = "vn_qiv-12";
    static constexpr float INTRO_PAUSE = 0.5f;  // seconds before each line

    void Start() override;
    [[nodiscard]] const Zelq::Audio::PlayingSound& Voice() const { return m_Voice; }

private:
    Zelq::Audio::PlayingSound m_Voice;
};

// One a picture: a tap (re)starts its sound and holds the animator's "Activate" until a sound
// ends by itself.
class ButtonSoundsOfWorld : public Engine::Component {
public:
    static constexpr const char* ACTIVATE = "Activate";

    Engine::Ref<Engine::Animator> m_Animator;
    std::string m_SoundName = "on_Click";
    Engine::Ref<UIParticleSystem> m_Particle;

    void Play();
    void Activate(bool active);
    [[nodiscard]] const Zelq::Audio::PlayingSound& Sound() const { return m_Sound; }

private:
    Zelq::Audio::PlayingSound m_Sound;
};

// The picture's look in its animator's "Active" state: a happy wobble that loops until the state
// is left ("Idle" puts the picture back as it stood).
class WobbleWhileActive : public Engine::StateMachineBehaviour {
public:
    static constexpr const char* ACTIVE_STATE = "Active";
    void OnStateEnter(Engine::Animator& animator, const std::string& stateName) override;

private:
    std::map<const Engine::Animator*, Engine::Tween> m_Tweens;
};

}  // namespace SoundsOfWorldGame
