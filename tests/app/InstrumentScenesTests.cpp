// The instrument scenes in the whole program, opened as the start-scene option opens them, played
// with injected touches: a finger sliding across the piano, the xylophone's bars and listen
// button, and the piano lesson played through to its celebration and the next lesson.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/StartupOrder.h"
#include "audio/core/AudioControllerBase.h"
#include "content/ContentRegistry.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/image/ImageFile.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/ZelqSettings.h"
#include "music/instruments/MusicalInstrumentController.h"
#include "music/keys/NoteInput.h"
#include "music/lesson/Flower.h"
#include "music/lesson/PianoMelodyTask.h"
#include "music/melodies/Playback.h"
#include "music/notes/NoteSheet.h"
#include "app/InstrumentApp.h"
#include "app/SceneQueries.h"
#include "support/EngineTest.h"

namespace {
using AppTest::InstrumentApp;
using MusicalInstruments::NoteInput;

TEST_F(InstrumentApp, AFingerSlidingAcrossThePianoPlaysEveryKeyInTurn) {
    ASSERT_TRUE(Open("Piano"));
    EXPECT_EQ(Engine::Audio::WantedBufferFrames(), 256) << "the instrument asks for the small buffer";
    auto keys = All<NoteInput>();
    ASSERT_EQ(keys.size(), 8u);
    for (auto* key : keys) EXPECT_TRUE(key->LongHelper()->AudioClip) << key->Tone().Name() << " has its piano note";

    std::vector<std::string> played;
    auto listen = NoteInput::OnNotePress().Subscribe([&](NoteInput* key) { played.push_back(key->Tone().Name()); });
    const Engine::Vector2 from = ScreenOf(keys.front()), to = ScreenOf(keys.back());
    Engine::Input::QueuePointerDown(0, from);
    StepFrames(1);
    for (int i = 1; i <= 40; ++i) {
        Engine::Input::QueuePointerMove(0, from + (to - from) * (static_cast<float>(i) / 40.0f));
        StepFrames(1);
    }
    EXPECT_EQ(Ringing(), 8) << "every key reached sounds";
    Engine::Input::QueuePointerUp(0, to);
    StepFrames(1);
    EXPECT_EQ(played, (std::vector<std::string>{"C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"}));
    for (auto* key : keys) EXPECT_FALSE(key->IsPressed());

    // The listen button plays the melody with the bees, and stops it.
    Tap(CentreOf("Listen"));
    auto* playback = One<MusicalInstruments::Playback>();
    EXPECT_TRUE(playback->IsPlaying());
    StepFrames(60);
    Tap(CentreOf("Listen"));
    EXPECT_FALSE(playback->IsPlaying());

    // Leaving for a scene without instruments gives the mixer its own buffer back.
    Zelq::SceneManagement::SceneLoaderBase::SwitchToScene("FunGamesMenu");
    ASSERT_TRUE(StepUntil([] { return Engine::SceneManager::GetActiveScene().name() == "FunGamesMenu"; }, 300));
    EXPECT_EQ(Engine::Audio::WantedBufferFrames(), Engine::Audio::MAX_BUFFER_FRAMES);
}

TEST_F(InstrumentApp, TheXylophonePlaysItsBarsAndItsMelody) {
    ASSERT_TRUE(Open("Xylophone"));
    auto bars = All<NoteInput>();
    ASSERT_EQ(bars.size(), 8u);
    for (auto* bar : bars) EXPECT_TRUE(bar->LongHelper()->AudioClip);
    Tap(ScreenOf(bars[4]));
    EXPECT_EQ(Ringing(), 1);
    Tap(CentreOf("Listen"));
    ASSERT_TRUE(StepUntil([] { return One<MusicalInstruments::Playback>()->IsPlaying(); }, 10));
    EXPECT_TRUE(StepUntil([] { return !One<MusicalInstruments::Playback>()->IsPlaying(); }, 60 * 20)) << "the melody ends";
}

TEST_F(InstrumentApp, ThePianoLessonIsPlayedThroughCelebratedAndBegunAgain) {
    ASSERT_TRUE(Open("PianoPlayMelody"));
    auto* lesson = One<MusicalInstruments::PianoMelodyTask>();
    auto* controller = One<MusicalInstruments::MusicalInstrumentController>();
    auto flowers = All<MusicalInstruments::Flower>();
    ASSERT_TRUE(lesson && controller);
    ASSERT_EQ(flowers.size(), 4u);
    EXPECT_TRUE(lesson->IsTask());
    int celebrated = 0;
    controller->m_OnTaskCongratulationComplete.AddListener([&] { ++celebrated; });

    // The child plays each note when its key lights (a wrong key first, which plays nothing).
    const int notes = lesson->NotesCount();
    ASSERT_GT(notes, 8);
    for (int i = 0; i < notes; ++i) {
        ASSERT_TRUE(StepUntil([&] { return lesson->TaskTone.has_value(); }, 300)) << "note " << i;
        NoteInput *lit = nullptr, *other = nullptr;
        for (auto* key : All<NoteInput>()) (key->Tone().Equals(lesson->TaskTone) ? lit : other) = key;
        ASSERT_TRUE(lit);
        if (i == 0) {
            // Only the awaited key's bee glows.
            StepFrames(2);
            int glowing = 0;
            for (auto* sprite : All<Engine::SpriteRenderer>())
                if (sprite->gameObject()->name() == "Glow") {
                    ++glowing;
                    EXPECT_EQ(sprite->transform()->parent()->parent(), lit->transform());
                }
            EXPECT_EQ(glowing, 1);
            Tap(ScreenOf(other));
            EXPECT_EQ(lesson->Index(), 0);
        }
        Tap(ScreenOf(lit));
    }
    EXPECT_FALSE(lesson->IsTask());
    for (auto* flower : flowers) EXPECT_TRUE(flower->IsFullyUpgrade()) << "every flower in bloom";
    EXPECT_TRUE(
        Zelq::Audio::AudioControllerBase::IsSoundPlaying(MusicalInstruments::MusicalInstrumentController::TASK_COMPLETE_VOICE) ||
        !Zelq::Audio::AudioControllerBase::GetSound(MusicalInstruments::MusicalInstrumentController::TASK_COMPLETE_VOICE))
        << "the praise, when the voice was made";

    // The celebration: the melody plays itself with the bees, then the jingle, then a new lesson.
    auto* playback = One<MusicalInstruments::Playback>();
    ASSERT_TRUE(StepUntil([&] { return playback->IsPlaying(); }, 120));
    ASSERT_TRUE(StepUntil([&] { return celebrated == 1; }, 60 * 40));
    EXPECT_TRUE(lesson->IsTask());
    EXPECT_EQ(lesson->Index(), 0);
    for (auto* flower : flowers) EXPECT_EQ(flower->UpgradeIndex(), 0) << "the flowers start again";
}

// ---- Pictures for a person to look at, at the sizes a parent's screens have ----

struct Shot {
    const char* scene;
    int width, height;
    const char* name;
};
void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }
class InstrumentPictures : public InstrumentApp, public testing::WithParamInterface<Shot> {};

// Every key is on the screen, clear of the buttons' row, and the scene shows in its picture: the
// piano with its bees dancing, the xylophone, the lesson with its flowers half grown.
TEST_P(InstrumentPictures, EveryKeyShowsBelowTheButtons) {
    const Shot shot = GetParam();
    ASSERT_TRUE(Open(shot.scene, shot.width, shot.height));
    ExpectKeysOnScreen(shot.width, shot.height, 0.62f);
    Keep(std::string(shot.name));
    if (std::string(shot.scene) == "Piano") {
        Tap(CentreOf("Listen"));
        StepFrames(50);
        Keep(std::string(shot.name) + "_bees_dancing");
    } else if (std::string(shot.scene) == "PianoPlayMelody") {
        auto* lesson = One<MusicalInstruments::PianoMelodyTask>();
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(StepUntil([&] { return lesson->TaskTone.has_value(); }, 300));
            for (auto* key : All<NoteInput>())
                if (key->Tone().Equals(lesson->TaskTone)) Tap(ScreenOf(key));
        }
        StepFrames(15);
        Keep(std::string(shot.name) + "_growing");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, InstrumentPictures,
                         testing::Values(Shot{"Piano", 1920, 1080, "piano_16x9"}, Shot{"Piano", 1280, 1024, "piano_5x4"},
                                         Shot{"Piano", 2520, 1080, "piano_21x9"}, Shot{"Xylophone", 1920, 1080, "xylophone_16x9"},
                                         Shot{"Xylophone", 1024, 768, "xylophone_4x3"},
                                         Shot{"PianoPlayMelody", 1920, 1080, "lesson_16x9"},
                                         Shot{"PianoPlayMelody", 1280, 1024, "lesson_5x4"}),
                         [](const testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
