// Sound handles: live and inert, listeners on inert handles, equality, time left and the routine wait.
#include <string>
#include <vector>

#include "audio/core/AudioControllerBase.h"
#include "audio/core/PlayingSound.h"
#include "audio/support/AudioTest.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

using namespace Zelq::Audio;

namespace {

class PlayingSoundTest : public ZelqTest::AudioTest {};

// The test below needs a component to start its routine on, and this one adds no behaviour that
// could affect the timing.
struct Owner : Engine::Component {};

// The handle is taken by value, so the coroutine keeps its own copy across the wait. The frame
// number is written through the pointer only after the wait ends, so the caller's variable must
// outlive the routine and keeps its old value until then.
Engine::Routine WaitForSound(PlayingSound sound, int* resumedAt) {
    co_await sound;
    *resumedAt = Engine::Time::frameCount();
}

TEST_F(PlayingSoundTest, ListenersAddedToAnInertHandleRunOnTheNextFrame) {
    std::vector<std::string> calls;
    PlayingSound missing = AudioControllerBase::PlayVoice("no such voice");
    EXPECT_TRUE(missing == PlayingSound::Empty());
    missing.OnComplete(Engine::Action([&] { calls.push_back("complete"); }));
    missing.OnStop(Engine::Action([&] { calls.push_back("stop"); }));
    bool faded = false;
    // A fade of 0.5 s would take four frames, so the ten steps below run well past the moment a
    // live sound would have called back.
    missing.FadeVolume(0.0f, 0.5f, Engine::Action([&] { faded = true; }));
    EXPECT_TRUE(calls.empty());
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "stop"}));
    Step(10);
    EXPECT_FALSE(faded) << "a fade callback on an inert handle never runs";
}

TEST_F(PlayingSoundTest, InertHandlesAnswerDefaultsAndIgnoreSetters) {
    PlayingSound sound = AudioControllerBase::Play("a").Start();
    // Both values are moved away from their defaults first, so the 1.0 read after the stop proves
    // that an inert handle answers a default and not the last value set.
    sound.Volume(0.3f).Pitch(2.0f);
    sound.Stop();
    EXPECT_FALSE(sound.IsPlaying());
    EXPECT_TRUE(sound == nullptr);
    EXPECT_FLOAT_EQ(sound.TimeLeft(), 0.1f);
    EXPECT_FLOAT_EQ(sound.Length(), 0.1f);
    EXPECT_FLOAT_EQ(sound.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(sound.Pitch(), 1.0f);
    EXPECT_EQ(sound.Loops(), 0);
    EXPECT_EQ(sound.Clip(), nullptr);
    sound.Volume(0.5f).Loop(true).Stop(1.0f).Pause(true);  // nothing to reach
    EXPECT_FLOAT_EQ(static_cast<float>(sound), 0.1f);
}

TEST_F(PlayingSoundTest, HandlesCompareByStream) {
    PlayingSound a1 = AudioControllerBase::Play("long").Start();
    // The lookup must come before the second "long" starts: with one sound of that name playing,
    // the handle it returns can only belong to the stream of a1.
    PlayingSound a2 = AudioControllerBase::GetGroup(0)->GetPlaying("LONG");  // names ignore case
    PlayingSound b = AudioControllerBase::Play("long").Start();
    EXPECT_TRUE(a1 == a2);
    EXPECT_TRUE(a1.Equals(a2));
    EXPECT_EQ(a1.GetHashCode(), a2.GetHashCode());
    EXPECT_FALSE(a1 == b);
    EXPECT_FALSE(a1 == PlayingSound::Empty());
    EXPECT_TRUE(PlayingSound::Empty() == PlayingSound());
    EXPECT_TRUE(PlayingSound::Empty() == nullptr);
    EXPECT_FALSE(PlayingSound().Equals(PlayingSound())) << "Equals asks for a live handle";

    a1.Stop();
    EXPECT_TRUE(a2 == nullptr) << "every handle of a stream goes inert when it stops";
    // Two inert handles are equal even though neither has a live stream, while an inert one still
    // differs from the playing b.
    EXPECT_TRUE(a1 == a2);
    EXPECT_FALSE(a1 == b);
}

// Copies share one liveness, so disposing the copy makes the original inert too. The stream is
// kept separately because the handles can no longer show that it is still playing.
TEST_F(PlayingSoundTest, DisposeMakesEveryCopyInertWithoutStoppingTheSound) {
    PlayingSound sound = AudioControllerBase::Play("long").Start();
    PlayingSound copy = sound;
    auto stream = sound.stream();
    copy.Dispose();
    EXPECT_TRUE(sound == nullptr);
    EXPECT_TRUE(stream->playing);
    EXPECT_EQ(stream->OnStop.Count(), 0) << "the handle's own release left the stop listeners";
}

TEST_F(PlayingSoundTest, StopListenersOfTheRequestRunBeforeTheHandleGoesInert) {
    // The handle is declared before the request because the request's listener captures it by
    // reference and reads it at the stop, after Start has filled it.
    PlayingSound sound;
    std::vector<std::string> seen;
    AudioHandler request = AudioControllerBase::Play("long").OnStop(
        Engine::Action([&] { seen.push_back(sound.IsLive() ? "request: live" : "request: inert"); }));
    sound = request.Start();
    sound.OnStop(Engine::Action([&] { seen.push_back(sound.IsLive() ? "later: live" : "later: inert"); }));
    sound.OnComplete(Engine::Action([&] { seen.push_back("complete"); }));
    sound.Stop();
    // Listeners run in the order they were attached: the request's first, with the handle still
    // live, then the one added through the handle, which already finds it inert.
    EXPECT_EQ(seen, (std::vector<std::string>{"request: live", "later: inert"})) << "a stop never completes";
}

TEST_F(PlayingSoundTest, LoopingMusicCompletesAtItsEndOnceTheLoopIsSwitchedOff) {
    PlayingSound music = AudioControllerBase::PlayMusic("a");
    EXPECT_EQ(music.Loops(), -1);
    EXPECT_TRUE(music.Loop());
    Step(10);
    EXPECT_TRUE(music.IsPlaying());
    bool completed = false;
    music.OnComplete(Engine::Action([&] { completed = true; }));
    // Ten frames are five full passes of the two-frame clip, so the loop is switched off at a pass
    // boundary and the two frames below play exactly one last pass.
    music.Loop(false);
    EXPECT_EQ(music.Loops(), 0);
    Step(2);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(music == nullptr);
}

TEST_F(PlayingSoundTest, RoutineWaitsWhileTheSoundPlays) {
    auto* owner = Engine::GameObject::Create("Owner")->AddComponent<Owner>();
    const int start = Engine::Time::frameCount();
    int resumedAt = -1;
    PlayingSound voice = AudioControllerBase::PlayVoice("Voice");  // four frames
    Engine::Routine r = WaitForSound(voice, &resumedAt);
    Engine::StartRoutine(owner, std::move(r));
    Step(3);
    // The voice lasts 0.5 s, four frames of 1/8 s, so after three the routine must still be
    // waiting.
    EXPECT_EQ(resumedAt, -1);
    Step(1);
    EXPECT_EQ(resumedAt - start, 4) << "the watcher ran before the routine in the same phase";
}

}  // namespace
