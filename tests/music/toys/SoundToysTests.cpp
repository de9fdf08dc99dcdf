// The small sound toys: the bubble button ignoring taps while its bubbles fly, and the spiral
// turning out and back with its sound, taking a new press only once its sound has stopped.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "music/MusicTestKit.h"
#include "music/toys/BubbleButton.h"
#include "music/toys/SpiralButton.h"

namespace {
using namespace MusicalInstruments;

// Both toys find their sound by name through m_Sound, so the names registered in SetUp have to
// match the strings the tests assign: "blub" for the bubbles, "whirr" for the spiral.
class SoundToys : public MusicTest::InstrumentTest {
protected:
    void SetUp() override {
        InstrumentTest::SetUp();
        AddSound("blub", 0.3f);
        AddSound("whirr", 2.0f);
    }
    // Counts the effects playing at this moment. A missing FX group gives -1 rather than 0, so an
    // expectation of 0 also proves that the group exists.
    static int Effects() {
        auto* group = Zelq::AudioController::GetGroup(Zelq::StreamGroup::FX);
        return group ? static_cast<int>(group->GetAllPlaying().size()) : -1;
    }
    // Adding a full turn before fmod brings a small negative angle into 0..360: -90 becomes 270,
    // while 0 becomes 360 and wraps to 0 again.
    static float Angle(const Engine::Transform* t) { return std::fmod(t->localEulerAngles().z + 360.0f, 360.0f); }
};

TEST_F(SoundToys, TheBubbleButtonIgnoresTapsWhileItsBubblesFly) {
    auto* go = Engine::GameObject::Create("Bubbles");
    go->AddComponent<Engine::CircleCollider2D>()->radius = 1;
    auto* button = go->AddComponent<BubbleButton>();
    button->m_Sound = "blub";
    button->m_MainButtonImage = go->AddComponent<Engine::SpriteRenderer>();
    for (int i = 0; i < 2; ++i) {
        auto* particles = Engine::GameObject::Create("Stream", go->transform())->AddComponent<Engine::ParticleSystem>();
        particles->main = {.burstCount = 4, .duration = 0.5f, .startLifetime = 0.5f};
        button->m_ParticleSystems.emplace_back(particles);
    }
    // The button stands at the world origin with a collider of radius 1, so the screen point of
    // the origin is a sure hit for each tap below.
    const Engine::Vector2 at = ScreenOf(Engine::Vector3{});
    Engine::Input::QueuePointerDown(0, at);
    StepFrames(1);
    EXPECT_EQ(button->m_MainButtonImage->color, button->m_PressedColor);
    EXPECT_TRUE(button->IsBlowing());
    // One press starts one sound, although it has two particle systems to run.
    EXPECT_EQ(Effects(), 1);
    // Lifting the finger restores the white colour while the bubbles still fly. The colour follows
    // the finger and IsBlowing follows the particles, so the two are checked apart.
    Engine::Input::QueuePointerUp(0, at);
    StepFrames(1);
    EXPECT_EQ(button->m_MainButtonImage->color, (Engine::Color{1, 1, 1, 1}));

    Engine::Input::QueuePointerDown(0, at);
    StepFrames(1);
    EXPECT_EQ(button->m_MainButtonImage->color, (Engine::Color{1, 1, 1, 1})) << "not even the darker colour";
    Engine::Input::QueuePointerUp(0, at);
    // The limit of 120 frames makes a button that never finishes fail the test here instead of
    // blocking it.
    ASSERT_TRUE(StepUntil([&] { return !button->IsBlowing(); }, 120));
    Tap(at);
    EXPECT_TRUE(button->IsBlowing()) << "once the bubbles are gone it blows again";
}

TEST_F(SoundToys, TheSpiralTurnsOutAndBackAndTakesANewPressOnlyWhenItsSoundStopped) {
    auto* go = Engine::GameObject::Create("Spiral");
    go->AddComponent<Engine::CircleCollider2D>()->radius = 1;
    auto* part = Engine::GameObject::Create("Part", go->transform())->transform();
    auto* spiral = go->AddComponent<SpiralButton>();
    spiral->m_Sound = "whirr";
    spiral->m_RotatingPart = part;
    spiral->m_RotateTarget = {0, 0, 90};
    StepFrames(1);

    // A finger sliding onto it starts it like a tap, and resting there does not hold it turned.
    Engine::Input::QueuePointerDown(0, ScreenOf(Engine::Vector3{4, 0, 0}));
    // The finger first lands 4 units away, well outside the radius of 1, so the spiral can only be
    // started by the move onto it and not by the press itself.
    StepFrames(1);
    Engine::Input::QueuePointerMove(0, ScreenOf(Engine::Vector3{}));
    StepFrames(1);
    EXPECT_TRUE(spiral->IsTurningOut());
    EXPECT_EQ(Effects(), 1);
    StepFrames(30);
    // The finger has not left the spiral, so the return comes from reaching the 90 degrees. An
    // angle still above 60 shows that the way back has only begun.
    EXPECT_TRUE(spiral->IsTurningBack()) << "it returns as soon as it reaches its target";
    EXPECT_GT(Angle(part), 60);
    const float volume = spiral->PlayingSound().Volume();
    EXPECT_LT(volume, 1) << "the sound fades while it turns back";

    // A second press during the turn back is ignored.
    Engine::Input::QueuePointerUp(0, ScreenOf(Engine::Vector3{}));
    StepFrames(1);
    Tap(ScreenOf(Engine::Vector3{}));
    EXPECT_FALSE(spiral->IsTurningOut());
    StepFrames(30);
    EXPECT_FALSE(spiral->IsTurningBack());
    EXPECT_NEAR(Angle(part), 0, 0.01f);
    EXPECT_EQ(Effects(), 0) << "its sound stops when it is back";

    // Now it takes a press; sliding off sends it back at once.
    Engine::Input::QueuePointerDown(0, ScreenOf(Engine::Vector3{}));
    // Six frames leave the spiral short of its target, so the slide off interrupts the outward
    // turn. With a longer wait it would already be returning by itself and the check would prove
    // nothing.
    StepFrames(6);
    EXPECT_TRUE(spiral->IsTurningOut());
    Engine::Input::QueuePointerMove(0, ScreenOf(Engine::Vector3{4, 0, 0}));
    StepFrames(1);
    EXPECT_FALSE(spiral->IsTurningOut());
    EXPECT_TRUE(spiral->IsTurningBack());
    Engine::Input::QueuePointerUp(0, ScreenOf(Engine::Vector3{4, 0, 0}));
    StepFrames(40);
    EXPECT_NEAR(Angle(part), 0, 0.01f);
    EXPECT_EQ(Effects(), 0);
}

}  // namespace
