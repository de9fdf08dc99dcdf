// The drum kit's pads and the flute's holes: each drum animation plays whole and ignores presses
// while it runs; a flute hole darkens while held and blows at most ten puffs of breath at once.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "music/MusicTestKit.h"
#include "music/instruments/DrumButtonInputView.h"
#include "music/instruments/FluteNoteInputView.h"
#include "music/instruments/FluteParticles.h"

namespace {
using namespace MusicalInstruments;
using MusicTest::Note;
using MusicTest::Tone;
using Kind = DrumButtonInputView::AnimationType;

// Wraps an angle into 0 up to, but not including, 360. fmod keeps the sign, so 360 is added and
// the remainder taken again: -40 becomes 320, while 10 becomes 370 and then 10 again.
float Degrees(float z) { return std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f); }

// Each test builds its own keys and views and steps 60 frames a second by default, so 15 frames
// are a quarter of a second. Presses go either through the key or straight to the view's
// OnPress(), which leaves the key out and exercises the look alone.
class DrumAndFlute : public MusicTest::InstrumentTest {
protected:
    // Hands back the key and, through `view`, the view on the same object, already linked to it.
    // The animation kind and the moving parts are left for the test to set before the first press.
    NoteInput* Pad(DrumButtonInputView** view) {
        auto* key = MakeKey(Tone(Note::C, 4), 0);
        *view = key->gameObject()->AddComponent<DrumButtonInputView>();
        key->m_NoteInputView = *view;
        return key;
    }
    static Engine::Transform* Child(NoteInput* key, const char* name) {
        return Engine::GameObject::Create(name, key->transform())->transform();
    }
};

TEST_F(DrumAndFlute, AMembraneBouncesOnceAndASecondTapMeanwhileDoesNothing) {
    DrumButtonInputView* view = nullptr;
    auto* pad = Pad(&view);
    view->m_AnimationType = Kind::Drum;
    view->m_MembraneTransform = Child(pad, "Membrane");
    view->m_MembranePressScale = {0.8f, 0.8f, 1};
    Tap(ScreenOf(pad));
    EXPECT_TRUE(view->IsAnimating());
    StepFrames(12);  // 0.2 s of the 0.25 s squeeze, linear
    const float squeezed = view->m_MembraneTransform->localScale().x;
    // A linear squeeze from 1 to 0.8 in 0.25 s: after 0.2 s it has gone 0.2 / 0.25 = 0.8 of the
    // way, which gives 0.84.
    EXPECT_NEAR(squeezed, 1 - 0.2f * 0.2f / 0.25f, 0.02f);
    Tap(ScreenOf(pad));
    EXPECT_EQ(RingingNotes(), 1) << "the tap still sounds";
    StepFrames(1);
    EXPECT_LT(view->m_MembraneTransform->localScale().x, squeezed) << "the squeeze goes on, not restarted";
    StepFrames(24);
    EXPECT_FALSE(view->IsAnimating());
    EXPECT_FLOAT_EQ(view->m_MembraneTransform->localScale().x, 1);
    Tap(ScreenOf(pad));
    EXPECT_TRUE(view->IsAnimating()) << "once it is done a tap bounces it again";
}

TEST_F(DrumAndFlute, TheOtherDrumsStrikeFlashAndRock) {
    // A hammer strikes (0.5 s) and its membrane gives way from 0.8 of the first half to 3 halves.
    DrumButtonInputView* hammer = nullptr;
    auto* pad = Pad(&hammer);
    hammer->m_AnimationType = Kind::DrumHammer;
    hammer->m_HammerBone = Child(pad, "Hammer");
    hammer->m_HammerHitRotation = {0, 0, -40};
    hammer->m_MembraneTransform = Child(pad, "Membrane");
    hammer->m_MembranePressScale = {0.5f, 0.5f, 1};
    hammer->OnPress(false);
    // 0.25 s is the middle of the strike, where the hammer is at its full -40 degrees, read as
    // 320. The membrane has been moving since 0.8 * 0.25 = 0.2 s, so it is already smaller than at
    // rest.
    StepFrames(15);
    EXPECT_NEAR(Degrees(hammer->m_HammerBone->localEulerAngles().z), 320, 0.5f);
    EXPECT_LT(hammer->m_MembraneTransform->localScale().x, 0.99f);
    // 42 frames are 0.7 s, past the hammer's own 0.5 s but before the membrane's end at 0.75 s;
    // six more make 0.8 s, past both.
    StepFrames(27);
    EXPECT_TRUE(hammer->IsAnimating()) << "the membrane comes back until 0.75 s";
    StepFrames(6);
    EXPECT_FALSE(hammer->IsAnimating());
    // Half a degree is added before wrapping so that a rest angle a hair below zero reads near 0.5
    // and not near 360.
    EXPECT_NEAR(Degrees(hammer->m_HammerBone->localEulerAngles().z + 0.5f), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(hammer->m_MembraneTransform->localScale().x, 1);

    // A cymbal flashes its rainbow, which vanishes at once at its full size, and pulls its trigger.
    DrumButtonInputView* cymbal = nullptr;
    auto* plate = Pad(&cymbal);
    cymbal->m_AnimationType = Kind::Cymbal;
    cymbal->m_RainbowTransform = Child(plate, "Rainbow");
    cymbal->m_RainbowTransform->SetLocalScale({});
    auto* animator = plate->gameObject()->AddComponent<Engine::Animator>();
    auto graph = std::make_shared<Engine::AnimatorController>("Cymbal");
    graph->AddParameter({.name = "Cymbal", .type = Engine::AnimatorParameterType::Trigger});
    graph->AddState({.name = "Still"});
    animator->SetController(graph);
    cymbal->m_Animator = animator;
    cymbal->OnPress(true);
    StepFrames(9);
    EXPECT_GT(cymbal->m_RainbowTransform->localScale().x, 0.5f);
    StepFrames(8);
    EXPECT_EQ(cymbal->m_RainbowTransform->localScale(), Engine::Vector3{});
    EXPECT_FALSE(Logs().Contains("Cymbal")) << "the trigger exists";

    // A rocking membrane tilts and comes back to where it stood.
    DrumButtonInputView* rocking = nullptr;
    auto* tom = Pad(&rocking);
    rocking->m_AnimationType = Kind::MembraneRotation;
    rocking->m_Membrane = Child(tom, "Membrane");
    rocking->m_Membrane->SetEulerAngles({0, 0, 10});
    // An absolute angle, not an amount added to the rest angle: from 10 the membrane goes to 30,
    // not 40. A rest angle other than zero also shows that it returns to where it stood.
    rocking->m_MembraneTargetRotation = {0, 0, 30};
    StepFrames(1);
    rocking->OnPress(false);
    StepFrames(15);
    EXPECT_NEAR(rocking->m_Membrane->eulerAngles().z, 30, 0.5f);
    StepFrames(20);
    EXPECT_NEAR(rocking->m_Membrane->eulerAngles().z, 10, 0.01f);

    DrumButtonInputView* none = nullptr;
    auto* still = Pad(&none);
    none->m_AnimationType = Kind::None;
    still->Press(false);
    EXPECT_FALSE(none->IsAnimating());
}

TEST_F(DrumAndFlute, AFluteHoleDarkensWhileHeldAndBlowsAtMostTenPuffs) {
    Engine::Resources::RegisterTemplate("Test/Breath", [](Engine::Transform* parent) {
        auto* go = Engine::GameObject::Create("Breath", parent);
        // Five seconds of life outlast the presses below, so no puff ends by itself while the
        // limit of ten is being counted.
        go->AddComponent<Engine::ParticleSystem>()->main = {.burstCount = 3, .duration = 5, .startLifetime = 5};
        return go;
    });
    auto* flute = Engine::GameObject::Create("Flute");
    auto* breath = flute->AddComponent<FluteParticles>();
    breath->m_ParticleSystem =
        Engine::Resources::Instantiate("Test/Breath", flute->transform())->GetComponent<Engine::ParticleSystem>();
    std::vector<FluteNoteInputView*> holes;
    // Eleven holes, one more than the limit, all sharing one FluteParticles. The notes run on into
    // the next octave: i = 6 is note 6 of octave 4, i = 7 is note 0 of octave 5.
    for (int i = 0; i < 11; ++i) {
        auto* key = MakeKey(Tone(static_cast<Note>(i % 7), 4 + i / 7), -5.0f + static_cast<float>(i));
        auto* view = key->gameObject()->AddComponent<FluteNoteInputView>();
        view->m_Button = Engine::GameObject::Create("Hole", key->transform())->AddComponent<Engine::SpriteRenderer>();
        view->m_FluteParticles = breath;
        view->m_PressedScale = {0.8f, 0.8f, 1};
        key->m_NoteInputView = view;
        holes.push_back(view);
    }
    StepFrames(1);
    holes[0]->GetComponent<NoteInput>()->Press(true);
    StepFrames(20);
    EXPECT_EQ(holes[0]->m_Button->color, holes[0]->m_PressedColor);
    EXPECT_FLOAT_EQ(holes[0]->m_Button->transform()->localScale().x, 0.8f);
    EXPECT_EQ(breath->Playing(), 1);
    for (int i = 1; i < 11; ++i) holes[static_cast<size_t>(i)]->OnPress(true);
    EXPECT_EQ(breath->Playing(), 10) << "the eleventh hole finds no free puff";

    holes[0]->OnCancel(true);
    StepFrames(20);
    EXPECT_EQ(holes[0]->m_Button->color, (Engine::Color{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(holes[0]->m_Button->transform()->localScale().x, 1);
    // Six seconds is longer than the five a particle lives. Ten holes never had their OnCancel(),
    // so the one release above must have stopped their puffs as well.
    StepFrames(60 * 6);
    EXPECT_EQ(breath->Playing(), 0) << "a release stops every puff; the last ones fade out";
}

}  // namespace
