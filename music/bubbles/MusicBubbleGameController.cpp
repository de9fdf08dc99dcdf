/*
 * Runs one game from a shuffled choice of scenery to the overlay, with the emitter telling it of
 * each pop through PlayNote. Awake fills m_CurrentNotes, and the pops eat that list from the
 * front, so its size is at once the melody's position, the measure for letting instruments join
 * and the sign of the end. A pop goes from instrument position to instrument kind to bank, and
 * there each tone becomes a sound of its own in the shared instrument group. The count of
 * instruments flows back to the emitter, which gives it to bubbles released afterwards.
 */
#include "music/bubbles/MusicBubbleGameController.h"

#include <algorithm>

#include <fmt/format.h>

#include "audio/core/AudioControllerBase.h"
#include "audio/game/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/scenes/SceneLoader.h"
#include "framework/utils/Utils.h"
#include "music/bubbles/MusicBubbleEmitter.h"
#include "music/bubbles/MusicBubbleLocation.h"
#include "shell/congratulation/Congratulation.h"

namespace MusicBubbleGame {
namespace {

using PowerHandler = MusicBubbleEmitter::PowerHandler;

// Keeps the instrument group to MAX_INSTRUMENT_SOUNDS: the oldest sounds beyond it stop.
void MakeRoomForANote() {
    // Relies on the group listing its sounds oldest first. With 17 playing and a limit of 15,
    // `over` is 2 and the first two stop; at 15 or fewer it is zero or negative and the loop does
    // nothing.
    auto* group = Zelq::AudioController::GetGroup(Zelq::StreamGroup::MUSIC_INSTRUMENTS);
    if (!group) return;
    auto playing = group->GetAllPlaying();
    const int over = static_cast<int>(playing.size()) - MusicBubbleGameController::MAX_INSTRUMENT_SOUNDS;
    for (int i = 0; i < over; ++i) playing[static_cast<size_t>(i)].Stop();
}

}  // namespace

// A missing melody is logged but does not stop the set-up: the scenery and its music still start,
// and PlayNote then returns at once. A missing location ends the set-up here, so the emitter is
// never initialized from this method.
void MusicBubbleGameController::Awake() {
    if (m_Compositions.empty()) {
        Engine::Log::Error("Music bubbles: no melodies; the bubbles play nothing");
    } else {
        // The upper bound of the integer Range is exclusive, so the size itself can be passed and
        // the index stays valid.
        const auto& sheet =
            m_Compositions[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(m_Compositions.size())))];
        if (sheet) m_CurrentNotes = sheet->Notes();
    }
    // Taken once, before any pop, because m_CurrentNotes shrinks and the join points are fractions
    // of the full length.
    m_MaxLengthComposition = static_cast<int>(m_CurrentNotes.size());
    // Shuffling and taking the front gives a random location.
    Zelq::Utils::ShuffleThis(m_Locations);
    auto* location = m_Locations.empty() ? nullptr : m_Locations.front().Get();
    if (!location) {
        Engine::Log::Error("Music bubbles: no location to play in");
        return;
    }
    location->gameObject()->SetActive(true);
    if (auto* emitter = m_Emitter.Get()) emitter->Initialize(location->m_BubblePrefab, location->m_SpawnPositions);
    if (!location->m_BGMusic.empty())
        m_BGMusic = Zelq::Audio::AudioControllerBase::PlayMusic(location->m_BGMusic, MUSIC_VOLUME, true);
}

void MusicBubbleGameController::OnEnable() {
    if (auto* emitter = m_Emitter.Get()) emitter->AddOnClick(PowerHandler::Bind(this, &MusicBubbleGameController::PlayNote));
}

// Removal needs a delegate bound to the same object and method as in OnEnable. The IsLive test
// covers a location without music, where m_BGMusic was never given a sound.
void MusicBubbleGameController::OnDisable() {
    if (auto* emitter = m_Emitter.Get()) emitter->RemoveOnClick(PowerHandler::Bind(this, &MusicBubbleGameController::PlayNote));
    if (m_BGMusic.IsLive()) m_BGMusic.Stop();
}

// The notes are played first and removed afterwards, so the join test and the end test below both
// see what is left after this pop.
void MusicBubbleGameController::PlayNote(int power) {
    if (m_CurrentNotes.empty()) return;
    // A negative count is raised to 0 before the cast, as it would otherwise become a huge
    // unsigned number. The outer min lets the last pop take fewer notes than asked.
    const size_t take = std::min(static_cast<size_t>(std::max(0, m_CountPlayingNotePerClick)), m_CurrentNotes.size());
    const std::vector<MusicalInstruments::RecordingNote> notes(m_CurrentNotes.begin(),
                                                               m_CurrentNotes.begin() + static_cast<std::ptrdiff_t>(take));
    for (int i = 0; i < power; ++i) PlayOnInstrument(notes, i);
    m_CurrentNotes.erase(m_CurrentNotes.begin(), m_CurrentNotes.begin() + static_cast<std::ptrdiff_t>(take));

    const int c = m_CountPlayingInstrument;
    // With 40 notes and the default 0.25, the second instrument joins when (1 - 0.25 * 1) * 40 =
    // 30 notes are left, the third at 20 and the fourth at 10. Fractions are cut off: 30 notes
    // give 22 for the first step.
    const int joinAt = static_cast<int>((1 - m_PersentToIncreaseCountInstuments * static_cast<float>(c)) *
                                        static_cast<float>(m_MaxLengthComposition));
    // The size test keeps the count from passing the number of listed instruments.
    if (static_cast<int>(m_Instruments.size()) >= c + 1 && static_cast<int>(m_CurrentNotes.size()) == joinAt) {
        ++m_CountPlayingInstrument;
        if (auto* emitter = m_Emitter.Get()) emitter->SetCountPlayingInstruments(m_CountPlayingInstrument);
    }
    if (m_CurrentNotes.empty()) EndGame();
}

void MusicBubbleGameController::PlayOnInstrument(const std::vector<MusicalInstruments::RecordingNote>& notes, int instrument) {
    if (instrument < 0 || instrument >= static_cast<int>(m_Instruments.size()) ||
        !m_Instruments[static_cast<size_t>(instrument)]) {
        Engine::Log::Warning(fmt::format("Music bubbles: no instrument {} to play a note on", instrument));
        return;
    }
    StartPlayback(notes, m_Instruments[static_cast<size_t>(instrument)]->Instrument(), instrument);
}

// The search is by kind, not by position: if two listed banks share an instrument, both positions
// sound from the first one, but each at the volume of its own position.
void MusicBubbleGameController::StartPlayback(const std::vector<MusicalInstruments::RecordingNote>& notes,
                                              MusicInstrument::Instruments instrument, int numberInstrument) {
    for (const auto& bank : m_Instruments)
        if (bank && bank->Instrument() == instrument) {
            Play(*bank, notes, numberInstrument);
            return;
        }
    Engine::Log::Warning("Music bubbles: no bank of that instrument; the note is left out");
}

void MusicBubbleGameController::Play(const MusicInstrument& bank, const std::vector<MusicalInstruments::RecordingNote>& notes,
                                     int numberInstrument) {
    // Kept at 0 or above: the facade reads a negative volume as full, so a fifth listed bank
    // would otherwise be the loudest.
    const float volume = std::max(0.0f, 1 - m_DecreaseVolumeForCountInstrument * static_cast<float>(numberInstrument));
    // With the default step the positions sound at 1, 0.6, 0.2 and then 0. A tone without audio
    // skips just that note, and the rest of the list still plays.
    for (const auto& note : notes) {
        const MusicBubbleNote* entry = bank.Find(note.Tone);
        if (!entry || !entry->m_LongToneAudio) {
            Engine::Log::Warning(fmt::format("Music bubbles: bank {} has no {}; that instrument leaves the note out", bank.m_Name,
                                             note.Tone.Name()));
            continue;
        }
        // Room is made for each note rather than once per pop, since one call may start several
        // sounds.
        MakeRoomForANote();
        auto request = Zelq::Audio::AudioControllerBase::Play(entry->m_LongToneAudio);
        // The group, volume and loop flag are set before Play, so the sound starts with them.
        // Without the group MakeRoomForANote would not count it.
        Zelq::AudioHandlerExtensions::SetGroup(request, Zelq::StreamGroup::MUSIC_INSTRUMENTS);
        request.SetVolume(volume);
        request.SetLoop(false);
        request.Play();
    }
}

// Reached once per melody, because PlayNote turns back as soon as the notes are used up. The
// emitter is stopped first, so no bubbles are released during the wait for the overlay.
void MusicBubbleGameController::EndGame() {
    m_Ended = true;
    if (auto* emitter = m_Emitter.Get()) emitter->EndGame();
    Engine::StartRoutine(this, ShowCongratulation());
}

// Static, as it needs nothing from the controller, though the routine is started on it. Both ways
// out are set before Show: continue loads the current scene again, OK leads to the games menu.
Engine::Routine MusicBubbleGameController::ShowCongratulation() {
    co_await Engine::Wait(END_DELAY);
    Congratulation::ActivateContinueButton([] { Zelq::SceneLoader::SwitchToScene(Zelq::SceneLoader::GetCurrentScene(), -1.0f); });
    Congratulation::SetSceneOnOKButton(Zelq::Scenes::FunGamesMenu);
    Congratulation::Show();
}

}  // namespace MusicBubbleGame
