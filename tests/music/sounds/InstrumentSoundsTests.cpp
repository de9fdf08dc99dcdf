// Choosing an instrument's sound (sound buttons, toggles, the equalizer), backing tracks on a
// stepped clock, and the instrument scenes' tabs.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "music/MusicTestKit.h"
#include "music/backing/BackgroundMusicButton.h"
#include "music/banks/InstrumentSoundSetter.h"
#include "music/banks/MusicInstrument.h"
#include "music/equalizer/EqualizerHandler.h"
#include "music/equalizer/EqualizerInstrument.h"
#include "music/equalizer/SoundEqualizer.h"
#include "music/guitar/GuitarBackgroundMusicButton.h"
#include "music/sounds/InstrumentSetSoundButton.h"
#include "music/sounds/InstrumentSoundSwitch.h"
#include "music/sounds/InstrumentSwitchToggle.h"
#include "music/tabs/InstrumentsSceneSwitch.h"

namespace {
using MusicBubbleGame::MusicInstrument;
using namespace MusicalInstruments;
using MusicTest::Note;
using MusicTest::NoteClip;
using MusicTest::Tone;

// A bank whose C4 plays the clip "<name> C4".
std::shared_ptr<const MusicInstrument> Bank(const std::string& name) {
    // The bank's name goes into its only clip's name, so one string tells which bank the key
    // received: Bank("violin") yields "violin C4".
    auto bank = std::make_shared<MusicInstrument>();
    bank->m_Name = name;
    bank->m_Notes.push_back({Tone(Note::C, 4), NoteClip(name + " C4", 0.1f), nullptr});
    return bank;
}

// One C4 key and a setter that knows only that key. Whatever chooses an instrument works through
// the setter, and the tests judge the choice by the name of the clip the key ends up holding.
class InstrumentSounds : public MusicTest::InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        key = MakeKey(Tone(Note::C, 4), 0);
        setter = key->gameObject()->AddComponent<InstrumentSoundSetter>();
        setter->m_NoteInputs = {key};
    }
    // Reads the clip assigned to the key, not one being played, so a test can check a choice
    // without pressing the key. The key must hold a clip, as the pointers are followed unchecked.
    [[nodiscard]] std::string Sound() const { return key->LongHelper()->AudioClip->name(); }

    MusicTest::NoteInput* key = nullptr;
    InstrumentSoundSetter* setter = nullptr;
};

// ---- Sound buttons ----

struct GroupCase {
    const char* taps;  // buttons tapped in turn: A and B of group 1, C of group 2
    const char* on;    // the buttons on afterwards
    // The bank's name only; the test appends " C4" before comparing.
    const char* sound;
};
// GoogleTest finds this overload by its name and prints a failing case as its taps, for example
// ABB.
void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.taps; }

class SoundButtons : public InstrumentSounds, public testing::WithParamInterface<GroupCase> {};

TEST_P(SoundButtons, ActAsRadioButtonsThatCanBeSwitchedOff) {
    auto* host = Engine::GameObject::Create("Sounds");
    auto* sounds = host->AddComponent<InstrumentSoundSwitch>();
    sounds->m_InstrumentSoundSetter = setter;
    // The bank the key falls back to when a tap switches a button off.
    sounds->m_DefaultMusicInstrument = Bank("piano");
    // A map keyed by letter is walked in alphabetical order, so the string of active buttons reads
    // "AC" in whatever order they were tapped.
    std::map<char, InstrumentSetSoundButton*> buttons;
    for (auto [name, group] : {std::pair{'A', 1}, {'B', 1}, {'C', 2}}) {
        auto* go = Engine::GameObject::Create(std::string(1, name));
        auto* button = go->AddComponent<InstrumentSetSoundButton>();
        button->m_Group = group;
        button->m_MusicInstrument = Bank(std::string(1, name));
        // Has to differ from the tint of a button that is off, or the tint comparison below would
        // fail for those buttons.
        button->m_ActiveColor = {1, 0.8f, 0.2f, 1};
        button->m_MainButtonImage = go->AddComponent<Engine::SpriteRenderer>();
        buttons[name] = button;
    }
    // Walks the string to its terminating zero. A case may only use A, B and C: any other letter
    // would make the map insert a null button, which is then called.
    for (const char* t = GetParam().taps; *t; ++t) buttons[*t]->OnMouseUpAsButton();

    std::string on;
    for (auto& [name, button] : buttons) {
        if (button->IsActive()) on += name;
        const Engine::Color tint = button->m_MainButtonImage->color;
        // Comparing the two truth values checks both directions: an active button must have the
        // tint, and an inactive one must not.
        EXPECT_EQ(tint == button->m_ActiveColor, button->IsActive()) << name << " is tinted exactly while on";
    }
    EXPECT_EQ(on, GetParam().on);
    EXPECT_EQ(Sound(), std::string(GetParam().sound) + " C4");
}

// Buttons exclude each other only within a group: in AB the tap on B turns A off, while in AC both
// stay on and the last tap decides the sound. Switching a button off brings back the default bank
// even if another group still has one on, so ACC leaves A lit but sounds the piano.
INSTANTIATE_TEST_SUITE_P(Taps, SoundButtons,
                         testing::Values(GroupCase{"A", "A", "A"}, GroupCase{"AB", "B", "B"}, GroupCase{"ABB", "", "piano"},
                                         GroupCase{"AA", "", "piano"}, GroupCase{"AC", "AC", "C"}, GroupCase{"ACC", "A", "piano"},
                                         GroupCase{"ABA", "A", "A"}));

TEST_F(InstrumentSounds, TheToggleThatTurnsOnGrowsAndSetsItsBank) {
    auto* group = Engine::GameObject::CreateUI("Toggles");
    std::vector<Engine::UI::Toggle*> toggles;
    std::vector<Engine::RectTransform*> rects;
    for (const char* name : {"violin", "bells"}) {
        auto* go = Engine::GameObject::CreateUI(name, group->transform());
        auto* toggle = go->AddComponent<Engine::UI::Toggle>();
        // Both toggles start off, so the later SetIsOn(true) is a real change, and setting this
        // state raises no notification.
        toggle->SetIsOnWithoutNotify(false);
        auto* chooser = go->AddComponent<InstrumentSwitchToggle>();
        chooser->m_InstrumentSoundSetter = setter;
        chooser->m_MusicInstrument = Bank(name);
        chooser->m_RectTransforms = {go->rectTransform()};
        toggles.push_back(toggle);
        rects.push_back(go->rectTransform());
    }
    // Gives the key a known sound first, so "bells C4" can only come from the toggle.
    setter->SetMusicInstrument(Bank("piano"));
    setter->SetSounds();

    toggles[1]->SetIsOn(true);
    EXPECT_EQ(Sound(), "bells C4");
    // The test sets neither size: 120 while on and 100 while off come from the components' own
    // defaults.
    EXPECT_EQ(rects[1]->sizeDelta(), (Engine::Vector2{120, 120}));
    toggles[1]->SetIsOn(false);
    EXPECT_EQ(Sound(), "bells C4") << "switching off changes no sound";
    EXPECT_EQ(rects[1]->sizeDelta(), (Engine::Vector2{100, 100}));
    toggles[0]->SetIsOn(true);
    EXPECT_EQ(Sound(), "violin C4");
}

// ---- The equalizer ----

class EqualizerTest : public InstrumentSounds {
protected:
    void SetUp() override {
        InstrumentSounds::SetUp();
        auto* slider = Engine::GameObject::Create("Slider");
        for (float x : {-4.0f, 4.0f}) {
            auto* border = Engine::GameObject::Create("Border", slider->transform());
            border->transform()->SetPosition({x, 3, 0});
            (x < 0 ? left : right) = border->transform();
        }
        auto* knob = Engine::GameObject::Create("Knob", slider->transform());
        knob->transform()->SetPosition({0, 3, 0});
        // Gives the knob an area of one unit by one around its centre, where the drag test puts
        // the pointer down.
        knob->AddComponent<Engine::BoxCollider2D>()->size = {1, 1};
        handler = knob->AddComponent<Equalizer::Handler>();
        handler->m_LeftBorder = left;
        handler->m_RightBorder = right;
        for (auto [name, x] : {std::pair{"violin", -3.0f}, {"bells", 0.0f}, {"trumpet", 3.0f}}) {
            auto* go = Engine::GameObject::Create(name, slider->transform());
            // The instruments stand one unit below the knob's line and inside the borders, so a
            // knob that took over their height as well as their x would show up.
            go->transform()->SetPosition({x, 2, 0});
            auto* picture = Engine::GameObject::Create("Picture", go->transform());
            auto* instrument = go->AddComponent<Equalizer::Instrument>();
            instrument->m_SelectedImage = picture->transform();
            instrument->m_ActiveScale = {1.3f, 1.3f, 1};
            instrument->m_MusicInstrument = Bank(name);
            handler->m_Instruments.emplace_back(instrument);
            instruments.push_back(instrument);
        }
        auto* listener = Engine::GameObject::Create("Sound");
        // Kept inactive while its fields are filled, so the listener first becomes active with
        // both the handler and the setter in place.
        listener->SetActive(false);
        auto* sounds = listener->AddComponent<Equalizer::SoundEqualizer>();
        sounds->m_Handler = handler;
        sounds->m_InstrumentSoundSetter = setter;
        listener->SetActive(true);
        StepFrames(1);
    }
    [[nodiscard]] float KnobX() const { return handler->transform()->position().x; }

    Engine::Transform *left = nullptr, *right = nullptr;
    Equalizer::Handler* handler = nullptr;
    std::vector<Equalizer::Instrument*> instruments;
};

TEST_F(EqualizerTest, DraggingTheKnobStopsAtEitherBorderAndChoosesNothing) {
    const Engine::Vector2 knob = ScreenOf(handler->transform()->position());
    // Pointer events are only queued here and take effect in the next frame, which is why each one
    // is followed by a step.
    Engine::Input::QueuePointerDown(0, knob);
    StepFrames(1);
    Engine::Input::QueuePointerMove(0, ScreenOf(Engine::Vector3{2, 3, 0}));
    StepFrames(1);
    EXPECT_NEAR(KnobX(), 2, 1e-3);
    // Beyond the right border and two units below the slider, so one move tests both the limit on
    // x and the fixed height.
    Engine::Input::QueuePointerMove(0, ScreenOf(Engine::Vector3{9, 1, 0}));
    StepFrames(1);
    EXPECT_FLOAT_EQ(KnobX(), 4) << "held at the right border";
    EXPECT_FLOAT_EQ(handler->transform()->position().y, 3) << "the knob keeps its height";
    Engine::Input::QueuePointerMove(0, ScreenOf(Engine::Vector3{-9, 3, 0}));
    StepFrames(1);
    EXPECT_FLOAT_EQ(KnobX(), -4) << "held at the left border";
    Engine::Input::QueuePointerUp(0, ScreenOf(Engine::Vector3{-9, 3, 0}));
    StepFrames(1);
    // Still the clip the key had from the start, although the knob was dragged across the
    // instruments' positions.
    EXPECT_EQ(Sound(), "note C4");
    for (auto* i : instruments) EXPECT_FALSE(i->IsSelected());
}

TEST_F(EqualizerTest, ATappedInstrumentDrawsTheKnobAndSetsItsSound) {
    instruments[2]->Click();
    EXPECT_EQ(Sound(), "trumpet C4") << "the sound changes with the tap";
    EXPECT_TRUE(instruments[2]->IsSelected());
    StepFrames(6);  // 0.1 s of the 0.25 s glide, linear
    // The knob glides from 0 to 3, so after 0.1 s it is at 3 * 0.1 / 0.25 = 1.2. A frame moves it
    // 0.2, so the tolerance of 0.1 catches a glide that is one frame off.
    EXPECT_NEAR(KnobX(), 1.2f, 0.1f);
    // A new choice replaces the glide; a drag would kill it.
    instruments[0]->Click();
    // Half a second, twice the length of a glide, so the knob has arrived.
    StepFrames(30);
    EXPECT_FLOAT_EQ(KnobX(), -3);
    EXPECT_EQ(Sound(), "violin C4");
    EXPECT_TRUE(instruments[0]->IsSelected());
    EXPECT_FALSE(instruments[2]->IsSelected());
    EXPECT_NEAR(instruments[0]->m_SelectedImage->localScale().x, 1.3f, 1e-4);
    EXPECT_NEAR(instruments[2]->m_SelectedImage->localScale().x, 1, 1e-4);

    instruments[2]->Click();
    StepFrames(3);
    // Three frames into the glide from -3 to 3 the knob is near -1.8. If the glide survived the
    // drag, the 30 frames that follow would carry the knob on to 3.
    handler->DragTo(0.5f);
    StepFrames(30);
    EXPECT_FLOAT_EQ(KnobX(), 0.5f) << "the drag stopped the glide";
}

// ---- Backing tracks ----

class BackingTracks : public InstrumentSounds {
protected:
    void SetUp() override {
        InstrumentSounds::SetUp();
        AddSound("tune", 0.5f);
        AddSound("other tune", 0.5f);
        first = Make("tune", 1);
        second = Make("other tune", 1);
    }
    static BackgroundMusicButton* Make(const std::string& music, int group) {
        auto* go = Engine::GameObject::Create(music);
        auto* button = go->AddComponent<BackgroundMusicButton>();
        button->m_MusicName = music;
        button->m_Group = group;
        button->m_ActiveColor = {0.5f, 1, 0.5f, 1};
        button->m_MainButtonImage = go->AddComponent<Engine::SpriteRenderer>();
        return button;
    }
    // Counts the sounds playing in the music group. A missing group gives -1, so a check for 0
    // also proves that the group exists.
    static int Music() {
        auto* group = Zelq::AudioController::GetGroup(Zelq::StreamGroup::MUSIC);
        return group ? static_cast<int>(group->GetAllPlaying().size()) : -1;
    }

    BackgroundMusicButton *first = nullptr, *second = nullptr;
};

TEST_F(BackingTracks, ATrackPlaysThreeTimesThenItsButtonTurnsWhiteAndOff) {
    int clicks = 0;
    // The event is shared by all toggle buttons, so the counter would hear any of them. The lambda
    // holds clicks by reference, and clicks is declared first so that it outlives the
    // subscription.
    auto counting = ToggleButtonGroup::OnClick().Subscribe([&](ToggleButtonGroup*) { ++clicks; });
    first->OnMouseUpAsButton();
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(first->m_MainButtonImage->color, first->m_ActiveColor);
    EXPECT_EQ(Music(), 1);
    StepFrames(84);  // 1.4 s of the three plays of 0.5 s
    EXPECT_TRUE(first->IsActive()) << "still in its third play";
    EXPECT_EQ(Music(), 1);
    // Brings the total to 96 frames or 1.6 s, just past the 1.5 s that three plays take.
    StepFrames(12);
    EXPECT_FALSE(first->IsActive());
    EXPECT_EQ(first->m_MainButtonImage->color, (Engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(Music(), 0);
    // One for the tap that started the track and one for the button switching itself off at the
    // end.
    EXPECT_EQ(clicks, 2) << "the switch-off is seen as a click";
}

TEST_F(BackingTracks, TappingStopsATrackAndAnotherButtonOfTheGroupTakesOver) {
    first->OnMouseUpAsButton();
    StepFrames(10);
    first->OnMouseUpAsButton();
    EXPECT_FALSE(first->IsActive());
    EXPECT_EQ(Music(), 0) << "stopped at once";

    first->OnMouseUpAsButton();
    StepFrames(5);
    second->OnMouseUpAsButton();
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(second->IsActive());
    // An assertion that ends the test on failure, because the next line follows the clip pointer
    // of the second button's track.
    ASSERT_EQ(Music(), 1) << "the first track stopped before the second started";
    EXPECT_EQ(second->Music().Clip()->name(), "other tune");

    // Disabling an active button stops its track.
    second->gameObject()->SetActive(false);
    // Checked without stepping a frame, so the track has to stop within the SetActive call itself.
    EXPECT_EQ(Music(), 0);
}

TEST_F(BackingTracks, TheGuitarsButtonPressesInWhileItsTrackPlaysAndComesBackOut) {
    auto* go = Engine::GameObject::Create("guitar tune");
    // Set before the component is added, because the button takes its resting scale from the
    // object. A value other than 1 shows that the scale was read and not assumed.
    go->transform()->SetLocalScale({1.2f, 1.2f, 1.2f});
    auto* button = go->AddComponent<GuitarBackgroundMusicButton>();
    button->m_MusicName = "tune";
    // A group apart from the fixture's two buttons, which are in group 1.
    button->m_Group = 2;
    button->m_MainButtonImage = go->AddComponent<Engine::SpriteRenderer>();
    EXPECT_EQ(button->m_DefaultScale, (Engine::Vector3{1.2f, 1.2f, 1.2f})) << "its own scale when it first runs";
    button->OnMouseUpAsButton();
    StepFrames(20);  // a third of a second: past the 0.25 s press
    EXPECT_EQ(go->transform()->localScale(), button->m_PressedScale);
    EXPECT_EQ(Music(), 1) << "it plays as any backing-track button";
    button->OnMouseUpAsButton();
    StepFrames(20);
    EXPECT_EQ(go->transform()->localScale(), button->m_DefaultScale);
    EXPECT_EQ(Music(), 0);
}

// ---- Tabs ----

TEST_F(InstrumentSounds, TheCurrentScenesTabIsLargerAndCannotBePressed) {
    Engine::SceneManager::Register("Piano", [] {});
    // Piano has to be the current scene before the tabs run their first frame, since the selection
    // depends on it.
    Engine::SceneManager::LoadSceneImmediate("Piano");
    auto* bar = Engine::GameObject::CreateUI("Tabs");
    auto* tabs = bar->AddComponent<InstrumentsSceneSwitch::InstrumentsSceneSwitch>();
    std::vector<InstrumentsSceneSwitch::InstrumentButton*> buttons;
    // Piano appears twice on purpose: only the tab at index 1 may be selected, and the duplicate
    // at index 3 has to behave like a tab of another scene.
    for (Zelq::Scenes scene : {Zelq::Scenes::Xylophone, Zelq::Scenes::Piano, Zelq::Scenes::Drums, Zelq::Scenes::Piano}) {
        auto* go = Engine::GameObject::CreateUI("Tab", bar->transform());
        auto* tab = go->AddComponent<InstrumentsSceneSwitch::InstrumentButton>();
        tab->m_Scene = scene;
        tab->m_Button = go->AddComponent<Engine::UI::Button>();
        // Every tab starts out not pressable, so finding the other three pressable later proves
        // that the switch enabled them.
        tab->m_Button->SetInteractable(false);
        tab->m_ScalableRectTransforms = {go->rectTransform()};
        tabs->m_Elements.InstrumentButtons.emplace_back(tab);
        buttons.push_back(tab);
    }
    StepFrames(1);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const bool current = i == 1;  // the first tab of the scene only
        EXPECT_EQ(buttons[i]->IsSelected(), current) << i;
        EXPECT_EQ(buttons[i]->IsInteractable(), !current) << i;
        const Engine::Vector2 size = current ? Engine::Vector2{130, 130} : Engine::Vector2{100, 100};
        EXPECT_EQ(buttons[i]->gameObject()->rectTransform()->sizeDelta(), size) << i;
    }
    EXPECT_FALSE(buttons[3]->IsSelected());
    // In a scene without a tab none is selected, and all can be pressed.
    std::vector<InstrumentsSceneSwitch::InstrumentButton*> others = {buttons[0], buttons[2]};
    // Switched off again so that the last check shows the effect of SetInteractableButtons and not
    // a leftover from the first frame.
    buttons[0]->SetInteractable(false);
    InstrumentsSceneSwitch::InstrumentsSceneSwitchModel::SetSelectedButton(others);
    InstrumentsSceneSwitch::InstrumentsSceneSwitchModel::SetInteractableButtons(others, true);
    EXPECT_FALSE(buttons[0]->IsSelected());
    EXPECT_TRUE(buttons[0]->IsInteractable());
}

}  // namespace
