// The piano lesson on a stepped clock: only the awaited key is open and lit, each next note comes
// in the melody's rhythm counted from the correct press (waiting excluded), and the flowers grow
// with the correct notes.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "music/MusicTestKit.h"
#include "music/lesson/Flower.h"
#include "music/lesson/MelodyProgressBar.h"
#include "music/lesson/MelodyTask.h"
#include "music/lesson/PianoMelodyTask.h"
#include "music/notes/NoteSheet.h"

namespace {
using MusicalInstruments::Flower;
using MusicalInstruments::MelodyProgressBar;
using MusicalInstruments::MelodyTask;
using MusicalInstruments::NoteSheet;
using MusicalInstruments::PianoMelodyTask;
using MusicTest::Note;
using MusicTest::NoteInput;
using MusicTest::RecordingView;
using MusicTest::Tone;

// Plays a PianoMelodyTask with simulated touches, stepping 10 ms a frame. A test builds a melody
// with Sheet and hands it to Start with the keys C4, D4 and E4. A press then travels from
// NoteInput::OnNotePress through the fixture's subscription into SetNoteInput, and the lesson's
// signals come back as words in events. Offered reads the lesson's state off the keys themselves,
// and SecondsUntilOffered measures from the press noted by the last Tap, so Tap comes first.
// Flowers adds a progress bar to the same lesson and counts the stages grown per note.
constexpr float FRAME = 0.01f;

// A step lasts speed divided by note type, in seconds: at speed 2 a type of 4 gives 0.5 s, 8 gives
// 0.25 s and 2 gives 1 s. The gaps expected by the tests come from this. All tones are put in
// octave 4, where the fixture's keys are.
std::shared_ptr<NoteSheet> Sheet(float speed, std::vector<std::pair<Note, float>> steps) {
    auto sheet = std::make_shared<NoteSheet>();
    sheet->m_Speed = speed;
    for (auto [note, type] : steps) sheet->m_Notes.push_back({Tone(note, 4), type});
    return sheet;
}

class Lesson : public MusicTest::InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        keys = MakeKeys(3);
        task = Engine::GameObject::Create("Lesson")->AddComponent<PianoMelodyTask>();
        // The scene controller's part: every press goes to the lesson while it runs.
        m_Presses = NoteInput::OnNotePress().Subscribe([this](NoteInput* key) {
            // Without the IsTask check, presses made before a start, after a stop or after
            // completion would reach a lesson that is not running.
            if (task->IsTask()) task->SetNoteInput(key);
        });
        // Both signals go into one list, so a test can check their order as well as their number.
        task->OnCorrectTonePress.AddListener([this] { events.push_back("correct"); });
        task->OnTaskComplete.AddListener([this] { events.push_back("complete"); });
        // Leaves a last frame of 10 ms behind. Start offers the first note inside its own call
        // only then; after a frame of no time it offers nothing, as AFrameOfNoTimeOffersNothingYet
        // shows.
        StepFrames(1, FRAME);
    }
    void Start(std::shared_ptr<NoteSheet> sheet) { task->StartTask(std::move(sheet), Refs(keys)); }
    // The one key that is open and lit, or null (every other key must be shut and dark).
    NoteInput* Offered() const {
        NoteInput* offered = nullptr;
        for (auto* key : keys) {
            const bool lit = key->GetComponent<RecordingView>()->highlighted;
            // A key that is open but dark fails here, so Offered suits only a running or completed
            // lesson. After StopTask or with an empty melody the keys are open and dark, and those
            // tests look at the keys directly.
            EXPECT_EQ(lit, key->Interactable) << key->Tone().Name();
            if (lit) {
                EXPECT_EQ(offered, nullptr) << "two keys offered";
                offered = key;
            }
        }
        return offered;
    }
    // The note's number serves as the index, which fits because the keys were made in the order C,
    // D, E. Other notes have no key here and may appear only inside a sheet.
    NoteInput* Key(Note note) const { return keys[static_cast<size_t>(note)]; }
    // Game time from the last tap's press until `key` is offered; -1 when it is not within ten seconds.
    float SecondsUntilOffered(NoteInput* key) {
        // Polling through Offered repeats its check of the keys throughout the wait. The -1 lies
        // outside the tolerances used below, so a note that does not come fails the caller's
        // comparison.
        if (!StepUntil([&] { return Offered() == key; }, 1000, FRAME)) return -1;
        return Engine::Time::time() - m_PressedAt;
    }
    void Tap(Engine::Vector2 at) {
        Engine::Input::QueuePointerDown(0, at);
        StepFrames(1, FRAME);
        // Read after the frame that handles the press and before the one that handles the release.
        // One frame of the gap has therefore already passed when Tap returns.
        m_PressedAt = Engine::Time::time();
        Engine::Input::QueuePointerUp(0, at);
        StepFrames(1, FRAME);
    }

    std::vector<NoteInput*> keys;
    PianoMelodyTask* task = nullptr;
    std::vector<std::string> events;

private:
    Engine::Subscription m_Presses;
    float m_PressedAt = 0;
};

TEST_F(Lesson, OffersTheFirstNoteAtOnceAndEachNextOneAStepAfterTheRightPress) {
    Start(Sheet(2, {{Note::C, 4}, {Note::D, 4}, {Note::E, 2}}));
    EXPECT_TRUE(task->IsTask());
    EXPECT_EQ(Offered(), Key(Note::C)) << "lit inside the start call";
    EXPECT_EQ(task->TaskTone, Tone(Note::C, 4));

    // The child takes two seconds; the clock does not run meanwhile.
    StepFrames(200, FRAME);
    // Two seconds are four times the 0.5 s gap, so a clock that ran while waiting for the answer
    // would show up in the next measurement.
    EXPECT_EQ(Offered(), Key(Note::C));
    Tap(ScreenOf(Key(Note::C)));
    EXPECT_EQ(events, std::vector<std::string>{"correct"});
    EXPECT_FALSE(task->TaskTone) << "nothing awaited between notes";
    EXPECT_EQ(Offered(), Key(Note::C)) << "the last key stays open until the next offer";
    // The gap before D is the length of the note just played, C: 2 / 4 = 0.5 s. Two frames are
    // allowed for the stepping of the clock.
    EXPECT_NEAR(SecondsUntilOffered(Key(Note::D)), 0.5f, 2 * FRAME);

    Tap(ScreenOf(Key(Note::D)));
    // E is itself 1 s long, yet it comes after 0.5 s, because D's length counts here.
    EXPECT_NEAR(SecondsUntilOffered(Key(Note::E)), 0.5f, 2 * FRAME);
    Tap(ScreenOf(Key(Note::E)));
    EXPECT_EQ(events, (std::vector<std::string>{"correct", "correct", "correct", "complete"}))
        << "the last correct note comes before the completion";
    EXPECT_FALSE(task->IsTask());
    EXPECT_EQ(Offered(), nullptr) << "every key locked and dark";
    StepFrames(100, FRAME);
    // Another second goes by to show that the completion is not raised again.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(Lesson, AWrongKeyCanNotBePlayedAndCountsForNothing) {
    Start(Sheet(2, {{Note::C, 4}, {Note::D, 4}}));
    Tap(ScreenOf(Key(Note::E)));
    EXPECT_FALSE(Key(Note::E)->LongHelper()->PlayingSound().IsLive()) << "a locked key makes no sound";
    Key(Note::E)->Press(false);  // even pressed by code it is no answer
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Offered(), Key(Note::C));
}

TEST_F(Lesson, TheTempoShortensEveryGapAndAPauseFreezesTheClock) {
    // Set before the start. The gap of 2 / 4 = 0.5 s is divided by the play speed of 2, giving
    // 0.25 s.
    task->m_PlaySpeed = 2;
    Start(Sheet(2, {{Note::C, 4}, {Note::D, 4}, {Note::E, 4}}));
    Tap(ScreenOf(Key(Note::C)));
    EXPECT_NEAR(SecondsUntilOffered(Key(Note::D)), 0.25f, 2 * FRAME);
    Tap(ScreenOf(Key(Note::D)));
    Engine::Time::SetTimeScale(0);
    // Three seconds' worth of frames, far more than the 0.25 s gap, pass at time scale 0.
    StepFrames(300, FRAME);
    EXPECT_EQ(Offered(), Key(Note::D)) << "the clock stands still while the game is paused";
    Engine::Time::SetTimeScale(1);
    // The wait is measured in game time, which did not advance during the pause, so the same 0.25
    // s is expected as without one.
    EXPECT_NEAR(SecondsUntilOffered(Key(Note::E)), 0.25f, 2 * FRAME);
}

TEST_F(Lesson, AFrameOfNoTimeOffersNothingYet) {
    // Makes the latest frame one of zero length, replacing the 10 ms frame left by SetUp. The
    // start call and the next zero frame then offer nothing, and the first frame with time in it
    // does.
    StepFrames(1, 0.0f);
    Start(Sheet(2, {{Note::C, 4}}));
    EXPECT_EQ(Offered(), nullptr);
    StepFrames(1, 0.0f);
    EXPECT_EQ(Offered(), nullptr);
    StepFrames(1, FRAME);
    EXPECT_EQ(Offered(), Key(Note::C));
}

TEST_F(Lesson, ARepeatedToneCountsOnlyOnceItIsOfferedAgain) {
    Start(Sheet(2, {{Note::C, 4}, {Note::C, 4}, {Note::D, 4}}));
    Tap(ScreenOf(Key(Note::C)));
    // A Tap takes two frames, so this press falls 0.02 s after the first, well inside the 0.5 s
    // gap.
    Tap(ScreenOf(Key(Note::C)));  // before the second C is offered: a note, no answer
    EXPECT_EQ(events.size(), 1u);
    // The index moves on with the correct press, not with the next offer, so it already points at
    // the second C.
    EXPECT_EQ(task->Index(), 1);
    // 60 frames are 0.6 s, enough to pass the 0.5 s gap and have the second C offered.
    StepFrames(60, FRAME);
    Tap(ScreenOf(Key(Note::C)));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(task->Index(), 2);
}

TEST_F(Lesson, StoppingOpensEveryKeyAndRestartingBeginsAtTheFirstNote) {
    Start(Sheet(2, {{Note::C, 4}, {Note::D, 4}, {Note::E, 4}}));
    Tap(ScreenOf(Key(Note::C)));
    StepFrames(60, FRAME);
    task->StopTask();
    EXPECT_FALSE(task->IsTask());
    // Offered can not be used here, since it expects an open key to be lit as well.
    for (auto* key : keys) {
        EXPECT_TRUE(key->Interactable);
        EXPECT_FALSE(key->GetComponent<RecordingView>()->highlighted);
    }
    Start(Sheet(2, {{Note::E, 4}, {Note::D, 4}}));
    // The new melody begins with a different note than the old one, so a leftover index or key
    // would be noticed.
    EXPECT_EQ(task->Index(), 0);
    EXPECT_EQ(Offered(), Key(Note::E));
}

TEST_F(Lesson, AToneWithoutAKeyIsSkippedWithALogLine) {
    Start(Sheet(2, {{Note::B, 4}, {Note::C, 4}}));
    EXPECT_TRUE(Logs().Contains("Music: no key plays B4 of the lesson's melody; the note is skipped"));
    // The skip happens inside the start call, before a frame is stepped.
    EXPECT_EQ(task->Index(), 1);
    // A skipped note still takes up its 0.5 s. No tap has been made yet, so the time is counted
    // from the clock's zero, and the frame stepped in SetUp stays within the tolerance.
    EXPECT_NEAR(SecondsUntilOffered(Key(Note::C)), 0.5f, 2 * FRAME);
    Tap(ScreenOf(Key(Note::C)));
    EXPECT_EQ(events.back(), "complete");
}

TEST_F(Lesson, AMelodyWithoutNotesLeavesTheKeysFree) {
    Start(Sheet(2, {}));
    StepFrames(10, FRAME);
    for (auto* key : keys) EXPECT_TRUE(key->Interactable);
    Tap(ScreenOf(Key(Note::C)));
    EXPECT_TRUE(Key(Note::C)->LongHelper()->PlayingSound().IsLive());
    // An empty melody is not reported as complete either.
    EXPECT_TRUE(events.empty());
}

TEST_F(Lesson, TheBaseLessonStartsButAcceptsNoNote) {
    auto* base = Engine::GameObject::Create("Base")->AddComponent<MelodyTask>();
    int starts = 0, correct = 0;
    base->OnTaskStart.AddListener([&] { ++starts; });
    base->OnCorrectTonePress.AddListener([&] { ++correct; });
    base->StartTask(Sheet(2, {{Note::C, 4}, {Note::D, 2}}), Refs(keys));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(base->IsTask());
    // The first note has no wait, and D waits for C's length of 2 / 4 = 0.5 s. D's own length of 1
    // s is not in the list, as nothing follows it.
    EXPECT_EQ(base->Delays, (std::vector<float>{0.0f, 0.5f}));
    // Called directly because the fixture's subscription feeds only its own task. The tap below
    // therefore does not reach this lesson a second time.
    base->SetNoteInput(Key(Note::C));
    Tap(ScreenOf(Key(Note::C)));
    EXPECT_EQ(correct, 0);
    EXPECT_TRUE(Key(Note::C)->Interactable);
}

// ---- The flowers ----

class Flowers : public Lesson {
protected:
    // `flowers` flowers of `pictures` pictures each, under a progress bar of the lesson.
    void MakeFlowers(int flowers, int pictures) {
        auto* go = Engine::GameObject::Create("Progress");
        // Kept inactive while the parts are put together, so that the bar wakes with its task and
        // its flowers already set.
        go->SetActive(false);
        bar = go->AddComponent<MelodyProgressBar>();
        bar->m_MelodyTask = task;
        for (int f = 0; f < flowers; ++f) {
            auto* flower = Engine::GameObject::Create("Flower", go->transform())->AddComponent<Flower>();
            // The first picture is the ungrown state, so a flower of 4 pictures has 3 stages to
            // grow.
            for (int p = 0; p < pictures; ++p)
                flower->m_Upgrades.push_back(Engine::GameObject::Create("Stage", flower->transform()));
            row.push_back(flower);
            // The order in this list is the order of growth: a flower is completed before the next
            // one begins.
            bar->m_Flowers.push_back(flower);
        }
        go->SetActive(true);
    }
    int Grown() const {
        int total = 0;
        for (auto* f : row) total += f->UpgradeIndex();
        return total;
    }
    // Plays every note of the lesson in turn and writes how many stages each one grew.
    std::vector<int> PlayAll(int notes) {
        std::vector<int> grown;
        for (int i = 0; i < notes; ++i) {
            const int before = Grown();
            NoteInput* key = Offered();
            // The last played key stays lit until the next offer. The 60 frames stepped after each
            // tap keep Offered from returning that old key here.
            if (!key) StepUntil([&] { return (key = Offered()) != nullptr; }, 200, FRAME);
            EXPECT_TRUE(key);
            // Ends with a shorter list, which then differs from the one the test expects.
            if (!key) break;
            Tap(ScreenOf(key));
            grown.push_back(Grown() - before);
            StepFrames(60, FRAME);
        }
        return grown;
    }
    MelodyProgressBar* bar = nullptr;
    std::vector<Flower*> row;
};

TEST_F(Flowers, FourNotesShareSixStagesTwoOneTwoOne) {
    MakeFlowers(2, 4);  // 3 + 3 stages
    Start(Sheet(2, {{Note::C, 4}, {Note::D, 4}, {Note::E, 4}, {Note::C, 4}}));
    // Six stages over four notes make 1.5 a note. The running shares 1.5, 3, 4.5 and 6 are met by
    // whole totals of 2, 3, 5 and 6, hence steps of 2, 1, 2 and 1.
    EXPECT_EQ(PlayAll(4), (std::vector<int>{2, 1, 2, 1}));
    EXPECT_TRUE(row[0]->IsFullyUpgrade());
    EXPECT_TRUE(row[1]->IsFullyUpgrade());
}

TEST_F(Flowers, NineNotesGrowThreeFlowersOneStageEach) {
    MakeFlowers(3, 4);
    Start(Sheet(2, {{Note::C, 8},
                    {Note::D, 8},
                    {Note::E, 8},
                    {Note::C, 8},
                    {Note::D, 8},
                    {Note::E, 8},
                    {Note::C, 8},
                    {Note::D, 8},
                    {Note::E, 8}}));
    std::vector<int> grown;
    for (int i = 0; i < 9; ++i) {
        grown.push_back(PlayAll(1).front());
        // Three flowers of 3 stages take one stage from each of the nine notes, so the first is
        // full after the third note and the second after the sixth.
        if (i == 2) {
            EXPECT_TRUE(row[0]->IsFullyUpgrade() && !row[1]->IsFullyUpgrade());
        }
        if (i == 5) {
            EXPECT_TRUE(row[1]->IsFullyUpgrade() && !row[2]->IsFullyUpgrade());
        }
    }
    EXPECT_EQ(grown, std::vector<int>(9, 1));
    EXPECT_TRUE(row[2]->IsFullyUpgrade());
}

TEST_F(Flowers, ARestartClearsEveryFlower) {
    MakeFlowers(2, 3);
    auto sheet = Sheet(2, {{Note::C, 4}, {Note::D, 4}, {Note::E, 4}, {Note::D, 4}});
    Start(sheet);
    PlayAll(2);
    EXPECT_EQ(Grown(), 2);
    // Started while the lesson is still running, without a StopTask in between.
    Start(sheet);
    EXPECT_EQ(Grown(), 0);
    for (auto* f : row) EXPECT_EQ(f->UpgradeIndex(), 0);
    // Two flowers of 2 stages give four stages for four notes. A count left over from the first
    // run would disturb this even share.
    EXPECT_EQ(PlayAll(4), (std::vector<int>{1, 1, 1, 1}));
}

TEST_F(Flowers, AMelodyWithoutNotesGrowsNothingAndDividesNothingByZero) {
    MakeFlowers(2, 3);
    Start(Sheet(2, {}));
    // With no notes there is no share of stages to work out, so the signal has to leave the
    // flowers as they are.
    task->OnCorrectTonePress.Invoke();  // as a stray signal would
    EXPECT_EQ(Grown(), 0);
    // A grown flower asked to grow again stays as it is.
    for (int i = 0; i < 5; ++i) row[0]->Upgrade();
    // Three pictures allow two stages, and the other three of the five calls change nothing.
    EXPECT_EQ(row[0]->UpgradeIndex(), 2);
    EXPECT_TRUE(row[0]->IsFullyUpgrade());
}

}  // namespace
