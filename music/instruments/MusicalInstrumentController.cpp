/*
 * Moves an instrument scene between lesson, playback and closing jingle by reacting to events.
 * StartPlayback and StartTask both stop what runs before starting their own part, and the
 * playback's stop event leads back to StartTask. m_IsTaskComplete tells that handler which ending
 * it sees: a plain stop goes straight to a new lesson, a finished lesson goes through the jingle
 * first. Keys locked by StartPlayback stay so until the handler or the jingle's completion unlocks
 * them.
 */
#include "music/instruments/MusicalInstrumentController.h"

#include "audio/game/AudioController.h"
#include "engine/core/Log.h"
#include "music/instruments/Congratulation.h"
#include "music/instruments/TapParticleExecution.h"
#include "music/keys/NoteInput.h"
#include "music/lesson/MelodyTask.h"
#include "music/melodies/NoteSheetSelect.h"
#include "music/melodies/Playback.h"
#include "music/melodies/PlaybackButton.h"
#include "shell/delayedcalls/CustomInvoke.h"

namespace MusicalInstruments {

void MusicalInstrumentController::OnEnable() {
    m_Listeners.push_back(
        NoteInput::OnNotePress().Subscribe(Engine::Delegate<NoteInput*>::Bind(this, &MusicalInstrumentController::OnNotePress)));
    if (auto* playback = m_Playback.Get())
        m_Listeners.push_back(playback->OnPlaybackStopOrComplete.Subscribe(
            Engine::Action::Bind(this, &MusicalInstrumentController::OnPlaybackStopOrComplete)));
    if (auto* task = m_MelodyTask.Get())
        m_Listeners.push_back(
            task->OnTaskComplete.Subscribe(Engine::Action::Bind(this, &MusicalInstrumentController::OnTaskComplete)));
    else Engine::Log::Error("Music: an instrument scene needs a lesson (MelodyTask); give it the base one");
    if (auto* select = m_NoteSheetSelect.Get())
        m_Listeners.push_back(select->OnSelectNoteSheet.Subscribe(
            Engine::Delegate<std::shared_ptr<const NoteSheet>>::Bind(this, &MusicalInstrumentController::OnSelectNoteSheet)));
}

void MusicalInstrumentController::OnDisable() {
    // OnEnable appends afresh each time, so handles kept here would make events arrive twice after
    // a re-enable.
    m_Listeners.clear();
    m_Jingle.Stop();  // a stopped sound runs no completion
}

void MusicalInstrumentController::StopLesson() {
    if (auto* task = m_MelodyTask.Get(); task && task->IsTask()) task->StopTask();
}

bool MusicalInstrumentController::StopPlayback() {
    auto* playback = m_Playback.Get();
    if (!playback || !playback->IsPlaying()) return false;
    playback->StopPlayback();  // its event runs the follow-up before this goes on
    ReleasePressedKeys();
    return true;
}

void MusicalInstrumentController::ReleasePressedKeys() {
    for (const auto& ref : m_NoteInputs)
        if (auto* key = ref.Get(); key && key->IsPressed()) key->Cancel(false);
}

// Press and Cancel test neither flag, so code can still drive locked keys; only the pointer paths
// are shut.
void MusicalInstrumentController::SetKeysLocked(bool locked) {
    for (const auto& ref : m_NoteInputs)
        if (auto* key = ref.Get()) {
            key->PlayerInputAvailable = !locked;
            key->Interactable = !locked;
        }
}

void MusicalInstrumentController::StartPlayback() {
    StopLesson();
    // A second call during a playback acts as a stop: the stop event has already run its handler,
    // so nothing more is started here.
    if (StopPlayback()) return;
    if (auto* button = m_PlaybackButton.Get()) button->SetIsPlaying(true);
    SetKeysLocked(true);
    if (auto* playback = m_Playback.Get()) playback->StartPlayback(m_NoteSheet, m_NoteInputs);
    if (auto* congratulation = m_Congratulation.Get()) congratulation->Play();
}

void MusicalInstrumentController::StartTask() {
    StopLesson();
    StopPlayback();
    if (auto* task = m_MelodyTask.Get()) task->StartTask(m_NoteSheet, m_NoteInputs);
}

void MusicalInstrumentController::OnNotePress(NoteInput* key) {
    auto* playback = m_Playback.Get();
    // Presses made by a playback raise the same event, and they should not burst at the pointer.
    if (!playback || !playback->IsPlaying())
        if (auto* particles = m_TapParticleExecution.Get()) particles->Play();
    if (auto* task = m_MelodyTask.Get(); task && task->IsTask()) task->SetNoteInput(key);
}

void MusicalInstrumentController::OnSelectNoteSheet(std::shared_ptr<const NoteSheet> sheet) { m_NoteSheet = std::move(sheet); }

void MusicalInstrumentController::OnTaskComplete() {
    m_IsTaskComplete = true;
    Zelq::Audio::AudioControllerBase::PlayVoice(TASK_COMPLETE_VOICE, 1.0f, false);
    m_DelayedPlayback = CoroutineExtensions::DelayedCall(this, 1.0f, [this] {
        // A key still held from the last note must be let go before StartPlayback locks the keys,
        // since the child's own release is ignored from then on.
        ReleasePressedKeys();
        StartPlayback();
    });
}

void MusicalInstrumentController::OnPlaybackStopOrComplete() {
    if (auto* congratulation = m_Congratulation.Get()) congratulation->Stop();
    if (auto* button = m_PlaybackButton.Get()) button->SetIsPlaying(false);
    if (!m_IsTaskComplete) {
        // Unlocking sets Interactable on the keys, so it comes before StartTask; afterwards it
        // would overwrite any flags the lesson had set.
        SetKeysLocked(false);
        StartTask();
        return;
    }
    // Cleared before the jingle, so the next stop counts as an ordinary one. The keys stay locked
    // until the jingle completes.
    m_IsTaskComplete = false;
    m_Jingle = Zelq::AudioController::PlaySound(FINAL_JINGLE, Zelq::StreamGroup::FX, 1.0f, false);
    // The jingle may outlive the scene; the completion then finds no controller and does nothing.
    Engine::Ref<MusicalInstrumentController> self = this;
    m_Jingle.OnComplete([self] {
        auto* controller = self.Get();
        if (!controller || !controller->isActiveAndEnabled()) return;
        controller->SetKeysLocked(false);
        controller->StartTask();
        // Raised last, so listeners find the keys unlocked and the new lesson begun.
        controller->m_OnTaskCongratulationComplete.Invoke();
    });
}

}  // namespace MusicalInstruments
