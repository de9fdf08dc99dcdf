#pragma once
// Plays one key's note in the instrument group and fades it after a release. At most 15
// instrument notes ring at once: a note that starts while 15 or more ring cuts the first 15 of
// them (in the group's stream order) first.
#include <memory>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Engine {
class AudioClip;
}

namespace MusicalInstruments {

class AudioHelper : public Engine::Component {
public:
    static constexpr int MAX_INSTRUMENT_SOUNDS = 15;  // a fixed cap, not a setting

    std::shared_ptr<Engine::AudioClip> AudioClip;  // what Play starts; none plays nothing (logged)
    float MaxVolume = 1;                           // 0..1, the note's volume and the start of its fade
    bool m_IsOverlaySounds = false;                // a new note leaves this player's last one ringing

    // Starts the clip in the instrument group, not looping; unless overlaying, this player's last
    // note and its fade are stopped first.
    void Play();
    // The last note's volume falls linearly from MaxVolume to 0 over `time` seconds of game time
    // and stays at 0; the note is not stopped. Nothing when no note was started.
    void Fade(float time);

    [[nodiscard]] const Zelq::Audio::PlayingSound& PlayingSound() const { return m_PlayingSound; }

private:
    Engine::Routine FadeRoutine(Zelq::Audio::PlayingSound sound, float time);

    Zelq::Audio::PlayingSound m_PlayingSound;
    Engine::RoutineHandle m_FadeCoroutine;
};

}  // namespace MusicalInstruments
