#include "music/lesson/PianoMelodyTask.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "music/keys/NoteInput.h"
#include "music/notes/NoteSheet.h"

namespace MusicalInstruments {

void PianoMelodyTask::OnStartTask() {
    m_Index = 0;
    Engine::StopRoutine(m_MelodyTaskCoroutine);
    m_MelodyTaskCoroutine = {};
}

void PianoMelodyTask::OnInitializeDelayComplete() {
    m_NoteTaskItems.clear();
    m_CurrentNoteTaskItem.reset();
    TaskTone.reset();
    // A melody without notes teaches nothing: the keys stay free to play.
    if (NotesCount() == 0) {
        Engine::Log::Warning("Music: the lesson's melody has no notes; the keys stay free");
        return;
    }
    for (const auto& ref : NoteInputs)
        if (auto* key = ref.Get()) key->Interactable = false;
    for (const auto& step : NoteSheet->Notes())
        m_NoteTaskItems.push_back(std::make_shared<NoteTaskItem>(NoteTaskItem{true, step.Tone, 0}));
    m_MelodyTaskCoroutine = Engine::StartRoutine(this, NoteRoutine());
}

void PianoMelodyTask::OnRightTonePress() {
    OnCorrectTonePress.Invoke();
    ++m_Index;
    if (m_Index == NotesCount()) {
        m_IsTask = false;
        OnCompleteTask();
        OnTaskComplete.Invoke();
        return;
    }
    TaskTone.reset();
    if (m_CurrentNoteTaskItem) m_CurrentNoteTaskItem->ReadyToUse = false;
}

void PianoMelodyTask::OnCompleteTask() {
    for (const auto& ref : NoteInputs)
        if (auto* key = ref.Get()) {
            key->Interactable = false;
            if (auto* view = key->NoteInputView()) view->SetHighlight(false);
        }
}

void PianoMelodyTask::StopTask() {
    m_IsTask = false;
    Engine::StopRoutine(m_MelodyTaskCoroutine);
    m_MelodyTaskCoroutine = {};
    for (const auto& ref : NoteInputs)
        if (auto* key = ref.Get()) {
            key->Interactable = true;
            if (auto* view = key->NoteInputView()) view->SetHighlight(false);
        }
}

std::shared_ptr<PianoMelodyTask::NoteTaskItem> PianoMelodyTask::FirstDueItem() const {
    for (const auto& item : m_NoteTaskItems)
        if (item->t >= 1 && item->ReadyToUse) return item;
    return nullptr;
}

NoteInput* PianoMelodyTask::OfferOnly(const std::optional<MusicalInstruments::Tone>& tone) {
    for (const auto& ref : NoteInputs)
        if (auto* key = ref.Get()) {
            key->Interactable = false;
            if (auto* view = key->NoteInputView()) view->SetHighlight(false);
        }
    for (const auto& ref : NoteInputs)
        if (auto* key = ref.Get(); key && key->Tone().Equals(tone)) {
            key->Interactable = true;
            if (auto* view = key->NoteInputView()) view->SetHighlight(true);
            return key;
        }
    return nullptr;
}

Engine::Routine PianoMelodyTask::NoteRoutine() {
    float clock = 0;
    for (;;) {
        clock += Engine::Time::deltaTime();
        // Item i is due once the clock reaches its start (divided by the tempo). The first item
        // starts at 0, so it is due as soon as any time has passed.
        for (size_t i = 0; i < m_NoteTaskItems.size(); ++i) {
            const float start = i < Delays.size() ? Delays[i] : 0;
            auto& item = *m_NoteTaskItems[i];
            item.t = start > 0 ? clock / start * m_PlaySpeed : clock > 0 ? std::numeric_limits<float>::infinity() : 0;
        }
        m_CurrentNoteTaskItem = FirstDueItem();
        if (!m_CurrentNoteTaskItem) {
            co_await Engine::NextFrame();
            continue;
        }
        TaskTone = NoteSheet->Notes()[static_cast<size_t>(m_Index)].Tone;
        if (!OfferOnly(TaskTone)) {
            // No key can play it: the note is taken as played, so the lesson never hangs on it.
            Engine::Log::Warning(
                fmt::format("Music: no key plays {} of the lesson's melody; the note is skipped", TaskTone->Name()));
            OnRightTonePress();
        }
        // Built before the await: the condition must not be a temporary of the await expression.
        Engine::WaitCondition untilPlayed = Engine::WaitWhile([awaited = m_CurrentNoteTaskItem] { return awaited->ReadyToUse; });
        co_await untilPlayed;
    }
}

}  // namespace MusicalInstruments
