// The mixed output, rendered by hand (no device is open in tests).
#include "engine/audio/Mixer.h"

#include <cmath>
#include <vector>

#include "support/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

namespace {

using Engine::AudioListener;
using Engine::AudioSource;
using ZelqTest::ConstantClip;

// These tests pull sound out with Render instead of stepping frames, except where the two are
// compared. Rendering moves the play positions too, by the number of frames asked for.
class MixerTest : public ZelqTest::EngineTest {
protected:
    AudioSource* MakeSource(std::shared_ptr<Engine::AudioClip> clip) {
        auto* source = Engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->SetClip(std::move(clip));
        return source;
    }
    // Renders `frames` output frames; returns interleaved left, right.
    static std::vector<float> Render(int frames) {
        // The buffer is filled with 123, far from any level expected here, so a sample that the
        // mixer fails to overwrite is caught. Silence has to be written as 0 as well.
        std::vector<float> out(static_cast<size_t>(frames) * 2, 123.0f);
        Engine::Audio::Render(out);
        return out;
    }
    // Frame n has its left sample at 2n and its right at 2n + 1, so frame 49 is at 98 and 99.
    static float Left(const std::vector<float>& out, int frame) { return out[2 * static_cast<size_t>(frame)]; }
    static float Right(const std::vector<float>& out, int frame) { return out[2 * static_cast<size_t>(frame) + 1]; }
};

// The output is clip level * source volume * listener volume, or 0 when muted: 0.5 * 0.5 * 0.25 =
// 0.0625 in the third case. A centred mono clip reaches both sides at its full level.
TEST_F(MixerTest, VolumeMuteAndListenerVolumeScaleTheOutput) {
    auto* source = MakeSource(ConstantClip("level", 48000, 48000, 1, 0.5f));
    source->Play();
    struct Case {
        const char* label;
        float volume;
        bool mute;
        float master;
        float expected;
    } cases[] = {
        {"full", 1.0f, false, 1.0f, 0.5f},
        {"half volume", 0.5f, false, 1.0f, 0.25f},
        {"half volume, quarter master", 0.5f, false, 0.25f, 0.0625f},
        {"muted", 1.0f, true, 1.0f, 0.0f},
        {"master off", 1.0f, false, 0.0f, 0.0f},
    };
    // Runs on across the cases because one source plays through all of them, 5 * 256 = 1280 frames
    // in the end, well within its 48000.
    int played = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        source->SetVolume(c.volume);
        source->SetMute(c.mute);
        AudioListener::SetVolume(c.master);
        auto out = Render(256);
        played += 256;
        // Checking from frame 0 means that a changed volume, mute or master holds for the whole
        // next block, with no fade from the old level.
        for (int i = 0; i < 256; ++i) {
            ASSERT_FLOAT_EQ(Left(out, i), c.expected) << i;
            ASSERT_FLOAT_EQ(Right(out, i), c.expected) << i;
        }
        EXPECT_EQ(source->timeSamples(), played);  // muted sound still moves on
    }
}

TEST_F(MixerTest, PanMovesMonoAndBalancesStereo) {
    auto* mono = MakeSource(ConstantClip("mono", 4800, 48000, 1, 0.5f));
    mono->SetPanStereo(-1.0f);
    mono->Play();
    auto out = Render(16);
    EXPECT_FLOAT_EQ(Left(out, 0), 0.5f);
    EXPECT_FLOAT_EQ(Right(out, 0), 0.0f);
    // Pan only lowers the far side, by 1 - |pan|, and never raises the near one: at 0.5 the left
    // gets 0.5 * 0.5 = 0.25 and the right keeps 0.5.
    mono->SetPanStereo(0.5f);
    out = Render(16);
    EXPECT_FLOAT_EQ(Left(out, 0), 0.25f);
    EXPECT_FLOAT_EQ(Right(out, 0), 0.5f);
    // Without this the mono voice would add its level to the stereo samples checked next.
    mono->Stop();

    auto* stereo = MakeSource(ZelqTest::StereoClip(4800, 0.4f, -0.2f));
    stereo->Play();
    out = Render(16);
    EXPECT_FLOAT_EQ(Left(out, 3), 0.4f);
    EXPECT_FLOAT_EQ(Right(out, 3), -0.2f);
    // A stereo clip keeps its sides apart: the right is halved from -0.2 to -0.1, and nothing of
    // it is moved over to the left.
    stereo->SetPanStereo(-0.5f);
    out = Render(16);
    EXPECT_FLOAT_EQ(Left(out, 3), 0.4f);
    EXPECT_FLOAT_EQ(Right(out, 3), -0.1f);
}

TEST_F(MixerTest, PlayOneShotAddsOverTheClipAtItsVolumeScale) {
    auto* source = MakeSource(ConstantClip("bed", 48000, 48000, 1, 0.25f));
    source->SetVolume(0.8f);
    source->Play();
    source->PlayOneShot(ConstantClip("pop", 100, 48000, 1, 0.5f), 0.5f);
    source->PlayOneShot(ConstantClip("pop", 50, 48000, 1, 0.5f));
    auto out = Render(200);
    // The source's volume of 0.8 covers the sum of its voices, while the scale given to
    // PlayOneShot touches that shot alone: 0.25 from the clip, 0.5 * 0.5 = 0.25 from the first pop
    // and 0.5 from the second, which has the default scale of 1. The shorter pop sounds in frames
    // 0 to 49, the longer one up to 99, and from 100 on only the clip is left.
    EXPECT_FLOAT_EQ(Left(out, 0), 0.8f * (0.25f + 0.25f + 0.5f));
    EXPECT_FLOAT_EQ(Left(out, 49), 0.8f * (0.25f + 0.25f + 0.5f));
    EXPECT_FLOAT_EQ(Left(out, 50), 0.8f * (0.25f + 0.25f));
    EXPECT_FLOAT_EQ(Left(out, 99), 0.8f * (0.25f + 0.25f));
    EXPECT_FLOAT_EQ(Left(out, 100), 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(Right(out, 199), 0.8f * 0.25f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(Engine::Audio::ActiveVoiceCount(), 1);  // the one-shots ended by themselves

    source->PlayOneShot(ConstantClip("pop", 100, 48000, 1, 0.5f));
    // Mute is set after the shot has started, so a voice has to follow its source's current
    // settings and not those from its start.
    source->SetMute(true);  // reaches the one-shots too
    out = Render(10);
    EXPECT_FLOAT_EQ(Left(out, 5), 0.0f);
}

TEST_F(MixerTest, ResamplesSlowerClipsWithLinearInterpolation) {
    // A ramp at 24 kHz plays over twice as many output frames, with midpoints in between.
    const int frames = 2400;
    std::vector<float> ramp(frames);
    for (int i = 0; i < frames; ++i) ramp[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
    auto* source = MakeSource(Engine::AudioClip::Create("ramp", frames, 1, 24000, ramp));
    source->Play();
    // The clip fills 4800 output frames; the ten beyond them show the silence after its end.
    auto out = Render(2 * frames + 10);
    for (int k : {0, 1, 2, 3, 1001, 4000, 4797}) {
        SCOPED_TRACE(k);
        // Output frame k reads the clip at k / 2, so frame 3 lies at 1.5, halfway between samples
        // 1 and 2, and has the value 1.5 / 2400.
        EXPECT_NEAR(Left(out, k), static_cast<float>(k) / 2.0f / frames, 1e-6f);
    }
    // Frame 4799 reads at 2399.5, past the last sample at 2399. Blending with the first sample
    // would give about 0.5 here instead of almost 1.
    EXPECT_NEAR(Left(out, 4799), ramp.back(), 1e-6f);  // the last frame holds; nothing wraps in
    EXPECT_EQ(Left(out, 4800), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(MixerTest, PitchAndLoopInTheOutput) {
    const int frames = 1000;
    std::vector<float> ramp(frames);
    for (int i = 0; i < frames; ++i) ramp[static_cast<size_t>(i)] = static_cast<float>(i) / frames;
    auto* source = MakeSource(Engine::AudioClip::Create("ramp", frames, 1, 48000, ramp));
    source->SetPitch(2.0f);
    source->SetLoop(true);
    source->Play();
    auto out = Render(1000);  // twice round
    // At pitch 2 output frame n reads clip frame 2n, modulo 1000: 10 gives 20, 499 gives 998, 500
    // wraps to 0 and 510 gives 1020 - 1000 = 20.
    EXPECT_FLOAT_EQ(Left(out, 10), ramp[20]);
    EXPECT_FLOAT_EQ(Left(out, 499), ramp[998]);
    EXPECT_FLOAT_EQ(Left(out, 500), ramp[0]);
    EXPECT_FLOAT_EQ(Left(out, 510), ramp[20]);
    EXPECT_TRUE(source->isPlaying());

    source->SetPitch(0.0f);
    out = Render(100);
    EXPECT_EQ(Left(out, 50), 0.0f);  // held in silence
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(MixerTest, ListenerPauseSilencesAllButSourcesThatIgnoreIt) {
    auto* held = MakeSource(ConstantClip("music", 48000, 48000, 1, 0.25f));
    auto* free = MakeSource(ConstantClip("click", 48000, 48000, 1, 0.5f));
    free->SetIgnoreListenerPause(true);
    held->Play();
    free->Play();
    AudioListener::SetPause(true);
    auto out = Render(64);
    EXPECT_FLOAT_EQ(Left(out, 7), 0.5f);
    EXPECT_EQ(held->timeSamples(), 0);
    // The source is paused while the listener pause still holds it. The two are separate states,
    // so lifting the listener's leaves this one in force until UnPause, when the levels add up to
    // 0.25 + 0.5 = 0.75.
    held->Pause();
    AudioListener::SetPause(false);
    out = Render(64);
    EXPECT_FLOAT_EQ(Left(out, 7), 0.5f);  // a paused source stays silent
    held->UnPause();
    out = Render(64);
    EXPECT_FLOAT_EQ(Left(out, 7), 0.75f);
}

TEST_F(MixerTest, RenderingAndTheFrameClockEndAClipAtTheSamePlace) {
    auto* rendered = MakeSource(ConstantClip("a", 10000, 44100));
    rendered->Play();
    int frames = 0;
    // The limit on frames stops the loop if the clip should fail to end, so that the test fails
    // instead of hanging.
    while (rendered->isPlaying() && frames < 20000) {
        Render(512);
        frames += 512;
    }
    // 10000 frames at 44.1 kHz last 10884.35 output frames: the 22nd block of 512 passes the end.
    EXPECT_EQ(frames, 22 * 512);

    auto* stepped = MakeSource(ConstantClip("b", 10000, 44100));
    stepped->Play();
    // Each step lasts as long as one block of 512 output frames, so both ways of advancing cover
    // the same ground: 21 * 512 = 10752 falls short of 10884.35 and 22 * 512 = 11264 passes it.
    StepFrames(21, 512.0f / 48000.0f);
    EXPECT_TRUE(stepped->isPlaying());
    StepFrames(1, 512.0f / 48000.0f);
    EXPECT_FALSE(stepped->isPlaying());
}

TEST_F(MixerTest, ManyVoicesAllReachTheOutput) {
    // More voices than the renderer copies per lock.
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 150; ++i) {
        sources.push_back(MakeSource(ConstantClip("v", 4800, 48000, 1, 0.001f)));
        sources.back()->Play();
    }
    auto out = Render(32);
    // 150 voices at 0.001 add up to 0.15; the tolerance takes in the rounding of that many float
    // additions. A mixer that stopped after its first batch would come out lower.
    EXPECT_NEAR(Left(out, 31), 0.15f, 1e-4f);
    // The source started last has moved on as well, so later voices are advanced and not just
    // mixed.
    EXPECT_EQ(sources.back()->timeSamples(), 32);
}

}  // namespace
