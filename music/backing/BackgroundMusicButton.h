#pragma once
// A backing-track button of a numbered group: switched on, it plays its track in the music group
// a fixed number of times in a row and then switches itself off (as a click, so listeners see it).
// Tapping it while it plays, tapping another button of its group, or disabling it stops the track
// at once.
#include <string>

#include "audio/core/PlayingSound.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "shell/playkit/ToggleButtonGroup.h"

namespace Engine {
class SpriteRenderer;
}

namespace MusicalInstruments {

class BackgroundMusicButton : public ToggleButtonGroup {
public:
    std::string m_MusicName;  // the backing track's sound name
    Engine::Ref<Engine::SpriteRenderer> m_MainButtonImage;
    Engine::Color m_ActiveColor{1, 1, 1, 1};  // the picture's tint while playing; white otherwise
    int m_Loops = 3;                          // plays of the track in a row

    [[nodiscard]] const Zelq::Audio::PlayingSound& Music() const { return m_Music; }

    void SetActive(bool active) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGroupClick(ToggleButtonGroup* button);
    void StopMusic();
    Engine::Routine PlayMusic();

    Zelq::Audio::PlayingSound m_Music;
    Engine::RoutineHandle m_MusicCoroutine;
    Engine::Subscription m_Listener;
};

}  // namespace MusicalInstruments
