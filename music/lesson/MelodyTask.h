#pragma once
// A lesson: the child plays a melody note by note. This base starts, keeps the melody's step start
// times and raises its events, but awaits no tone, so an instrument scene without a lesson of its
// own accepts no note; the piano lesson (PianoMelodyTask) fills in the extension points.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "music/notes/Tone.h"

namespace MusicalInstruments {

class NoteInput;
class NoteSheet;

class MelodyTask : public Engine::Component {
public:
    [[nodiscard]] bool IsTask() const { return m_IsTask; }
    std::optional<Tone> TaskTone;  // awaited now; absent between notes
    std::shared_ptr<const MusicalInstruments::NoteSheet> NoteSheet;
    std::vector<float> Delays;  // seconds: element i is when step i starts
    std::vector<Engine::Ref<NoteInput>> NoteInputs;
    [[nodiscard]] int NotesCount() const;

    Engine::Event<> OnTaskComplete;
    Engine::Event<> OnTaskStart;
    Engine::Event<> OnCorrectTonePress;

    // Starts, or starts again from the first note.
    void StartTask(std::shared_ptr<const MusicalInstruments::NoteSheet> noteSheet,
                   std::vector<Engine::Ref<NoteInput>> noteInputs);
    // A pressed key while the lesson runs: the awaited tone counts, any other is ignored.
    void SetNoteInput(const NoteInput* noteInput);
    virtual void StopTask() {}
    void CompleteTask();

protected:
    virtual void OnStartTask() {}
    virtual void OnInitializeDelayComplete() {}
    virtual void OnRightTonePress() { OnCorrectTonePress.Invoke(); }
    virtual void OnCompleteTask() {}

    bool m_IsTask = false;
};

}  // namespace MusicalInstruments
