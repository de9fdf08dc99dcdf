#include "music/melodies/Playback.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "music/keys/NoteInput.h"
#include "music/notes/NoteSheet.h"

namespace MusicalInstruments {
namespace {
// Game time is a float sum of frame times; a hair of slack keeps a due time from slipping a frame.
constexpr double CLOCK_SLACK = 1e-4;

Engine::WaitCondition Until(double due) {
    return Engine::WaitUntil([due] { return static_cast<double>(Engine::Time::time()) + CLOCK_SLACK >= due; });
}
}  // namespace

void Playback::StartPlayback(std::shared_ptr<const NoteSheet> noteSheet, std::vector<Engine::Ref<NoteInput>> noteInputs) {
    if (m_IsPlaying) Engine::StopRoutine(m_PlaybackCoroutine);
    m_NoteInputs = std::move(noteInputs);
    m_NoteSheet = std::move(noteSheet);
    m_PlaybackCoroutine = Engine::StartRoutine(this, Play());
}

void Playback::StopPlayback() {
    m_IsPlaying = false;
    Engine::StopRoutine(m_PlaybackCoroutine);
    m_PlaybackCoroutine = {};
    OnPlaybackStopOrComplete.Invoke();
}

Engine::Routine Playback::Play() {
    m_IsPlaying = true;
    const std::shared_ptr<const NoteSheet> sheet = m_NoteSheet;  // the routine keeps its melody
    static const std::vector<RecordingNote> NO_STEPS;
    const std::vector<RecordingNote>& steps = sheet ? sheet->Notes() : NO_STEPS;
    double due = Engine::Time::time();
    for (const RecordingNote& step : steps) {
        const double length = sheet->StepLength(step);
        Engine::Ref<NoteInput> key;
        for (const auto& k : m_NoteInputs)
            if (k && k->Tone() == step.Tone) {
                key = k;
                break;
            }
        // A tone no key has is kept silent: the melody keeps its time and goes on.
        if (!key)
            Engine::Log::Warning(fmt::format("Music: no key plays {} of the melody {}; the step stays silent", step.Tone.Name(),
                                             sheet->Title().empty() ? "(made in code)" : sheet->Title()));
        if (auto* k = key.Get()) k->Press(false);
        co_await Until(due + std::max(length - GAP, 0.0));
        if (auto* k = key.Get()) k->Cancel(false);
        due += std::max(length, static_cast<double>(GAP));
        co_await Until(due);
    }
    m_IsPlaying = false;
    OnPlaybackStopOrComplete.Invoke();
}

}  // namespace MusicalInstruments
