#pragma once
// The piano's lesson. Only the key of the next note can be played, and it is lit; each next note
// is offered in the melody's own rhythm counted from the correct press of the one before, the
// time the child took not counted (the lesson's clock stands still while a note is awaited).
#include <memory>
#include <vector>

#include "music/lesson/MelodyTask.h"
#include "engine/routine/Routine.h"

namespace MusicalInstruments {

class PianoMelodyTask : public MelodyTask {
public:
    struct NoteTaskItem {
        bool ReadyToUse = true;  // false once its note was played
        MusicalInstruments::Tone Tone;
        float t = 0;  // progress towards its start; 1 or more: its time has come
    };

    float m_PlaySpeed = 1;  // tempo of the lesson; 2 offers the notes twice as fast
    std::vector<std::shared_ptr<NoteTaskItem>> m_NoteTaskItems;

    void StopTask() override;
    [[nodiscard]] int Index() const { return m_Index; }  // the awaited step, also the steps played right

protected:
    void OnStartTask() override;
    void OnInitializeDelayComplete() override;
    void OnRightTonePress() override;
    void OnCompleteTask() override;

private:
    Engine::Routine NoteRoutine();
    [[nodiscard]] std::shared_ptr<NoteTaskItem> FirstDueItem() const;
    // Locks every key and lights none; then opens and lights the first key of `tone` (if any).
    NoteInput* OfferOnly(const std::optional<MusicalInstruments::Tone>& tone);

    std::shared_ptr<NoteTaskItem> m_CurrentNoteTaskItem;
    int m_Index = 0;
    Engine::RoutineHandle m_MelodyTaskCoroutine;
};

}  // namespace MusicalInstruments
