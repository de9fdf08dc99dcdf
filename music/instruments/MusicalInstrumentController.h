#pragma once
// The conductor of an instrument scene. A playback of the current melody (keys locked, the bees
// celebrating) can be started and stopped from the scene; whenever one ends or is stopped a lesson
// of the melody starts. When the child has played the whole melody, a voice praises, the melody is
// played once more with the bees, a jingle follows, and a new lesson begins while the scene hears
// of the completion.
#include <memory>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace MusicalInstruments {

class Congratulation;
class MelodyTask;
class NoteInput;
class NoteSheet;
class NoteSheetSelect;
class Playback;
class PlaybackButton;
class TapParticleExecution;

class MusicalInstrumentController : public Engine::Component {
public:
    static constexpr const char* TASK_COMPLETE_VOICE = "vn_qiv-10";
    static constexpr const char* FINAL_JINGLE = "final jingle";

    std::vector<Engine::Ref<NoteInput>> m_NoteInputs;
    Engine::Ref<Playback> m_Playback;
    Engine::Ref<NoteSheetSelect> m_NoteSheetSelect;
    Engine::Ref<MelodyTask> m_MelodyTask;  // required: a scene without a lesson gives the base one
    Engine::Ref<PlaybackButton> m_PlaybackButton;
    Engine::Ref<TapParticleExecution> m_TapParticleExecution;
    Engine::Ref<MusicalInstruments::Congratulation> m_Congratulation;
    Engine::Event<> m_OnTaskCongratulationComplete;
    std::shared_ptr<const NoteSheet> m_NoteSheet;

    // Starts the melody, or stops it when it plays.
    void StartPlayback();
    // A lesson of the melody from its first note.
    void StartTask();
    [[nodiscard]] bool IsTaskComplete() const { return m_IsTaskComplete; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void StopLesson();
    bool StopPlayback();  // true when a playback was running
    void ReleasePressedKeys();
    void SetKeysLocked(bool locked);

    void OnNotePress(NoteInput* key);
    void OnSelectNoteSheet(std::shared_ptr<const NoteSheet> sheet);
    void OnTaskComplete();
    void OnPlaybackStopOrComplete();

    bool m_IsTaskComplete = false;
    std::vector<Engine::Subscription> m_Listeners;
    Engine::RoutineHandle m_DelayedPlayback;
    Zelq::Audio::PlayingSound m_Jingle;
};

}  // namespace MusicalInstruments
