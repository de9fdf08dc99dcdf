// The key input: touches and slides press and release keys, the flags lock them, every press is
// announced before the look and the note, the note player restarts, fades and keeps to the cap.
#include <gtest/gtest.h>

#include "music/MusicTestKit.h"
#include "engine/ui/UiTestScene.h"
#include "engine/ui/events/EventSystem.h"

namespace {
using MusicTest::InstrumentTest;
using MusicTest::Note;
using MusicTest::NoteInput;
using MusicTest::Tone;
using Strings = std::vector<std::string>;

class KeyInput : public InstrumentTest {};

TEST_F(KeyInput, ASlideAcrossThreeKeysPressesAndReleasesEachInTurn) {
    Strings log;
    auto keys = MakeKeys(3, &log);
    std::vector<std::string> pressed;
    auto subscription = NoteInput::OnNotePress().Subscribe([&](NoteInput* key) { pressed.push_back(key->Tone().Name()); });

    Slide({ScreenOf(keys[0]), ScreenOf(keys[1]), ScreenOf(keys[2])});
    EXPECT_EQ(log, (Strings{"C4 press player", "C4 cancel player", "D4 press player", "D4 cancel player", "E4 press player",
                            "E4 cancel player"}));
    EXPECT_EQ(pressed, (Strings{"C4", "D4", "E4"})) << "a finger landing on a key presses it once";
    for (auto* key : keys) EXPECT_FALSE(key->IsPressed());
}

TEST_F(KeyInput, AFingerLiftedOverAKeyReachedBySlidingReleasesIt) {
    Strings log;
    auto keys = MakeKeys(2, &log);
    Engine::Input::QueuePointerDown(0, ScreenOf(keys[0]));
    StepFrames(1);
    Engine::Input::QueuePointerMove(0, ScreenOf(keys[1]));
    StepFrames(1);
    EXPECT_TRUE(keys[1]->IsPressed());
    Engine::Input::QueuePointerUp(0, ScreenOf(keys[1]));
    StepFrames(1);
    EXPECT_FALSE(keys[1]->IsPressed());
    EXPECT_EQ(log.back(), "D4 cancel player");
}

TEST_F(KeyInput, ATouchThatStartsOnAnInterfaceButtonOverAKeyPressesNothing) {
    Strings log;
    auto* key = MakeKey(Tone(Note::C, 4), 0, &log);
    ZelqTest::MakeEventSystem();
    auto* canvas = ZelqTest::MakeCanvas("Canvas");
    ZelqTest::MakeBox("Button", canvas->transform(), ScreenOf(key), {200, 200});
    Tap(ScreenOf(key));
    // Sliding from the button onto the key stays with the interface as well.
    Slide({ScreenOf(key), ScreenOf(key) + Engine::Vector2{20.0f, 300.0f}});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(RingingNotes(), 0);
}

TEST_F(KeyInput, WithoutPlayerInputTouchesDoNothingButCodeStillPlays) {
    Strings log;
    auto* key = MakeKey(Tone(Note::C, 4), 0, &log);
    key->PlayerInputAvailable = false;
    Tap(ScreenOf(key));
    EXPECT_TRUE(log.empty());
    key->Press(false);
    EXPECT_TRUE(key->IsPressed());
    Tap(ScreenOf(key));  // a touch does not release it either
    EXPECT_TRUE(key->IsPressed());
    key->Cancel(false);
    EXPECT_EQ(log, (Strings{"C4 press code", "C4 cancel code"}));
}

TEST_F(KeyInput, ALockedKeyTakesNoPressButAHeldOneIsStillReleased) {
    Strings log;
    auto* key = MakeKey(Tone(Note::C, 4), 0, &log);
    key->Interactable = false;
    Tap(ScreenOf(key));
    EXPECT_TRUE(log.empty());

    key->Interactable = true;
    Engine::Input::QueuePointerDown(0, ScreenOf(key));
    StepFrames(1);
    key->Interactable = false;  // the lesson locks it while the finger is down
    Engine::Input::QueuePointerUp(0, ScreenOf(key));
    StepFrames(1);
    EXPECT_EQ(log, (Strings{"C4 press player", "C4 cancel player"}));
    EXPECT_FALSE(key->IsPressed());
}

TEST_F(KeyInput, ThePressIsAnnouncedBeforeTheLookAndTheNoteAndMayChangeTheKey) {
    Strings log;
    auto* key = MakeKey(Tone(Note::C, 4), 0, &log);
    size_t viewEventsAtPress = 99;
    bool ringingAtPress = true;
    auto subscription = NoteInput::OnNotePress().Subscribe([&](NoteInput* pressed) {
        EXPECT_TRUE(pressed->IsPressed());
        viewEventsAtPress = log.size();
        ringingAtPress = pressed->LongHelper()->PlayingSound().IsLive();
        pressed->Interactable = false;
    });
    key->Press(true);
    EXPECT_EQ(viewEventsAtPress, 0u);
    EXPECT_FALSE(ringingAtPress);
    EXPECT_TRUE(key->LongHelper()->PlayingSound().IsLive());
    EXPECT_FALSE(key->Interactable);
}

TEST_F(KeyInput, PressingAgainRestartsTheNoteUnlessNotesOverlay) {
    auto* key = MakeKey(Tone(Note::C, 4), 0);
    key->Press(true);
    const auto first = key->LongHelper()->PlayingSound();
    StepFrames(5);
    key->Press(true);
    EXPECT_FALSE(first.IsLive()) << "the first note is cut";
    EXPECT_EQ(RingingNotes(), 1);

    key->LongHelper()->m_IsOverlaySounds = true;
    key->Press(true);
    EXPECT_EQ(RingingNotes(), 2);
}

TEST_F(KeyInput, AfterAReleaseTheNoteFadesLinearlyOverTheFalloutTimeAndStaysSilent) {
    auto* key = MakeKey(Tone(Note::C, 4), 0);
    key->LongHelper()->MaxVolume = 0.8f;
    key->Press(true);
    const auto note = key->LongHelper()->PlayingSound();
    StepFrames(2, 0.1f);
    key->Cancel(true);  // the fade's first step sets the full volume and counts this frame's time
    EXPECT_FLOAT_EQ(note.Volume(), 0.8f);
    StepFrames(1, 0.1f);
    EXPECT_NEAR(note.Volume(), 0.8f * 0.8f, 1e-4);
    StepFrames(2, 0.1f);
    EXPECT_NEAR(note.Volume(), 0.8f * 0.4f, 1e-4);
    StepFrames(2, 0.1f);  // 0.5 s after the release
    EXPECT_EQ(note.Volume(), 0.0f);
    StepFrames(3, 0.1f);
    EXPECT_EQ(note.Volume(), 0.0f);
    EXPECT_TRUE(note.IsLive()) << "a faded note runs on silently";
}

TEST_F(KeyInput, AFadeBeforeAnyNoteOrOfNoLengthIsHarmless) {
    auto* key = MakeKey(Tone(Note::C, 4), 0);
    key->Cancel(true);  // nothing played yet
    EXPECT_FALSE(key->LongHelper()->PlayingSound().IsLive());
    key->m_FalloutTime = 0;
    key->Press(true);
    key->Cancel(true);
    EXPECT_EQ(key->LongHelper()->PlayingSound().Volume(), 0.0f);
}

TEST_F(KeyInput, AKeyWithoutAClipOrALookStillCountsAsPressed) {
    auto* key = MakeKey(Tone(Note::C, 4), 0);
    key->LongHelper()->AudioClip = nullptr;
    key->m_NoteInputView = nullptr;
    key->Press(true);
    EXPECT_TRUE(key->IsPressed());
    EXPECT_TRUE(Logs().Contains("NULL AudioClip"));
    key->Cancel(true);
    EXPECT_FALSE(key->IsPressed());
}

// The instrument group keeps at most 15 notes: a press while 15 or more ring cuts the first 15.
TEST_F(KeyInput, TheCapCutsTheFirstFifteenNotesBeforeANewOne) {
    struct Case {
        int ringing;          // instrument notes ringing before the press
        bool ownNoteRinging;  // the pressed key's own note is the first of them
        int after;
    };
    for (const Case c : {Case{14, false, 15}, Case{15, false, 1}, Case{15, true, 15}, Case{17, false, 3}}) {
        SCOPED_TRACE(testing::Message() << c.ringing << (c.ownNoteRinging ? " with its own note" : ""));
        NoteInput* key = MakeKey(Tone(Note::C, 4), 0);
        if (c.ownNoteRinging) key->Press(false);
        // The others are started in the group directly: through keys the cap would hold them at 15.
        const auto clip = MusicTest::NoteClip("other");
        for (int i = c.ownNoteRinging ? 1 : 0; i < c.ringing; ++i) {
            auto request = Zelq::Audio::AudioControllerBase::Play(clip);
            Zelq::AudioHandlerExtensions::SetGroup(request, Zelq::StreamGroup::MUSIC_INSTRUMENTS).Play();
        }
        ASSERT_EQ(RingingNotes(), c.ringing);
        key->Press(true);
        EXPECT_EQ(RingingNotes(), c.after);
        EXPECT_TRUE(key->LongHelper()->PlayingSound().IsLive()) << "the new note always rings";
        Engine::Destroy(key->gameObject());
        Zelq::AudioController::Release(Zelq::StreamGroup::MUSIC_INSTRUMENTS);
        StepFrames(1);
    }
}

}  // namespace
