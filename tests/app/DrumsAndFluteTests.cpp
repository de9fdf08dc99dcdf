// The drum kit and the flute in the whole program, played with injected touches: pads, other kits,
// backing tracks and the pinwheel; holes, the equalizer's knob and the bubbles; and the tabs that
// lead from one instrument scene to another.
//
// ZELQ_SAVE_SHOTS=<folder> keeps the window's pictures for a person to look at.
#include <gtest/gtest.h>

#include "app/InstrumentApp.h"
#include "audio/game/AudioController.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"
#include "music/backing/BackgroundMusicButton.h"
#include "music/equalizer/EqualizerHandler.h"
#include "music/equalizer/EqualizerInstrument.h"
#include "music/melodies/Playback.h"
#include "music/instruments/DrumButtonInputView.h"
#include "music/instruments/FluteParticles.h"
#include "music/sounds/InstrumentSetSoundButton.h"
#include "music/tabs/InstrumentButton.h"
#include "music/toys/BubbleButton.h"
#include "music/toys/SpiralButton.h"

namespace {
using AppTest::InstrumentApp;
using MusicalInstruments::NoteInput;
namespace Tabs = MusicalInstruments::InstrumentsSceneSwitch;

int Playing(Zelq::StreamGroup group) {
    auto* streams = Zelq::AudioController::GetGroup(group);
    return streams ? static_cast<int>(streams->GetAllPlaying().size()) : 0;
}

std::string ClipOf(const NoteInput* key) {
    const auto& clip = key->LongHelper()->AudioClip;
    return clip ? clip->name() : "";
}

NoteInput* KeyOf(const std::string& tone) {
    for (auto* key : AppTest::All<NoteInput>())
        if (key->Tone().Name() == tone) return key;
    return nullptr;
}

// The current scene's tab is larger and cannot be pressed; a tab of another scene leads there.
void ExpectTabs(const std::string& current) {
    auto tabs = AppTest::All<Tabs::InstrumentButton>();
    ASSERT_EQ(tabs.size(), 7u);
    for (auto* tab : tabs) {
        const bool here = Zelq::SceneName(tab->Scene()) == current;
        EXPECT_EQ(tab->IsSelected(), here) << Zelq::SceneName(tab->Scene());
        EXPECT_EQ(tab->IsInteractable(), !here);
        EXPECT_FLOAT_EQ(tab->gameObject()->rectTransform()->sizeDelta().x, here ? 130 : 100);
    }
}

class DrumsAndFlute : public InstrumentApp {
protected:
    bool GoByTab(const std::string& scene) {
        Tap(CentreOf("Tab " + scene));
        return Arrive(scene);
    }
};

TEST_F(DrumsAndFlute, TheDrumKitPlaysItsPadsKitsTracksAndToys) {
    ASSERT_TRUE(Open("Drums"));
    auto keys = All<NoteInput>();
    ASSERT_EQ(keys.size(), 7u);
    for (auto* key : keys) EXPECT_NE(ClipOf(key), "") << key->Tone().Name() << " has its drum";
    ExpectTabs("Drums");

    // The bass drum bounces once however often it is hit meanwhile; every hit sounds.
    NoteInput* kick = KeyOf("C4");
    auto* bounce = kick->GetComponent<MusicalInstruments::DrumButtonInputView>();
    Tap(ScreenOf(kick));
    EXPECT_TRUE(bounce->IsAnimating());
    EXPECT_EQ(Ringing(), 1);
    Tap(ScreenOf(kick));
    EXPECT_TRUE(bounce->IsAnimating());
    EXPECT_TRUE(StepUntil([&] { return !bounce->IsAnimating(); }, 30));
    for (const char* tone : {"D4", "E4", "F4", "G4", "A4", "B4"}) {
        Tap(ScreenOf(KeyOf(tone)));
        EXPECT_TRUE(KeyOf(tone)->GetComponent<MusicalInstruments::DrumButtonInputView>()->IsAnimating()) << tone;
    }

    // The robot's kit, then the kit it started with once the robot is tapped again.
    const std::string standard = ClipOf(kick);
    auto sounds = All<MusicalInstruments::InstrumentSetSoundButton>();
    ASSERT_EQ(sounds.size(), 2u);
    Tap(ScreenOf(sounds[0]));
    EXPECT_TRUE(sounds[0]->IsActive());
    EXPECT_NE(ClipOf(kick).find("Electronic"), std::string::npos) << ClipOf(kick);
    Tap(ScreenOf(sounds[1]));
    EXPECT_FALSE(sounds[0]->IsActive());
    EXPECT_NE(ClipOf(kick).find("Latin"), std::string::npos) << ClipOf(kick);
    Tap(ScreenOf(sounds[1]));
    EXPECT_EQ(ClipOf(kick), standard);

    // A backing track plays along until tapped again; another one takes its place.
    auto tracks = All<MusicalInstruments::BackgroundMusicButton>();
    ASSERT_EQ(tracks.size(), 3u);
    Tap(ScreenOf(tracks[0]));
    EXPECT_TRUE(tracks[0]->IsActive());
    EXPECT_TRUE(tracks[0]->Music().IsPlaying()) << "the track was rendered and plays";
    StepFrames(30);
    Tap(ScreenOf(tracks[2]));
    EXPECT_FALSE(tracks[0]->IsActive());
    EXPECT_TRUE(tracks[2]->IsActive());
    Tap(ScreenOf(tracks[2]));
    EXPECT_EQ(Playing(Zelq::StreamGroup::MUSIC), 0);

    auto* pinwheel = One<MusicalInstruments::SpiralButton>();
    ASSERT_TRUE(pinwheel);
    Engine::Input::QueuePointerDown(0, ScreenOf(pinwheel));
    StepFrames(2);
    EXPECT_TRUE(pinwheel->IsTurningOut());
    Engine::Input::QueuePointerUp(0, ScreenOf(pinwheel));
    StepFrames(2);
    EXPECT_TRUE(pinwheel->IsTurningBack());

    ASSERT_TRUE(GoByTab("Flute"));
}

TEST_F(DrumsAndFlute, TheFlutePlaysItsHolesChangesItsSoundAndBlowsBubbles) {
    ASSERT_TRUE(Open("Flute"));
    auto keys = All<NoteInput>();
    ASSERT_EQ(keys.size(), 8u);
    for (auto* key : keys) EXPECT_NE(ClipOf(key).find("Flute"), std::string::npos) << key->Tone().Name();
    ExpectTabs("Flute");

    // A held hole blows notes out of the flute; letting go stops them.
    auto* breath = One<MusicalInstruments::FluteParticles>();
    Engine::Input::QueuePointerDown(0, ScreenOf(keys[3]));
    StepFrames(10);
    EXPECT_TRUE(keys[3]->IsPressed());
    EXPECT_EQ(breath->Playing(), 1);
    Engine::Input::QueuePointerUp(0, ScreenOf(keys[3]));
    StepFrames(1);
    EXPECT_FALSE(keys[3]->IsPressed());

    // The trumpet's picture draws the knob to it and the holes sound like a trumpet.
    auto* knob = One<MusicalInstruments::Equalizer::Handler>();
    Engine::Component* trumpet = nullptr;
    for (auto* instrument : All<MusicalInstruments::Equalizer::Instrument>())
        if (instrument->gameObject()->name() == "Instrument trumpet") trumpet = instrument;
    ASSERT_TRUE(knob && trumpet);
    Tap(ScreenOf(trumpet));
    StepFrames(30);
    EXPECT_NEAR(knob->transform()->position().x, trumpet->transform()->position().x, 1e-3);
    EXPECT_NE(ClipOf(keys[0]).find("Trumpet"), std::string::npos) << ClipOf(keys[0]);
    // Dragged past the last instrument, the knob stays at the slider's end.
    const Engine::Vector3 end = knob->m_RightBorder->position();
    Engine::Input::QueuePointerDown(0, ScreenOf(knob));
    StepFrames(1);
    Engine::Input::QueuePointerMove(0, ScreenOf(end + Engine::Vector3{3, 0, 0}));
    StepFrames(1);
    Engine::Input::QueuePointerUp(0, ScreenOf(end + Engine::Vector3{3, 0, 0}));
    StepFrames(1);
    EXPECT_NEAR(knob->transform()->position().x, end.x, 1e-3);

    auto* bubbles = One<MusicalInstruments::BubbleButton>();
    Tap(ScreenOf(bubbles));
    EXPECT_TRUE(bubbles->IsBlowing());
    EXPECT_TRUE(StepUntil([&] { return !bubbles->IsBlowing(); }, 600));

    // Listening to the melody plays every hole it needs and then gives the holes back.
    Tap(CentreOf("Listen"));
    auto* playback = One<MusicalInstruments::Playback>();
    EXPECT_TRUE(playback->IsPlaying());
    EXPECT_TRUE(StepUntil([&] { return !playback->IsPlaying(); }, 60 * 40));

    // (Only one switch per test: the program may show an advert on the next.)
    ASSERT_TRUE(GoByTab("Xylophone"));
    ExpectTabs("Xylophone");

    // The xylophone's toggles give its bars other sounds; the chosen toggle is the larger one.
    auto* bar = KeyOf("E4");
    EXPECT_NE(ClipOf(bar).find("Xylophone"), std::string::npos) << ClipOf(bar);
    Tap(CentreOf("Sound bell"));
    EXPECT_NE(ClipOf(bar).find("Glockenspiel"), std::string::npos) << ClipOf(bar);
    EXPECT_FLOAT_EQ(Engine::GameObject::Find("Sound bell")->rectTransform()->sizeDelta().x, 120);
    EXPECT_FLOAT_EQ(Engine::GameObject::Find("Sound star")->rectTransform()->sizeDelta().x, 100);
    Tap(CentreOf("Sound teddy-bear"));
    EXPECT_NE(ClipOf(bar).find("MusicBox"), std::string::npos) << ClipOf(bar);
}

// ---- Pictures for a person to look at ----

struct Shot {
    const char* scene;
    int width, height;
    const char* name;
};
void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }
class InstrumentKitPictures : public InstrumentApp, public testing::WithParamInterface<Shot> {};

// Every pad and hole is on the screen, clear of the top row of buttons, and the scene shows with
// its pieces playing.
TEST_P(InstrumentKitPictures, EveryKeyShowsBelowTheTopRow) {
    const Shot shot = GetParam();
    ASSERT_TRUE(Open(shot.scene, shot.width, shot.height));
    ExpectKeysOnScreen(shot.width, shot.height, 0.72f);
    Keep(shot.name);
    for (auto* key : All<NoteInput>()) key->Press(true);
    if (auto* bubbles = One<MusicalInstruments::BubbleButton>()) Tap(ScreenOf(bubbles));
    if (auto tracks = All<MusicalInstruments::BackgroundMusicButton>(); !tracks.empty()) Tap(ScreenOf(tracks[1]));
    StepFrames(8);
    Keep(std::string(shot.name) + "_playing");
}

INSTANTIATE_TEST_SUITE_P(Screens, InstrumentKitPictures,
                         testing::Values(Shot{"Drums", 1920, 1080, "drums_16x9"}, Shot{"Drums", 1024, 768, "drums_4x3"},
                                         Shot{"Flute", 1920, 1080, "flute_16x9"}, Shot{"Flute", 1024, 768, "flute_4x3"}),
                         [](const testing::TestParamInfo<Shot>& info) { return std::string(info.param.name); });

}  // namespace
