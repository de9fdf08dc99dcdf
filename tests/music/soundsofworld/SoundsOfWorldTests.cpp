// The sounds-of-the-world pictures on a stepped clock (frames of 1/8 s): a tap restarts the
// picture's sound and holds "Activate" until a sound ends by itself, a picture without a clip
// still sparkles and lets go next frame, pictures keep their own sounds, and the board's
// introduction says its two lines with their pauses.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/support/AudioTest.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "music/soundsofworld/SOW.h"
#include "shell/congratulation/UIParticleSystem.h"

namespace {
using namespace SoundsOfWorldGame;
using Zelq::Audio::AudioControllerBase;

class SoundsOfWorld : public ZelqTest::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        UseScenes({"SOWPets"});
        Clip("meow", 0.5f);
        Clip("woof", 0.25f);
        Clip("vn_qiv-11", 0.25f, true);
        Clip("vn_qiv-12", 0.25f, true);
    }
    struct Picture {
        ButtonSoundsOfWorld* button;
        Engine::Animator* animator;
        UIParticleSystem* particles;
        [[nodiscard]] bool Active() const { return animator->GetBool(ButtonSoundsOfWorld::ACTIVATE); }
    };
    static Picture MakePicture(const std::string& sound) {
        Engine::BuildScope scope;
        auto* go = Engine::GameObject::CreateUI(sound);
        auto controller = std::make_shared<Engine::AnimatorController>("Picture");
        controller->AddParameter({.name = ButtonSoundsOfWorld::ACTIVATE, .type = Engine::AnimatorParameterType::Bool});
        controller->AddState({.name = "Idle"});
        auto* animator = go->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        auto* particles = go->AddComponent<UIParticleSystem>();
        particles->playOnEnable = false;
        particles->burstCount = 5;
        auto* button = go->AddComponent<ButtonSoundsOfWorld>();
        button->m_Animator = animator;
        button->m_SoundName = sound;
        button->m_Particle = particles;
        return {button, animator, particles};
    }
};

TEST_F(SoundsOfWorld, ATapRestartsTheSoundAndTheAnimationLastsUntilTheLastSoundEnds) {
    Picture cat = MakePicture("meow");
    Step();
    cat.button->Play();
    EXPECT_TRUE(cat.Active());
    const auto first = cat.button->Sound();
    EXPECT_TRUE(first.IsPlaying());
    Step(2);  // half of the first sound
    cat.button->Play();
    const auto second = cat.button->Sound();
    EXPECT_FALSE(first.IsLive()) << "the first sound stopped";
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FLOAT_EQ(second.Time(), 0) << "the sound starts again from the beginning";
    EXPECT_TRUE(cat.Active());
    Step(3);  // where the first sound would have ended
    EXPECT_TRUE(cat.Active()) << "a stopped sound does not let go";
    Step(2);
    EXPECT_FALSE(second.IsLive());
    EXPECT_FALSE(cat.Active());
}

TEST_F(SoundsOfWorld, APictureWithoutAClipSparklesAndLetsGoNextFrame) {
    Picture silent = MakePicture("no such sound");
    Step();
    silent.button->Play();
    EXPECT_TRUE(silent.Active());
    EXPECT_GT(silent.particles->AliveCount(), 0);
    Step();
    EXPECT_FALSE(silent.Active());
}

TEST_F(SoundsOfWorld, PicturesTappedTogetherKeepTheirOwnSoundsAndAnimations) {
    Picture cat = MakePicture("meow"), dog = MakePicture("woof");
    Step();
    cat.button->Play();
    dog.button->Play();
    EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("meow"));
    EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("woof"));
    Step(3);
    EXPECT_FALSE(dog.Active());
    EXPECT_TRUE(cat.Active());
    EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("meow"));
    Step(2);
    EXPECT_FALSE(cat.Active());
}

TEST_F(SoundsOfWorld, TheBoardSaysItsTwoIntroductionLinesEachAfterHalfASecond) {
    auto* board = Engine::GameObject::Create("Board")->AddComponent<SOW>();
    auto* voices = AudioControllerBase::GetGroup(1);
    std::string heard;  // one mark a frame: the line the voice group plays, or "-"
    for (int frame = 0; frame < 14; ++frame) {
        Step();
        heard += voices->IsSoundPlaying(SOW::INTRO_FIRST) ? "1" : voices->IsSoundPlaying(SOW::INTRO_SECOND) ? "2" : "-";
    }
    // Half a second (4 frames) of quiet, the first line (2 frames), half a second more (the voice
    // still holds the first line's clip while it waits), the second line.
    EXPECT_EQ(heard, "----11111122--");
    EXPECT_FALSE(board->Voice().IsLive());
}

}  // namespace
