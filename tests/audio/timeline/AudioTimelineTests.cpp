/*
 * Checks how timeline audio assets work out their pitch and length, and how a track then plays
 * them through the audio core. The first tests call CreatePlayable directly, which is the step
 * that fills in the pitch and durations, so those values are read only after it. The later ones
 * put a track under a director and either step frames of 1/8 s or sample one moment. The last
 * refreshes a track by hand and reads the log. Most of the arithmetic rests on the clip "five",
 * which lasts 5 s.
 */
#include <gtest/gtest.h>

#include "audio/core/AudioStreamContainer.h"
#include "audio/timeline/AudioPlayAsset.h"
#include "engine/core/GameObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "audio/support/AudioTest.h"
#include "framework/settings/AudioGroupSettings.h"

using namespace Zelq::Timeline;
using Engine::Timeline::PlayableDirector;
using Engine::Timeline::TimelineAsset;
using Zelq::Audio::AudioControllerBase;

namespace {
// Inherits the registered clips and frame stepping, and adds builders for voices and directors.
class AudioTimeline : public ZelqTest::AudioTest {
protected:
    // Leaves the stream's pitch at its default, so a pitch other than 1 after CreatePlayable comes
    // from stretching.
    static std::shared_ptr<AudioPlayName> Voice(const std::string& name, double timed, bool stretch) {
        auto v = std::make_shared<AudioPlayName>();
        v->clipName = name;
        v->standard_duration = timed;
        v->allow_stretching = stretch;
        return v;
    }
    // Only attaches the timeline. Nothing runs until the caller plays or evaluates the director.
    static PlayableDirector* Director(std::shared_ptr<TimelineAsset> timeline) {
        auto* d = Engine::GameObject::Create("Director")->AddComponent<PlayableDirector>();
        d->playableAsset = std::move(timeline);
        return d;
    }
    // Looks in group 0 only, so the track under test must use that group. If the sound is not
    // playing, the inert handle answers 1, which cannot be mistaken for the silence of an ease-in.
    static float VolumeOf(const char* name) { return AudioControllerBase::GetGroup(0)->GetPlaying(name).Volume(); }
};
}  // namespace

TEST_F(AudioTimeline, AVoiceOfAnotherLanguageIsStretchedByAtMostFifteenPercent) {
    // The timeline was timed in Russian (the settings' default); the child hears English.
    struct Row {
        double timed;
        bool stretch;
        float pitch;
        double total;
    };
    // The pitch needed is the voice's length divided by the timed length, held between 0.85 and
    // 1.15, and the total is 5 s divided by the result. For 4.6 s that is about 1.087, inside the
    // limits, so the voice fits exactly. For 6 s it is 0.833, raised to 0.85, so the voice ends
    // early at about 5.88 s.
    const Row rows[] = {
        {5.0, true, 1.0f, 5.0},          // already the timed length
        {4.0, true, 1.15f, 5.0 / 1.15},  // 1.25 would be needed: clamped
        {4.6, true, 5.0f / 4.6f, 4.6},   // within the limit: fits exactly
        {6.0, true, 0.85f, 5.0 / 0.85},  // 0.83 would be needed: clamped
        {0.05, true, 1.0f, 5.0},         // no timed length: the voice keeps its own
        {4.0, false, 1.0f, 5.0},         // stretching off
    };
    for (const Row& r : rows) {
        // A fresh asset for each row, because CreatePlayable writes the pitch into the asset's own
        // stream settings.
        auto voice = Voice("five", r.timed, r.stretch);
        auto playable = voice->CreatePlayable({});
        ASSERT_NE(playable, nullptr);
        EXPECT_NEAR(voice->audio->stream.pitch, r.pitch, 1e-5f) << r.timed;
        EXPECT_NEAR(voice->total_duration, r.total, 1e-4) << r.timed;
        EXPECT_NEAR(voice->duration(), r.total, 1e-4) << r.timed;
    }
}

TEST_F(AudioTimeline, InTheTimedLanguageTheVoiceSetsTheTimedLength) {
    // Changes one field of a copy of the current settings, so the audio groups the fixture set up
    // stay in place.
    Zelq::ZelqSettingsData s = Zelq::ZelqSettings::settings();
    s.audio_standard_lang = Languages::Language::English;
    Zelq::ZelqSettings::Set(s);
    auto voice = Voice("five", 4.0, true);
    voice->audio->stream.Pitch(2);  // a clip played at double speed on its track
    voice->CreatePlayable({});
    EXPECT_DOUBLE_EQ(voice->total_duration, 5.0);
    // The timed length of 4 s is overwritten with the length heard on the track: 5 s at pitch 2 is
    // 2.5 s. The total stays at the clip's plain 5 s, and the pitch is kept although stretching is
    // allowed.
    EXPECT_DOUBLE_EQ(voice->standard_duration, 2.5);
    EXPECT_FLOAT_EQ(voice->audio->stream.pitch, 2.0f);
}

TEST_F(AudioTimeline, NamesCapsAndMissingClipsGiveTheNullPlayable) {
    auto clipAsset = std::make_shared<AudioPlayClip>();
    EXPECT_EQ(clipAsset->ToString(), "Audio Clip");
    EXPECT_EQ(clipAsset->CreatePlayable({}), nullptr);
    EXPECT_TRUE(std::isinf(clipAsset->duration())) << "without clips the base asset's duration";
    clipAsset->clip = AudioControllerBase::GetSound("long");
    EXPECT_EQ(clipAsset->ToString(), "Clip: long");
    EXPECT_NE(clipAsset->CreatePlayable({}), nullptr);
    EXPECT_DOUBLE_EQ(clipAsset->duration(), 1.0);
    EXPECT_EQ(clipAsset->clipCaps(), 28);
    // Looping adds the lowest bit to the capabilities, turning 28 into 29, so they depend on the
    // stream's current settings and not just on the asset's type.
    clipAsset->audio->stream.Loop(true);
    EXPECT_EQ(clipAsset->clipCaps(), 29);

    EXPECT_EQ(AudioPlayName().ToString(), "Audio In Resources");
    EXPECT_EQ(Voice("five", 0, false)->ToString(), "Res: five");
    EXPECT_EQ(Voice("", 0, false)->CreatePlayable({}), nullptr);
    EXPECT_EQ(Voice("no such voice", 0, false)->CreatePlayable({}), nullptr);
    // The helper gives the plain quotient, 5 / 2.5 = 2. The fifteen percent limit is not part of
    // it.
    EXPECT_DOUBLE_EQ(AudioPlayAsset::CalculatePitch(*AudioControllerBase::GetSound("five"), 2.5), 2.0);

    AudioPlayTrack track;
    track.group = 1;
    // The name is built from the group, so the group has to be set first.
    track.ResetName();
    EXPECT_EQ(track.name, "Play " + Zelq::Audio::AudioGroupSettings::GetDefaultNameGroup(1));
}

TEST_F(AudioTimeline, ATrackPlaysItsClipsThroughTheAudioCoreWhileTheTimeIsInsideThem) {
    auto timeline = std::make_shared<TimelineAsset>("Intro");
    auto track = timeline->CreateTrack<AudioPlayTrack>("Sounds");
    track->group = 0;
    auto asset = std::make_shared<AudioPlayClip>();
    asset->clip = AudioControllerBase::GetSound("five");
    asset->audio->stream.Volume(0.8f);
    // The clip covers 0.25 s to 1.25 s of the timeline and rises to full volume over its first 0.5
    // s.
    auto* clip = track->CreateClip(asset, {.start = 0.25, .duration = 1, .clipIn = 0.5, .easeIn = 0.5});
    ASSERT_NE(clip, nullptr);
    // Keeps the timeline running past the clip's end at 1.25 s, so the stop checked below comes
    // from leaving the clip and not from the timeline ending.
    timeline->fixedDuration = 2;
    auto* director = Director(timeline);
    director->Play();
    EXPECT_EQ(clip->displayName, "Clip: five");
    EXPECT_FLOAT_EQ(asset->audio->stream.start_time, 0.5f) << "the clip-in offset becomes the start time";
    EXPECT_FALSE(AudioControllerBase::IsSoundPlaying("five"));
    Step(2);  // 0.25 s: the clip begins
    EXPECT_TRUE(AudioControllerBase::IsSoundPlaying("five"));
    EXPECT_NEAR(VolumeOf("five"), 0.0f, 1e-5f) << "the ease-in starts silent";
    Step(2);  // 0.5 s: half way up the ease
    // The ease is (0.5 - 0.25) / 0.5 = 0.5, and it multiplies the asset's own volume of 0.8
    // instead of replacing it, giving 0.4.
    EXPECT_NEAR(VolumeOf("five"), 0.5f * 0.8f, 1e-5f);
    // Ten frames have now run, 1.25 s. The sound began 0.5 s into a 5 s clip and has seconds left,
    // so it cannot have ended by itself.
    Step(6);  // 1.25 s: the clip is left
    EXPECT_FALSE(AudioControllerBase::IsSoundPlaying("five")) << "stopped when the timeline leaves the clip";
}

TEST_F(AudioTimeline, SamplingTheTimelinePlaysNothing) {
    auto timeline = std::make_shared<TimelineAsset>("Intro");
    auto track = timeline->CreateTrack<AudioPlayTrack>("Sounds");
    auto asset = std::make_shared<AudioPlayClip>();
    asset->clip = AudioControllerBase::GetSound("long");
    track->CreateClip(asset, {.start = 0, .duration = 1});
    auto* director = Director(timeline);
    // The time lies in the middle of the clip, where a playing director would sound it. Here the
    // director is only evaluated, never played, and the extra frame would reveal a delayed start.
    director->SetTime(0.5);
    director->Evaluate();
    Step();
    EXPECT_FALSE(AudioControllerBase::IsSoundPlaying("long"));
}

TEST_F(AudioTimeline, UnsupportedClipsAreReportedByTheRefresh) {
    // A valid playable asset that is not one of the audio types, to set against the missing asset
    // below, which gets a different message.
    struct Foreign : Engine::Timeline::PlayableAsset {
        std::unique_ptr<Engine::Timeline::PlayableBehaviour> CreatePlayable(const PlayableContext&) override { return nullptr; }
    };
    TimelineAsset timeline("Intro");
    AudioPlayTrack track("Voices");
    auto* foreign = track.CreateClip(std::make_shared<AudioPlayClip>(), {});
    ASSERT_NE(foreign, nullptr);
    // Both clips are created with a supported asset and changed afterwards, so it is the refresh
    // that meets the unsuitable ones.
    foreign->asset = std::make_shared<Foreign>();
    foreign->asset->name = "Odd";
    auto* missing = track.CreateClip(std::make_shared<AudioPlayClip>(), {});
    missing->asset = std::make_shared<Engine::Timeline::MissingPlayableAsset>();
    missing->asset->name = "Lost";
    // The timeline is passed in and supplies the name in the messages. The track was never added
    // to it.
    track.RefreshTrack(timeline);
    EXPECT_TRUE(Logs().Contains("Zelq Audio Track found not supported Clip of "));
    EXPECT_TRUE(Logs().Contains(" with name Odd in Timeline: Intro"));
    EXPECT_TRUE(Logs().Contains("Zelq Audio Track found unknown Clip type Lost in Timeline: Intro"));
}
