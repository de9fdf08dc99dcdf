// The melody playback on a stepped clock: when keys are pressed and released, the event at the
// end or on stop, and steps that are very short, repeated, silent or of no length.
#include <gtest/gtest.h>

#include "music/MusicTestKit.h"
#include "music/melodies/Playback.h"
#include "music/notes/NoteSheet.h"

namespace {
using MusicalInstruments::NoteSheet;
using MusicalInstruments::Playback;
using MusicTest::Note;
using MusicTest::Tone;
using Strings = std::vector<std::string>;

// Runs melodies through Playback and compares what the keys report with a timetable. The keys
// write their presses and releases into log and the moments into times, while the playback's end
// or stop event adds its own time to events. Start notes the starting moment before it calls
// StartPlayback, so that Timeline can give times relative to it. PlayToTheEnd steps frames until
// the event has come.
constexpr float FRAME = 0.01f;  // the clock steps 10 ms a frame

class MelodyPlayback : public MusicTest::InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        // The keys write into log and times side by side, so entry i of one belongs to entry i of
        // the other. Timeline depends on this pairing.
        keys = MakeKeys(3, &log, &times);
        playback = Engine::GameObject::Create("Playback")->AddComponent<Playback>();
        // Stores the moment rather than a bare count, so one list answers both how often and when
        // the event came.
        playback->OnPlaybackStopOrComplete.AddListener([this] { events.push_back(Engine::Time::time()); });
    }
    static std::shared_ptr<NoteSheet> Sheet(float speed, std::vector<std::pair<Note, float>> steps) {
        auto sheet = std::make_shared<NoteSheet>();
        sheet->m_Speed = speed;
        for (auto [note, type] : steps) sheet->m_Notes.push_back({Tone(note, 4), type});
        return sheet;
    }
    void Start(std::shared_ptr<NoteSheet> sheet) {
        StepFrames(1, FRAME);  // the clock is past 0, as in a running scene
        // Taken before the call because the first key goes down inside it and has to come out at
        // 0.
        start = Engine::Time::time();
        playback->StartPlayback(std::move(sheet), Refs(keys));
    }
    void PlayToTheEnd() {
        // At most 2000 frames, or 20 s, are waited for the event.
        ASSERT_TRUE(StepUntil([&] { return !events.empty(); }, 2000, FRAME));
        // A further 0.2 s gives a second event or a late key change the chance to show up in the
        // lists.
        StepFrames(20, FRAME);
    }
    // Times relative to the start, with what happened.
    std::vector<std::pair<std::string, float>> Timeline() const {
        std::vector<std::pair<std::string, float>> out;
        for (size_t i = 0; i < log.size(); ++i) out.emplace_back(log[i], times[i] - start);
        return out;
    }

    Strings log;
    std::vector<float> times, events;
    std::vector<MusicTest::NoteInput*> keys;
    Playback* playback = nullptr;
    float start = 0;
};

TEST_F(MelodyPlayback, PressesHoldsAndReleasesEachStepOnTime) {
    struct Step {
        const char* what;
        float at;  // seconds after the start
    };
    // A key is let go 0.05 s before its step ends. C lasts 2 / 4 = 0.5 s and is released at 0.45;
    // E starts at 1.0, lasts 2 / 2 = 1 s and is released at 1.95.
    const Step expected[] = {{"C4 press code", 0.0f},   {"C4 cancel code", 0.45f}, {"D4 press code", 0.5f},
                             {"D4 cancel code", 0.95f}, {"E4 press code", 1.0f},   {"E4 cancel code", 1.95f}};
    Start(Sheet(2, {{Note::C, 4}, {Note::D, 4}, {Note::E, 2}}));
    EXPECT_TRUE(playback->IsPlaying());
    EXPECT_EQ(log, Strings{"C4 press code"}) << "the first key goes down inside the start call";
    PlayToTheEnd();
    const auto timeline = Timeline();
    ASSERT_EQ(timeline.size(), std::size(expected));
    for (size_t i = 0; i < timeline.size(); ++i) {
        EXPECT_EQ(timeline[i].first, expected[i].what);
        EXPECT_NEAR(timeline[i].second, expected[i].at, FRAME + 1e-4) << expected[i].what;
    }
    ASSERT_EQ(events.size(), 1u);
    // The event comes at the end of the last step, 0.05 s after its key was released.
    EXPECT_NEAR(events[0] - start, 2.0f, FRAME + 1e-4);
    EXPECT_FALSE(playback->IsPlaying());
    EXPECT_TRUE(keys[2]->LongHelper()->PlayingSound().IsLive()) << "a released note fades out, it is not stopped";
}

TEST_F(MelodyPlayback, AShortStepIsReleasedAtOnceAndARepeatedToneIsPressedAgain) {
    // 0.02 s, then the same tone twice, then an unplayable length of 0.
    Start(Sheet(2, {{Note::C, 100}, {Note::D, 4}, {Note::D, 4}, {Note::E, 0}, {Note::C, 4}}));
    PlayToTheEnd();
    const auto t = Timeline();
    // Five steps give a press and a release each. Even indexes are presses and odd ones releases,
    // which the checks below build on.
    ASSERT_EQ(t.size(), 10u);
    EXPECT_EQ(t[1].first, "C4 cancel code");
    // The step lasts 2 / 100 = 0.02 s, less than the 0.05 s kept free before the next one, so no
    // holding time is left.
    EXPECT_NEAR(t[1].second, 0.0f, 1e-6) << "released in the frame it was pressed";
    EXPECT_NEAR(t[2].second, 0.05f, FRAME + 1e-4) << "still 0.05 s before the next step";
    EXPECT_EQ(t[4].first, "D4 press code");
    EXPECT_NEAR(t[4].second - t[3].second, 0.05f, FRAME + 1e-4) << "released and pressed again 0.05 s apart";
    EXPECT_EQ(t[6].first, "E4 press code");
    EXPECT_NEAR(t[8].second - t[6].second, 0.05f, FRAME + 1e-4) << "a step of no length is a short tap";
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(MelodyPlayback, AToneWithoutAKeyIsSkippedWithALogLineAndTheTimeGoesOn) {
    auto sheet = Sheet(2, {{Note::C, 4}, {Note::B, 4}, {Note::D, 4}});
    // The title is set because the log line names the melody by it.
    sheet->m_Title = "Test";
    Start(sheet);
    PlayToTheEnd();
    EXPECT_TRUE(Logs().Contains("Music: no key plays B4 of the melody Test; the step stays silent"));
    const auto t = Timeline();
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[2].first, "D4 press code");
    // B's silent step fills the time from 0.5 to 1.0 s, so D keeps its place, and the end comes at
    // 1.5 s.
    EXPECT_NEAR(t[2].second, 1.0f, FRAME + 1e-4);
    EXPECT_NEAR(events[0] - start, 1.5f, FRAME + 1e-4);
}

TEST_F(MelodyPlayback, AnEmptyMelodyEndsInsideTheStartCall) {
    Start(Sheet(2, {}));
    EXPECT_FALSE(playback->IsPlaying());
    // No frame has been stepped since the start, so the event was raised by the call itself.
    EXPECT_EQ(events.size(), 1u);
    playback->StartPlayback(nullptr, Refs(keys));  // no melody at all
    EXPECT_EQ(events.size(), 2u);
    EXPECT_TRUE(log.empty());
}

TEST_F(MelodyPlayback, StoppingRaisesTheEventOnceAndTheMelodyGoesNoFurther) {
    Start(Sheet(2, {{Note::C, 4}, {Note::D, 4}, {Note::E, 2}}));
    // At 0.6 s the second key is held, as D lasts from 0.5 s until its release at 0.95 s.
    StepFrames(60, FRAME);
    playback->StopPlayback();
    EXPECT_FALSE(playback->IsPlaying());
    EXPECT_EQ(events.size(), 1u);
    EXPECT_TRUE(keys[1]->IsPressed()) << "the held key stays down for the controller to release";
    const size_t seen = log.size();
    // Three seconds are longer than the whole 2 s melody, so a remaining step would have shown
    // itself.
    StepFrames(300, FRAME);
    EXPECT_EQ(log.size(), seen);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(MelodyPlayback, StartingAgainRestartsSilentlyFromTheFirstStep) {
    Start(Sheet(2, {{Note::C, 4}, {Note::D, 4}}));
    StepFrames(60, FRAME);
    playback->StartPlayback(Sheet(2, {{Note::E, 4}}), Refs(keys));
    EXPECT_TRUE(events.empty()) << "no event for the dropped melody";
    EXPECT_EQ(log.back(), "E4 press code");
    PlayToTheEnd();
    // The single event belongs to the second melody; the dropped one does not add its own later.
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(MelodyPlayback, APausedGameHoldsTheMelody) {
    Start(Sheet(2, {{Note::C, 4}, {Note::D, 4}}));
    Engine::Time::SetTimeScale(0);
    // These frames would cover 2 s at normal speed, twice the length of the melody.
    StepFrames(200, FRAME);
    EXPECT_EQ(log, Strings{"C4 press code"});
    Engine::Time::SetTimeScale(1);
    PlayToTheEnd();
    EXPECT_EQ(log.size(), 4u);
}

}  // namespace
