#pragma once
// The music bubble game: every popped bubble plays the next note of a melody picked at random, on
// as many instruments as the bubble's power. As the melody runs down more instruments join (at
// 75, 50 and 25 % of it left with the defaults), so later bubbles are bigger and sound the note on
// two or three instruments, each 0.4 quieter than the one before. Two seconds after the last note
// the congratulation overlay shows.
//
// Every melody tone should have an entry in every bank; one that has not is logged and that
// instrument stays silent for the note.
#include <memory>
#include <vector>

#include "audio/core/PlayingSound.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "music/banks/MusicInstrument.h"
#include "music/notes/NoteSheet.h"

namespace MusicBubbleGame {

class MusicBubbleEmitter;
class MusicBubbleLocation;

class MusicBubbleGameController : public Engine::Component {
public:
    static constexpr int MAX_INSTRUMENT_SOUNDS = 15;  // a pop while more ring cuts the oldest beyond it
    static constexpr float END_DELAY = 2;             // seconds from the last note to the overlay
    static constexpr float MUSIC_VOLUME = 0.5f;

    // ---- Scene data ----
    std::vector<Engine::Ref<MusicBubbleLocation>> m_Locations;  // one is shown per game
    std::vector<std::shared_ptr<const MusicalInstruments::NoteSheet>> m_Compositions;
    std::vector<std::shared_ptr<const MusicInstrument>> m_Instruments;  // in the order they join
    float m_DecreaseVolumeForCountInstrument = 0.4f;                    // volume step between instruments
    float m_PersentToIncreaseCountInstuments = 0.25f;                   // part of the melody after which one more joins
    Engine::Ref<MusicBubbleEmitter> m_Emitter;
    int m_CountPlayingNotePerClick = 1;

    // ---- State ----
    int m_CountPlayingInstrument = 1;                               // instruments new bubbles sound on
    std::vector<MusicalInstruments::RecordingNote> m_CurrentNotes;  // not played yet, in melody order
    int m_MaxLengthComposition = 0;
    Zelq::Audio::PlayingSound m_BGMusic;

    // The pop of a bubble of `power`: the next note on instruments 0 .. power - 1.
    void PlayNote(int power);
    // Every note of `notes` at once on the first bank of `instrument`, at the volume of instrument
    // position `numberInstrument`.
    void StartPlayback(const std::vector<MusicalInstruments::RecordingNote>& notes, MusicInstrument::Instruments instrument,
                       int numberInstrument);
    [[nodiscard]] bool IsEnded() const { return m_Ended; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayOnInstrument(const std::vector<MusicalInstruments::RecordingNote>& notes, int instrument);
    void Play(const MusicInstrument& bank, const std::vector<MusicalInstruments::RecordingNote>& notes, int numberInstrument);
    void EndGame();
    static Engine::Routine ShowCongratulation();
    bool m_Ended = false;
};

}  // namespace MusicBubbleGame
