// The French horn and the guitar in the whole program: the horn reached from the games menu and
// played with injected touches, the guitar's strings pulled and plucked, and pictures of both.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include "app/SceneQueries.h"
#include "app/StartupOrder.h"
#include "audio/core/AudioControllerBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "music/guitar/AcousticGuitarSlideEffect.h"
#include "music/guitar/GuitarEqualizer.h"
#include "music/guitar/GuitarRainbow.h"
#include "music/guitar/GuitarSkin.h"
#include "music/guitar/GuitarStringInputView.h"
#include "music/horn/FrenchHornNoteInputView.h"
#include "music/horn/FrenchHornTubeView.h"
#include "music/keys/NoteInput.h"
#include "music/melodies/Playback.h"
#include "shell/menu/MainMenu.h"
#include "app/GameProgram.h"
#include "support/EngineTest.h"

namespace {
using MusicalInstruments::NoteInput;

constexpr float FRAME = 1.0f / 30;

class HornAndGuitarApp : public AppTest::GameProgram {
protected:
    HornAndGuitarApp() : GameProgram(FRAME, 1.5f) {}  // the fade from the menu ends
    static int Ringing() {
        auto* group = Zelq::Audio::AudioControllerBase::GetGroup(3);
        return group ? static_cast<int>(group->GetAllPlaying().size()) : 0;
    }
};

TEST_F(HornAndGuitarApp, TheFrenchHornFromTheGamesMenuLightsItsTubingWhileAKeyIsHeld) {
    ASSERT_TRUE(OpenFromTheGamesMenu("FrenchHorn", 960, 540));
    auto keys = AppTest::All<NoteInput>();
    ASSERT_EQ(keys.size(), 9u) << "eight keys and the bell";
    for (auto* key : keys) EXPECT_TRUE(key->LongHelper()->AudioClip) << key->Tone().Name() << " has its horn note";
    auto views = AppTest::All<MusicalInstruments::FrenchHornNoteInputView>();
    ASSERT_EQ(views.size(), 8u);
    auto* view = views[6];
    auto* key = view->GetComponent<NoteInput>();

    // Held for a second: the key sounds and its line runs half through the horn, the bell puffing.
    Engine::Input::QueuePointerDown(0, ScreenOf(key));
    StepFrames(30, FRAME);
    EXPECT_TRUE(key->IsPressed());
    EXPECT_EQ(Ringing(), 1);
    EXPECT_GT(view->Index(), view->PointCount() / 3);
    EXPECT_LT(view->Index(), view->PointCount() * 2 / 3);
    auto* tube = AppTest::One<MusicalInstruments::FrenchHornTubeView>();
    EXPECT_GT(tube->PlayingCount(), 0) << "notes puff out of the bell";
    Keep("horn_held");
    StepFrames(40, FRAME);
    EXPECT_EQ(view->Index(), view->PointCount()) << "the whole tube lit after 2 s";
    Engine::Input::QueuePointerUp(0, ScreenOf(key));
    StepFrames(70, FRAME);
    EXPECT_FALSE(key->IsPressed());
    EXPECT_EQ(view->Index(), 0) << "taken back after the release";

    // The bell is a key too, and the listen button plays the melody on the keys.
    NoteInput* bell = nullptr;
    for (auto* k : keys)
        if (k->Tone().Name() == "G3") bell = k;
    ASSERT_TRUE(bell);
    Engine::Input::QueuePointerDown(0, ScreenOf(bell));
    StepFrames(2, FRAME);
    EXPECT_TRUE(bell->IsPressed());
    EXPECT_TRUE(tube->m_Animator->GetBool(MusicalInstruments::FrenchHornTubeView::PLAY_BOOL)) << "the bell sounds";
    Engine::Input::QueuePointerUp(0, ScreenOf(bell));
    StepFrames(1, FRAME);
    Tap(CentreOf("Listen"));
    auto* playback = AppTest::One<MusicalInstruments::Playback>();
    ASSERT_TRUE(playback->IsPlaying());
    StepFrames(45, FRAME);
    int lit = 0;
    for (auto* v : views) lit += v->Index() > 0 ? 1 : 0;
    EXPECT_GE(lit, 1) << "the melody lights the keys it plays";

    // Home leads back to the games menu.
    Tap(CentreOf("Button FunGamesMenu"));
    EXPECT_TRUE(Arrive("FunGamesMenu"));
}

TEST_F(HornAndGuitarApp, TheGuitarsStringsArePulledStrummedAndSpringBack) {
    ASSERT_TRUE(Open("Guitar", 960, 540));
    auto strings = AppTest::All<MusicalInstruments::GuitarStringInputView>();
    ASSERT_EQ(strings.size(), 6u);
    for (auto* s : strings) EXPECT_TRUE(s->GetComponent<NoteInput>()->LongHelper()->AudioClip) << "nylon notes";
    EXPECT_TRUE(AppTest::One<MusicalInstruments::AcousticGuitarSlideEffect>()->m_SlideAudioClip) << "the slide was made";
    auto* low = strings.front();
    auto* body = low->m_Rigidbody2D.Get();
    const Engine::Vector3 rest = body->transform()->position();

    // Pulled up by a finger: the string follows, never more than a unit from its rest point.
    const Engine::Vector2 at = ScreenOf(low->GetComponent<NoteInput>());
    Engine::Input::QueuePointerDown(0, at);
    StepFrames(1, FRAME);
    Engine::Input::QueuePointerMove(0, at + Engine::Vector2{30, 14});
    StepFrames(2, FRAME);
    EXPECT_TRUE(low->IsMouseDown);
    EXPECT_GT(body->transform()->position().y, rest.y + 0.1f);
    EXPECT_LE((body->transform()->position() - rest).Magnitude(), 1.0f + 1e-4f);
    Keep("guitar_pulled");
    // Let go, it twangs back to rest.
    Engine::Input::QueuePointerUp(0, at + Engine::Vector2{30, 14});
    StepFrames(90, FRAME);
    EXPECT_FALSE(low->IsMouseDown);
    EXPECT_LT((body->transform()->position() - rest).Magnitude(), 0.05f);

    // A finger sliding across all six strums them; the equalizer and the rainbows answer.
    const Engine::Vector2 top = ScreenOf(strings.back()->GetComponent<NoteInput>());
    std::vector<std::string> played;
    auto listen = NoteInput::OnNotePress().Subscribe([&](NoteInput* key) { played.push_back(key->Tone().Name()); });
    Engine::Input::QueuePointerDown(0, at);
    StepFrames(1, FRAME);
    for (int i = 1; i <= 12; ++i) {
        Engine::Input::QueuePointerMove(0, at + (top - at) * (static_cast<float>(i) / 12));
        StepFrames(1, FRAME);
    }
    Engine::Input::QueuePointerUp(0, top);
    StepFrames(1, FRAME);
    EXPECT_EQ(played, (std::vector<std::string>{"E2", "A2", "D3", "G3", "B3", "E4"}));
    EXPECT_GE(Ringing(), 5);
    EXPECT_TRUE(AppTest::One<MusicalInstruments::GuitarRainbow>()->IsPlaying());
    StepFrames(12, FRAME);
    Keep("guitar_strummed");

    // The acoustic guitar's button changes the look and the sound.
    auto* skin = AppTest::One<MusicalInstruments::GuitarSkin>();
    const auto nylon = strings[2]->GetComponent<NoteInput>()->LongHelper()->AudioClip;
    Tap(CentreOf("Skin Acoustic"));
    EXPECT_EQ(skin->SelectedSkin(), 1);
    EXPECT_NE(strings[2]->GetComponent<NoteInput>()->LongHelper()->AudioClip, nylon) << "steel strings now";
    EXPECT_FALSE(skin->m_Skins[0].GuitarParts->activeSelf());
    EXPECT_TRUE(skin->m_Skins[1].GuitarParts->activeSelf());

    // The listen button picks a tune on the strings by itself.
    Tap(CentreOf("Listen"));
    auto* playback = AppTest::One<MusicalInstruments::Playback>();
    ASSERT_TRUE(playback->IsPlaying());
    EXPECT_TRUE(StepUntil([&] { return !playback->IsPlaying(); }, 30 * 20, FRAME)) << "the tune ends";
}

// ---- Pictures for a person to look at ----

struct Shot {
    const char* scene;
    int width, height;
    const char* name;
};
void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }
class HornAndGuitarPictures : public HornAndGuitarApp, public testing::WithParamInterface<Shot> {};

// Every key is on the screen and clear of the row of buttons at the top; a key held shows its
// light (the horn's tubing, the guitar's rainbows).
TEST_P(HornAndGuitarPictures, EveryKeyShowsBelowTheTopRow) {
    const Shot shot = GetParam();
    ASSERT_TRUE(Open(shot.scene, shot.width, shot.height));
    for (auto* key : AppTest::All<NoteInput>()) {
        const Engine::Vector2 at = ScreenOf(key);
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, static_cast<float>(shot.width));
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, static_cast<float>(shot.height) * 0.75f) << key->Tone().Name();
    }
    Keep(shot.name);
    auto keys = AppTest::All<NoteInput>();
    Engine::Input::QueuePointerDown(0, ScreenOf(keys[keys.size() / 2]));
    StepFrames(35, FRAME);
    Keep(std::string(shot.name) + "_playing");
    Engine::Input::QueuePointerUp(0, ScreenOf(keys[keys.size() / 2]));
    StepFrames(1, FRAME);
}

INSTANTIATE_TEST_SUITE_P(Screens, HornAndGuitarPictures,
                         testing::Values(Shot{"FrenchHorn", 1920, 1080, "horn_16x9"}, Shot{"FrenchHorn", 1024, 768, "horn_4x3"},
                                         Shot{"Guitar", 1920, 1080, "guitar_16x9"}, Shot{"Guitar", 1024, 768, "guitar_4x3"}),
                         [](const testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
