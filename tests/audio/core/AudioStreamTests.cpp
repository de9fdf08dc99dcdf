// Streams: the pool of a group, the end watcher, sequences, fades, pause and start time. Frames are
// 1/8 s; a sound started between frames first advances in the next frame, and the watcher sees
// its end in the Routines phase of the frame whose Input phase passed it.
#include <string>
#include <vector>

#include "audio/core/AudioControllerBase.h"
#include "audio/core/AudioStream.h"
#include "engine/audio/AudioSource.h"
#include "audio/support/AudioTest.h"

using namespace Zelq::Audio;

namespace {

class AudioStreamTest : public ZelqTest::AudioTest {
protected:
    // "name@frame" for each listener call, frames counted from the start of the test.
    Engine::Action Record(std::string name) {
        return Engine::Action(
            [this, name] { events.push_back(name + "@" + std::to_string(Engine::Time::frameCount() - m_Start)); });
    }
    void SetUp() override {
        AudioTest::SetUp();
        m_Start = Engine::Time::frameCount();
    }
    int Frame() const { return Engine::Time::frameCount() - m_Start; }
    static int SourceCount(int group) {
        return static_cast<int>(AudioControllerBase::GetGroup(group)->src_parent->GetComponents<Engine::AudioSource>().size());
    }
    std::vector<std::string> events;

private:
    int m_Start = 0;
};

TEST_F(AudioStreamTest, SingleClipEndsWithStopThenCompletionOnTheFrameItEnds) {
    PlayingSound sound = AudioControllerBase::Play("a").OnComplete(Record("complete")).OnStop(Record("stop")).Start();
    ASSERT_TRUE(sound.IsPlaying());
    EXPECT_FLOAT_EQ(sound.Length(), 0.25f);
    Step(1);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(sound.TimeLeft(), 0.125f);
    Step(1);  // the two frames of "a" have passed
    EXPECT_EQ(events, (std::vector<std::string>{"stop@2", "complete@2"}));
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_TRUE(sound == nullptr);
    EXPECT_FLOAT_EQ(sound.TimeLeft(), 0.1f);
}

TEST_F(AudioStreamTest, PoolGrowsToTheMostSoundsAtOnceAndReusesIdleStreamsInOrder) {
    std::vector<PlayingSound> sounds;
    for (int i = 0; i < 3; ++i) sounds.push_back(AudioControllerBase::Play("a").Start());
    EXPECT_EQ(SourceCount(0), 3);
    auto first = AudioControllerBase::GetGroup(0)->elements.front();
    Step(2);
    for (auto& s : sounds) EXPECT_FALSE(s.IsPlaying());

    PlayingSound again = AudioControllerBase::Play("b").Start();
    EXPECT_EQ(again.stream(), first) << "the first idle stream in list order is reused";
    AudioControllerBase::Play("b").Start();
    EXPECT_EQ(SourceCount(0), 3) << "no source is added while one is idle";
    Step(10);
    EXPECT_EQ(SourceCount(0), 3) << "sources are never removed";
    EXPECT_EQ(SourceCount(1), 0) << "each group has its own pool";
}

TEST_F(AudioStreamTest, SequencePlaysPausesAndRepeatsInOrder) {
    // a (2 frames), pause 0.5 s, b (3 frames), pause 1 s, twice.
    PlayingSound sound = AudioControllerBase::Play(std::vector<std::string>{"a", "||0.5", "b", "||1"})
                             .Loops(2)
                             .OnComplete(Record("complete"))
                             .Start();
    ASSERT_TRUE(sound.IsSequence());
    Engine::AudioSource* src = nullptr;
    ASSERT_TRUE(sound.TryGetSource(src));
    std::vector<std::string> starts;
    bool wasPlaying = false;
    for (int i = 0; i < 40 && events.empty(); ++i) {
        Step(1);
        const bool now = src->isPlaying();
        if (now && !wasPlaying) starts.push_back(src->clip()->name() + "@" + std::to_string(Frame()));
        wasPlaying = now;
    }
    // A pause runs from the frame in which the clip before it ended (a pause of 0 lasts into the
    // next frame); a new pass begins one frame after the pause that ends the last one.
    EXPECT_EQ(starts, (std::vector<std::string>{"a@1", "b@7", "a@20", "b@26"}));
    EXPECT_EQ(events, (std::vector<std::string>{"complete@37"}));
}

TEST_F(AudioStreamTest, MissingClipInsideASequenceCostsOneFrame) {
    AudioHandler handler(ClipList{ZelqTest::Tone("x", 0.25f), nullptr, ZelqTest::Tone("y", 0.25f)});
    PlayingSound sound = handler.OnComplete(Record("complete")).Start();
    ASSERT_TRUE(sound.IsSequence());
    Step(10);
    // x plays frames 1-2, the missing clip waits frame 3, y plays 3-5 (started in frame 3's
    // routines, ends in frame 5).
    EXPECT_EQ(events, (std::vector<std::string>{"complete@5"}));
}

TEST_F(AudioStreamTest, FadedStopIsCutToTheTimeLeftUnlessTheClipLoops) {
    struct Case {
        bool loop;
        int stopFrame;  // frame after the stop call in which the stop listeners run
    };
    for (Case c : {Case{true, 8}, Case{false, 2}}) {
        SCOPED_TRACE(c.loop);
        events.clear();
        PlayingSound sound = AudioControllerBase::Play("long").Loop(c.loop).Start();
        Step(6);  // 0.75 s in; a quarter second left
        const int at = Frame();
        sound.OnStop(Record("stop"));
        sound.Stop(1.0f);
        EXPECT_TRUE(sound.IsPlaying()) << "a faded stop keeps playing until the fade ends";
        EXPECT_LT(sound.Volume(), 1.0f) << "the first fade step is taken at once";
        Step(c.stopFrame - 1);
        EXPECT_TRUE(events.empty());
        Step(1);
        EXPECT_EQ(events, (std::vector<std::string>{"stop@" + std::to_string(at + c.stopFrame)}));
    }
}

TEST_F(AudioStreamTest, FadedStopOfAnIdleStreamLeavesItsNextSoundAlone) {
    PlayingSound first = AudioControllerBase::Play("a").Start();
    Step(2);
    ASSERT_FALSE(first.IsPlaying());
    AudioControllerBase::GetGroup(0)->StopSounds(1.0f);  // reaches the idle stream too
    PlayingSound next = AudioControllerBase::Play("long").Start();
    ASSERT_EQ(next.stream(), AudioControllerBase::GetGroup(0)->elements.front());
    Step(4);
    EXPECT_TRUE(next.IsPlaying());
    EXPECT_FLOAT_EQ(next.Volume(), 1.0f);
}

TEST_F(AudioStreamTest, PausedClipIsNeverCompletedWhileItStaysPaused) {
    PlayingSound sound = AudioControllerBase::Play("a").OnComplete(Record("complete")).Start();
    sound.Pause(true);  // before the mixer moved it: the position is still 0
    Step(20);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sound.IsPaused());
    sound.Pause(false);
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"complete@22"}));
}

TEST_F(AudioStreamTest, PauseOnAnIdleStreamIsAnError) {
    auto stream = AudioControllerBase::GetGroup(0)->GetEmpty();
    stream->Pause(true);
    EXPECT_TRUE(Logs().Contains("Pause is called on non-playing AudioStream"));
    EXPECT_FALSE(stream->paused);
}

TEST_F(AudioStreamTest, StartTimeWrapsIntoTheClip) {
    struct Case {
        float start;
        float expected;
    };
    for (Case c : {Case{12.0f, 2.0f}, Case{0.0f, 0.0f}, Case{-3.0f, 0.0f}, Case{3.5f, 3.5f}}) {
        SCOPED_TRACE(c.start);
        PlayingSound sound = AudioControllerBase::Play("five").StartTime(c.start).Start();
        EXPECT_FLOAT_EQ(sound.Time(), c.expected);
        sound.Stop();
    }
}

TEST_F(AudioStreamTest, TimeLeftStaysFiniteAndNonNegativeForAnyPitch) {
    for (float pitch : {0.0f, -1.0f, -0.00001f, 0.5f, 2.0f}) {
        SCOPED_TRACE(pitch);
        PlayingSound sound = AudioControllerBase::Play("long").Pitch(pitch).Start();
        Step(2);
        const float left = sound.TimeLeft();
        EXPECT_TRUE(std::isfinite(left));
        EXPECT_GE(left, 0.0f);
        EXPECT_TRUE(std::isfinite(sound.Length()));
        EXPECT_GT(sound.Length(), 0.0f);
        EXPECT_TRUE(std::isfinite(AudioControllerBase::Play("long").Pitch(pitch).CalculateFullLength()));
        sound.Stop();
    }
    PlayingSound fast = AudioControllerBase::Play("long").Pitch(2.0f).Start();
    EXPECT_FLOAT_EQ(fast.Length(), 0.5f);
    EXPECT_FLOAT_EQ(fast.TimeLeft(), 0.5f);
}

TEST_F(AudioStreamTest, StreamOnACallersOwnSourceLeavesTheGroupWhenItStops) {
    auto* own = Engine::GameObject::Create("Piano")->AddComponent<Engine::AudioSource>();
    PlayingSound sound = AudioControllerBase::Play("long").Start(own);
    auto* group = AudioControllerBase::GetGroup(0);
    ASSERT_EQ(group->elements.size(), 1u);
    EXPECT_FALSE(sound.stream()->IsPooled());
    Engine::AudioSource* pooled = nullptr;
    EXPECT_FALSE(sound.TryGetSource(pooled));
    sound.Stop();
    EXPECT_TRUE(group->elements.empty());
    EXPECT_EQ(SourceCount(0), 0);
}

TEST_F(AudioStreamTest, DestroyedOwnSourceEndsTheSoundWithItsListeners) {
    auto* speaker = Engine::GameObject::Create("Speaker");
    auto* own = speaker->AddComponent<Engine::AudioSource>();
    PlayingSound sound = AudioControllerBase::Play("long").OnComplete(Record("complete")).OnStop(Record("stop")).Start(own);
    Step(1);
    Engine::Destroy(speaker);  // gone at the end of frame 2; the watcher finds out in frame 3
    Step(3);
    EXPECT_EQ(events, (std::vector<std::string>{"stop@3", "complete@3"}));
    EXPECT_FALSE(sound.IsPlaying());
}

}  // namespace
