#pragma once
// Plays a melody on the scene's own keys, so the child sees and hears the instrument play itself:
// each step presses the key of its tone as a touch would (look, note, press event), holds it for
// the step's length but the last 0.05 s, and releases it. Steps are kept to the melody's own clock
// (game time from the first press), so frame lengths never add up into a drifting rhythm.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace MusicalInstruments {

class NoteInput;
class NoteSheet;

class Playback : public Engine::Component {
public:
    static constexpr float GAP = 0.05f;  // seconds between a release and the next press

    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    // Raised when the melody ends by itself and when it is stopped.
    Engine::Event<> OnPlaybackStopOrComplete;

    // Plays from the first step; the first key is pressed inside this call, and an empty melody
    // ends (raising the event) inside it too. A melody already playing is dropped silently: no
    // event, no key released.
    void StartPlayback(std::shared_ptr<const NoteSheet> noteSheet, std::vector<Engine::Ref<NoteInput>> noteInputs);
    // Raises the event (also when idle); the key the melody held stays pressed.
    void StopPlayback();

    std::vector<Engine::Ref<NoteInput>> m_NoteInputs;
    std::shared_ptr<const NoteSheet> m_NoteSheet;

private:
    Engine::Routine Play();

    bool m_IsPlaying = false;
    Engine::RoutineHandle m_PlaybackCoroutine;
};

}  // namespace MusicalInstruments
