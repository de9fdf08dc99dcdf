#pragma once
// The music spinner game: one location at a time, a background with a few spinners and the
// dancer. While every spinner of the location turns at once the dancer dances; it stops only when
// none turns. When the last turning spinner stops, another location comes (never the same one
// twice in a row when there are two or more), with its own music.
#include <memory>
#include <string>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Animator;
class AudioClip;
}  // namespace Engine

namespace MusicSpinnerGame {

class MusicSpinner;

class GameLocation : public Engine::Component {
public:
    std::vector<Engine::Ref<MusicSpinner>> m_Spinners;
    std::string Sound;  // background music name; empty: none
};

class MusicSpinnerGameController : public Engine::Component {
public:
    static constexpr const char* DANCE = "Dance";  // the dancer's bool
    static constexpr float MUSIC_VOLUME = 0.5f;

    // ---- Scene data ----
    Engine::Ref<Engine::Animator> m_Dorlo;
    std::vector<std::shared_ptr<Engine::AudioClip>> m_SoundsForSpinner;  // clip i for spinner i
    std::vector<Engine::Ref<GameLocation>> m_Locations;                  // those not on screen

    // ---- State ----
    Engine::Ref<GameLocation> m_CurrentLocation;
    std::vector<Engine::Ref<MusicSpinner>> m_Spinners;
    Zelq::Audio::PlayingSound m_Sound;
    int m_CountActiveSpinner = 0;

    void SelectLocation();
    void InitLocation();
    void DeactivateCurrentSpinners();

    void Start() override;
    void OnDisable() override;

private:
    void OnSpinnerStart();
    void OnSpinnerStop();
    void Dance(bool dance);
};

}  // namespace MusicSpinnerGame
