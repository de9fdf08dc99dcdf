// Playback driven by the frame clock: the mixer advances in the Input phase of every frame by the
// frame's unscaled delta, so positions and ends fall on known frames.
#include "engine/audio/AudioSource.h"

#include <limits>

#include "support/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using Engine::AudioClip;
using Engine::AudioListener;
using Engine::AudioSource;
using ZelqTest::ConstantClip;

// The mixer puts out 48000 frames a second, so 48000 / 60 gives 800 per step. A 48 kHz clip at
// pitch 1 moves by the same 800 clip frames, which is where the positions expected below come
// from.
constexpr float FRAME = 1.0f / 60.0f;  // 800 output frames

class AudioSourceTest : public ZelqTest::EngineTest {
protected:
    // Puts each source on a new GameObject that owns it. The returned pointer is only borrowed: it
    // dangles once that object is destroyed, so a test must not touch the source afterwards.
    AudioSource* MakeSource(std::shared_ptr<AudioClip> clip, const char* name = "Speaker") {
        auto* source = Engine::GameObject::Create(name)->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }
};

TEST_F(AudioSourceTest, PlayPauseUnPauseAndStopMoveThePlayPosition) {
    auto* source = MakeSource(ConstantClip("two seconds", 96000));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->playOnAwake());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Play only marks the source as playing; the position first moves in the next stepped frame.
    // The 30 steps below then give 30 * 800 = 24000 frames, half a second.
    EXPECT_EQ(source->timeSamples(), 0);

    StepFrames(30, FRAME);
    EXPECT_EQ(source->timeSamples(), 24000);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);

    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    StepFrames(10, FRAME);
    EXPECT_EQ(source->timeSamples(), 24000);  // a paused source keeps its position

    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    StepFrames(6, FRAME);
    // UnPause carries on from the held 24000, so six more steps reach 28800. Had it restarted the
    // clip, the position would be 4800.
    EXPECT_EQ(source->timeSamples(), 24000 + 6 * 800);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 0);
    // Stepping after Stop shows that no voice is left behind to move the position away from 0.
    StepFrames(3, FRAME);
    EXPECT_EQ(source->timeSamples(), 0);

    source->Play();
    StepFrames(1, FRAME);
    EXPECT_EQ(source->timeSamples(), 800);
    source->Play();  // playing: starts again from the beginning
    EXPECT_EQ(source->timeSamples(), 0);
    EXPECT_TRUE(source->isPlaying());
}

// One clip length and step size with the step that must finish it. The test checks both sides of
// that step: still playing after endFrame - 1 steps, stopped after endFrame.
struct EndCase {
    const char* label;
    int frequency;
    int frames;
    float frameSeconds;
    int endFrame;  // the frame in which isPlaying turns false
};

TEST_F(AudioSourceTest, TheClipEndsInTheFrameThatPassesItsEnd) {
    // Reaching the end exactly is enough to finish: 60 steps of 800 make 48000, and the clip is
    // over in step 60. The last two cases sit on that edge. A 0.9 s step covers 43200 output
    // frames, so a clip of 43200 ends in the first step, while one of 43201 has a single frame
    // left and needs a second.
    const EndCase cases[] = {
        {"one second at 48 kHz, 60 fps", 48000, 48000, FRAME, 60},
        {"one second at 44.1 kHz, 60 fps", 44100, 44100, FRAME, 60},
        {"half a second at 22.05 kHz, 10 fps", 22050, 11025, 0.1f, 5},
        {"shorter than two frames", 48000, 1000, FRAME, 2},
        {"0.9 s in one 0.9 s frame", 48000, 43200, 0.9f, 1},
        {"0.9 s plus one frame in 0.9 s frames", 48000, 43201, 0.9f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // ConstantClip takes the length before the frequency, the reverse of their order in
        // EndCase.
        auto* source = MakeSource(ConstantClip("clip", c.frames, c.frequency));
        source->Play();
        // For the one-step case this steps zero frames, so the check below then looks at the
        // source straight after Play.
        StepFrames(c.endFrame - 1, c.frameSeconds);
        EXPECT_TRUE(source->isPlaying());
        StepFrames(1, c.frameSeconds);
        EXPECT_FALSE(source->isPlaying());
        EXPECT_EQ(source->timeSamples(), 0);  // back to the start once it ended
        EXPECT_EQ(source->time(), 0.0f);
        Engine::DestroyImmediate(source->gameObject());
    }
    EXPECT_EQ(Engine::Audio::ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlaybackFollowsTheUnscaledClock) {
    auto* source = MakeSource(ConstantClip("one second", 48000));
    source->Play();
    // At scale 0 the scaled delta is zero, so a mixer fed by scaled time would leave the position
    // at 0 instead of reaching 30 * 800 = 24000.
    Engine::Time::SetTimeScale(0.0f);
    StepFrames(30, FRAME);
    EXPECT_EQ(source->timeSamples(), 24000);
}

TEST_F(AudioSourceTest, PitchScalesTheSpeedAndZeroOrLessHolds) {
    struct PitchCase {
        float pitch;
        // The clip's 48000 frames divided by 800 * pitch: 48000 / 1600 = 30, 48000 / 400 = 120 and
        // 48000 / 1200 = 40.
        int endFrame;
    } cases[] = {{2.0f, 30}, {0.5f, 120}, {1.5f, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        auto* source = MakeSource(ConstantClip("one second", 48000));
        source->SetPitch(c.pitch);
        source->Play();
        StepFrames(10, FRAME);
        // Ten steps at pitch 1 would cover 8000 clip frames. The three pitches make that 16000,
        // 4000 and 12000, all whole numbers, so the cast loses nothing.
        EXPECT_EQ(source->timeSamples(), static_cast<int>(8000 * c.pitch));
        // Ten steps are already done, so endFrame - 11 more stop one short of the end and the
        // single step after them must finish the clip.
        StepFrames(c.endFrame - 11, FRAME);
        EXPECT_TRUE(source->isPlaying());
        StepFrames(1, FRAME);
        EXPECT_FALSE(source->isPlaying());
        Engine::DestroyImmediate(source->gameObject());
    }

    auto* source = MakeSource(ConstantClip("one second", 48000));
    source->Play();
    StepFrames(6, FRAME);
    // Six steps left the position at 4800. The 200 steps for each held pitch are far more than the
    // 60 the whole clip lasts at normal speed, so any movement, forwards or backwards, would show.
    for (float held : {0.0f, -1.0f}) {
        source->SetPitch(held);
        StepFrames(200, FRAME);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(source->timeSamples(), 4800);
    }
    // Back at pitch 1 the source goes on from where it was held, 4800 + 800 = 5600, with no new
    // call to Play.
    source->SetPitch(1.0f);
    StepFrames(1, FRAME);
    EXPECT_EQ(source->timeSamples(), 5600);

    // Pitch is clamped to -3..3 when it is set. Negative values are stored as they are, even
    // though playback treats them as a hold.
    source->SetPitch(10.0f);
    EXPECT_EQ(source->pitch(), 3.0f);
    source->SetPitch(-7.0f);
    EXPECT_EQ(source->pitch(), -3.0f);
}

TEST_F(AudioSourceTest, LoopWrapsUntilSwitchedOffThenEndsAtTheClipEnd) {
    auto* source = MakeSource(ConstantClip("half second", 24000));
    source->SetLoop(true);
    source->Play();
    // 45 * 800 = 36000 frames, less one round of 24000, leaves 12000.
    StepFrames(45, FRAME);  // 0.75 s: once round and a quarter second in
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->timeSamples(), 12000);
    // 600 * 800 = 480000 is exactly 20 rounds of 24000, so the position comes back to 12000, the
    // value checked once the loop is off.
    StepFrames(600, FRAME);
    EXPECT_TRUE(source->isPlaying());

    source->SetLoop(false);
    EXPECT_EQ(source->timeSamples(), 12000);
    // Switching the loop off keeps the position, so 12000 frames remain, or 15 steps: the source
    // plays through 14 and ends in the next.
    StepFrames(14, FRAME);
    EXPECT_TRUE(source->isPlaying());
    StepFrames(1, FRAME);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, TimeAndTimeSamplesSetTheStartAndSeekWhilePlaying) {
    auto clip = ConstantClip("one second at 22.05 kHz", 22050, 22050);
    auto* source = MakeSource(clip);
    // A position set on a stopped source is kept as the start for the next Play, here 0.5 * 22050
    // = 11025. Play goes back to 0 by itself only when the source is already playing.
    source->SetTime(0.5f);
    EXPECT_EQ(source->timeSamples(), 11025);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_EQ(source->timeSamples(), 11025);
    StepFrames(2, 0.1f);
    EXPECT_NEAR(source->time(), 0.7f, 1e-4f);

    auto* other = MakeSource(ConstantClip("two seconds", 96000), "Other");
    other->Play();
    StepFrames(3, FRAME);
    // A seek takes effect at once, before the next step, and playback goes on from there: 48000 +
    // 800 = 48800.
    other->SetTimeSamples(48000);
    EXPECT_EQ(other->timeSamples(), 48000);
    EXPECT_FLOAT_EQ(other->time(), 1.0f);
    StepFrames(1, FRAME);
    EXPECT_EQ(other->timeSamples(), 48800);

    // Seeks are clamped to the clip, from frame 0 to length - 1. Staying one short of the length
    // means a seek past the end doesn't stop the source itself; the next step does.
    other->SetTime(-3.0f);
    EXPECT_EQ(other->timeSamples(), 0);
    other->SetTime(100.0f);
    EXPECT_EQ(other->timeSamples(), 95999);  // the last frame
    StepFrames(1, FRAME);
    EXPECT_FALSE(other->isPlaying());

    // A new clip stops the source and starts it from 0.
    other->SetTimeSamples(5000);
    other->Play();
    // The source is playing from frame 5000 here, so both the stop and the return to 0 must come
    // from SetClip.
    other->SetClip(clip);
    EXPECT_FALSE(other->isPlaying());
    EXPECT_EQ(other->timeSamples(), 0);
}

TEST_F(AudioSourceTest, SecondsAreClipFramesOverTheClipFrequency) {
    auto* source = MakeSource(ConstantClip("one second at 22.05 kHz", 22050, 22050));
    source->SetTime(0.25f);
    source->Play();
    StepFrames(5, 0.1f);  // half a second later
    EXPECT_NEAR(source->time(), 0.75f, 1e-4f);
    // 0.25 s is 5512.5 clip frames and half a second adds 11025, giving 16537.5. The tolerance of
    // one frame allows for where the fraction is dropped.
    EXPECT_NEAR(source->timeSamples(), 16537, 1);
    // Two more steps reach 0.95 s, still inside the clip; the third would reach 1.05 s and so ends
    // it.
    StepFrames(2, 0.1f);
    EXPECT_TRUE(source->isPlaying());
    StepFrames(1, 0.1f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesThatDoNotIgnoreIt) {
    auto* held = MakeSource(ConstantClip("music", 96000), "Music");
    auto* free = MakeSource(ConstantClip("menu click", 24000), "Click");
    // The flag belongs to one source, while the listener pause below is static and reaches all the
    // others.
    free->SetIgnoreListenerPause(true);
    held->Play();
    free->Play();
    StepFrames(3, FRAME);

    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    StepFrames(15, FRAME);
    EXPECT_EQ(held->timeSamples(), 2400);
    EXPECT_TRUE(held->isPlaying());  // held, not paused
    EXPECT_EQ(free->timeSamples(), 2400 + 15 * 800);
    // The click stands at 14400 after 18 steps, and 12 * 800 = 9600 more bring it to exactly its
    // 24000 frames.
    StepFrames(12, FRAME);
    EXPECT_FALSE(free->isPlaying());  // it ran to its end during the pause

    AudioListener::SetPause(false);
    StepFrames(1, FRAME);
    // The 27 steps spent in the pause are not caught up afterwards: 2400 + 800 = 3200.
    EXPECT_EQ(held->timeSamples(), 3200);
}

TEST_F(AudioSourceTest, VolumePanAndListenerVolumeAreClamped) {
    auto* source = MakeSource(ConstantClip("clip", 100));
    source->SetVolume(2.0f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_EQ(source->volume(), 0.0f);
    // NaN compares false with both bounds, so a clamp made of plain comparisons could let it
    // through into the mix. The stored volume must stay a real number.
    source->SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(source->volume(), 0.0f);
    source->SetPanStereo(-4.0f);
    EXPECT_EQ(source->panStereo(), -1.0f);
    source->SetPanStereo(4.0f);
    EXPECT_EQ(source->panStereo(), 1.0f);
    AudioListener::SetVolume(1.5f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    AudioListener::SetVolume(-0.5f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    source->SetOutputAudioMixerGroup("Music");
    EXPECT_EQ(source->outputAudioMixerGroup(), "Music");
}

TEST_F(AudioSourceTest, ADisabledSourceDoesNotPlayAndDisablingOrDestroyingStopsIt) {
    auto* source = MakeSource(ConstantClip("clip", 48000));
    // Here the whole object is inactive, further down only the component is disabled. Either way
    // the source counts as disabled, and Play logs a message instead of starting a voice.
    source->gameObject()->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Logs().Contains("Audio: can not play a disabled audio source"));

    source->gameObject()->SetActive(true);
    source->Play();
    StepFrames(3, FRAME);
    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // Disabling drops the voice at once, with no frame step in between.
    EXPECT_EQ(Engine::Audio::ActiveVoiceCount(), 0);

    source->SetEnabled(true);
    source->Play();
    source->PlayOneShot(ConstantClip("shot", 48000));
    EXPECT_EQ(Engine::Audio::ActiveVoiceCount(), 2);
    Engine::Destroy(source->gameObject());
    // Destroy is followed by a step before the count is checked, unlike DestroyImmediate, which
    // acts within the call. Both voices, the clip and the one-shot, must go with the object.
    StepFrames(1, FRAME);
    EXPECT_EQ(Engine::Audio::ActiveVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
    auto* go = Engine::GameObject::Create("Jingle");
    // The object is made inactive before the component is added, so that the clip and the flag are
    // in place when the source first becomes enabled. SetActive(true) then starts it without a
    // frame step.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(ConstantClip("jingle", 48000));
    source->SetPlayOnAwake(true);
    EXPECT_FALSE(source->isPlaying());
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOneShotLeavesTheClipAloneAndStopEndsBoth) {
    auto* source = MakeSource(ConstantClip("music", 96000));
    source->PlayOneShot(ConstantClip("pop", 1600));
    EXPECT_FALSE(source->isPlaying());  // one-shots are not the source's clip
    EXPECT_EQ(Engine::Audio::ActiveVoiceCount(), 1);
    // 1600 frames are exactly two steps of 800.
    StepFrames(2, FRAME);
    EXPECT_EQ(Engine::Audio::ActiveVoiceCount(), 0);  // ended by itself

    source->Play();
    source->PlayOneShot(ConstantClip("pop", 48000), 0.5f);
    source->PlayOneShot(ConstantClip("pop", 48000), 0.5f);
    // The clip and each one-shot get a voice of their own, 1 + 2 = 3, so a second shot doesn't cut
    // off the first.
    EXPECT_EQ(Engine::Audio::ActiveVoiceCount(), 3);
    source->Stop();
    EXPECT_EQ(Engine::Audio::ActiveVoiceCount(), 0);

    source->PlayOneShot(nullptr);
    EXPECT_TRUE(Logs().Contains("Audio: PlayOneShot was called with a null AudioClip"));
}

}  // namespace

TEST_F(AudioSourceTest, ASecondEnabledListenerIsReported) {
    auto* first = Engine::GameObject::Create("Camera")->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::enabledCount(), 1);
    EXPECT_EQ(Logs().Count(Engine::LogType::Warning), 0);
    auto* second = Engine::GameObject::Create("Offer camera")->AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::enabledCount(), 2);
    // The warning comes when the count rises above one, and names the object whose listener was
    // enabled last. A single listener logs nothing.
    EXPECT_TRUE(Logs().Contains("Audio: 2 audio listeners are enabled; keep one (on Offer camera)"));
    second->SetEnabled(false);
    EXPECT_EQ(AudioListener::enabledCount(), 1);
    Engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(AudioListener::enabledCount(), 0);
}
