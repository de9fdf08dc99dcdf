/*
 * Holds the lesson's sheet, keys and note start times, and treats a pressed key as right when its
 * tone equals TaskTone.
 */
#include "music/lesson/MelodyTask.h"

#include "music/keys/NoteInput.h"
#include "music/notes/NoteSheet.h"

namespace MusicalInstruments {

int MelodyTask::NotesCount() const { return NoteSheet ? static_cast<int>(NoteSheet->Notes().size()) : 0; }

void MelodyTask::StartTask(std::shared_ptr<const MusicalInstruments::NoteSheet> noteSheet,
                           std::vector<Engine::Ref<NoteInput>> noteInputs) {
    // Runs while the fields still hold the previous lesson.
    OnStartTask();
    TaskTone.reset();
    NoteSheet = std::move(noteSheet);
    m_IsTask = true;
    NoteInputs = std::move(noteInputs);
    Delays.clear();
    if (NoteSheet) {
        float start = 0;
        for (const auto& step : NoteSheet->Notes()) {
            // A note starts at the sum of the lengths before it: 0.5, 1 and 0.5 give 0, 0.5 and
            // 1.5.
            Delays.push_back(start);
            start += NoteSheet->StepLength(step);
        }
    }
    OnInitializeDelayComplete();
    // The progress bar reads NotesCount in its handler, so the new sheet must be in place by now.
    OnTaskStart.Invoke();
}

void MelodyTask::SetNoteInput(const NoteInput* noteInput) {
    if (noteInput && noteInput->Tone().Equals(TaskTone)) OnRightTonePress();
}

void MelodyTask::CompleteTask() {
    OnCompleteTask();
    OnTaskComplete.Invoke();
}

}  // namespace MusicalInstruments
