// Sound requests: the start rules, the setters before and after the start, and the phrase start.
#include <functional>
#include <string>
#include <vector>

#include "audio/core/AudioControllerBase.h"
#include "audio/core/AudioHandler.h"
#include "audio/support/AudioTest.h"
#include "framework/scenes/TransitionHandler.h"

using namespace Zelq::Audio;
using Zelq::SceneManagement::SceneLoaderBase;

namespace {

class AudioHandlerTest : public ZelqTest::AudioTest {
public:  // the case table's steps reach these
    using AudioTest::Step;
    void SetUp() override {
        AudioTest::SetUp();
        UseScenes();
        AudioControllerBase::EnsureInitialized();  // as the start-up hook does
    }
    // The frame distance is worked out when the listener fires, using the mark set by then: a
    // request marked at frame 10 and stopped at frame 14 gives "stop@4". The listener holds this
    // fixture by pointer, so it must not fire after the test has ended.
    Engine::Action Record(std::string name) {
        return Engine::Action([this, name] { events.push_back(name + "@" + std::to_string(Engine::Time::frameCount() - m_At)); });
    }
    void MarkRequest() { m_At = Engine::Time::frameCount(); }
    std::vector<std::string> events;
    // Set by a case's prepare step, so that the result of the request can be compared with a sound
    // that was already playing.
    PlayingSound first;
    std::shared_ptr<Zelq::SceneManagement::TransitionHandler> transition;

private:
    int m_At = 0;
};

// Each case prepares a state, makes a request with both listeners attached, and then compares the
// handle and the frames at which the listeners ran. An empty event list means that neither ran
// within the frames stepped.
TEST_F(AudioHandlerTest, StartRules) {
    enum class Same { Any, Yes, No };
    struct Case {
        const char* name;
        std::function<void(AudioHandlerTest&)> prepare;
        std::function<AudioHandler()> request;
        bool live;
        // Any is for cases that have no earlier sound to compare with.
        Same sameAsFirst;
        int frames;
        std::vector<std::string> events;  // frames counted from the request
    };
    // At 1/8 s a frame, one second is 8 frames, which gives "stop@8"; stepping 12 frames shows
    // that nothing follows, or that nothing comes at all. The stepped count must be larger than
    // the last frame expected.
    const std::vector<Case> cases = {
        {"no clip: both listeners on the next frame, completion first",
         [](AudioHandlerTest&) {},
         [] { return AudioControllerBase::Play("no such sound"); },
         false,
         Same::Any,
         3,
         {"complete@1", "stop@1"}},
        {"group outside the settings: nothing plays, nothing runs",
         [](AudioHandlerTest&) {},
         [] { return AudioControllerBase::Play("a").Group(9); },
         false,
         Same::Any,
         4,
         {}},
        {"blocked by a held switch: the stop listeners after one second",
         [](AudioHandlerTest& t) {
             t.transition = SceneLoaderBase::SwitchToScene("Game");
             // Holding the switch keeps the scene of the request alive for the full second. The
             // next case leaves this out, so the scene changes in that time and the listeners are
             // dropped.
             t.transition->AllowSceneActivation(false);
             t.Step(1);  // covered
         },
         [] { return AudioControllerBase::Play("a"); },
         false,
         Same::Any,
         12,
         {"stop@8"}},
        {"blocked, and the scene of the request is gone within the second: nothing runs",
         [](AudioHandlerTest& t) {
             t.transition = SceneLoaderBase::SwitchToScene("Game");
             t.Step(1);
         },
         [] { return AudioControllerBase::Play("a"); },
         false,
         Same::Any,
         12,
         {}},
        {"duplicate refused: the playing sound takes the listeners and the new volume",
         [](AudioHandlerTest& t) { t.first = AudioControllerBase::PlayVoice("Voice"); },
         [] { return AudioControllerBase::Play("VOICE").Group(1).AllowDuplicate(false).Volume(0.5f); },
         true,
         Same::Yes,
         5,
         {"stop@4", "complete@4"}},
        {"duplicates allowed: a second sound on another stream",
         [](AudioHandlerTest& t) { t.first = AudioControllerBase::Play("Voice").Group(1).Start(); },
         [] { return AudioControllerBase::Play("Voice").Group(1).Volume(0.5f); },
         true,
         Same::No,
         5,
         {"stop@4", "complete@4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so events, handles and log entries left from one case would
        // spoil the checks of the next.
        events.clear();
        first = {};
        transition.reset();
        Logs().Clear();
        c.prepare(*this);
        MarkRequest();
        // The completion listener is attached first in every case. A sound that played still
        // reports stop before complete, so that order comes from how a sound ends and not from the
        // order of attaching.
        AudioHandler request = c.request().OnComplete(Record("complete")).OnStop(Record("stop"));
        PlayingSound sound = request.Start();
        EXPECT_EQ(sound.IsLive(), c.live);
        if (!c.live) {
            EXPECT_TRUE(sound == PlayingSound::Empty());
        }
        if (c.sameAsFirst == Same::Yes) {
            EXPECT_TRUE(sound == first);
        }
        if (c.sameAsFirst == Same::No) {
            EXPECT_FALSE(sound == first);
        }
        if (c.live) {
            // Both live cases ask for 0.5. In the refused duplicate this shows that the volume
            // reached the sound already playing.
            EXPECT_FLOAT_EQ(sound.Volume(), 0.5f);
        }
        Step(c.frames);
        EXPECT_EQ(events, c.events);
        if (transition) {
            // A held switch has to be released before it can finish. Home is then loaded again so
            // that the next case can switch to Game from the same starting scene.
            transition->AllowSceneActivation();
            FinishSwitch();
            Engine::SceneManager::LoadSceneImmediate("Home");
        }
        AudioControllerBase::Release();
    }
}

TEST_F(AudioHandlerTest, GroupOutsideTheSettingsLogsAndGivesTheEmptyHandle) {
    PlayingSound sound = AudioControllerBase::Play("a").Group(4).Start();
    EXPECT_TRUE(sound == PlayingSound::Empty());
    EXPECT_TRUE(Logs().Contains("Audio Groups are not initialized! ArgumentOutOfRangeException - "));
    EXPECT_EQ(AudioControllerBase::GetGroup(-1), nullptr);
}

// A negative volume leaves the request at 1. Loops(0) clears the loop flag set just before, and
// Loops(-1) sets it.
TEST_F(AudioHandlerTest, SettersBeforeTheStart) {
    AudioHandler h = AudioControllerBase::Play("a");
    EXPECT_FLOAT_EQ(h.Volume(-0.5f).Volume(), 1.0f);
    h.Loop(true).Loops(0);
    EXPECT_FALSE(h.Loop());
    EXPECT_EQ(h.repeats, 0);
    h.Loops(-1);
    EXPECT_TRUE(h.Loop());

    // Added entries are summed by index and the list keeps its length: 0 + 1 and 0.5 + 1 give 1.0
    // and 1.5, and the third value is dropped. A request without intervals takes the added list as
    // it is.
    h.Intervals({0.0f, 0.5f}).AddIntervals({1.0f, 1.0f, 1.0f});
    EXPECT_EQ(h.intervals, (std::vector<float>{1.0f, 1.5f}));
    h.AddIntervals({});
    EXPECT_EQ(h.intervals, (std::vector<float>{1.0f, 1.5f}));
    AudioHandler fresh = AudioControllerBase::Play("a");
    fresh.AddIntervals({0.25f});
    EXPECT_EQ(fresh.intervals, (std::vector<float>{0.25f}));
}

// Group, duplicate rule and start time are settled by the start, so later changes are logged and
// ignored, while volume and pitch pass through to the playing sound. Once the sound has stopped,
// the request is open for changes again.
TEST_F(AudioHandlerTest, AfterTheStartOnlyTheLiveSettersAct) {
    AudioHandler h = AudioControllerBase::Play("long").Group(0);
    PlayingSound sound = h.Start();
    h.Group(2).AllowDuplicate(false).StartTime(3.0f);
    EXPECT_TRUE(Logs().Contains("Can't be changed Group after start"));
    EXPECT_TRUE(Logs().Contains("Can't be changed AllowDuplicate after start"));
    EXPECT_TRUE(Logs().Contains("Can't be changed StartTime after start"));
    EXPECT_EQ(h.stream_group_id, 0);
    h.Volume(0.25f).Pitch(1.5f);
    EXPECT_FLOAT_EQ(sound.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(sound.Pitch(), 1.5f);

    sound.Stop();
    EXPECT_FALSE(h.isSoundStarted());
    h.Group(1);
    EXPECT_EQ(h.stream_group_id, 1) << "after the end the request may be changed and started again";
    EXPECT_TRUE(h.Playing().IsLive());
}

// A plain endless loop of one clip needs no sequence; a repeat count or a pause does. An empty
// interval list counts as no pause.
TEST_F(AudioHandlerTest, SequenceOrLoopDecidesHowASingleClipPlays) {
    EXPECT_FALSE(AudioControllerBase::Play("a").Loop(true).Start().IsSequence());
    EXPECT_TRUE(AudioControllerBase::Play("a").Loops(2).Start().IsSequence());
    EXPECT_TRUE(AudioControllerBase::Play("a").Intervals({0.5f}).Start().IsSequence());
    EXPECT_FALSE(AudioControllerBase::Play("a").Intervals({}).Start().IsSequence());
}

// The callback gets true at the start and false when the voice completes, 4 frames later. With the
// voice group muted nothing starts, so the callback must not run at all, or the figure would be
// left talking.
TEST_F(AudioHandlerTest, PhraseAnimatesUntilTheVoiceCompletesAndIsSkippedWhenVoicesAreMuted) {
    std::vector<bool> talking;
    Engine::Delegate<bool> animate([&](bool on) { talking.push_back(on); });
    PlayingSound voice = AudioControllerBase::Play("Voice").StartPhrase(animate);
    EXPECT_TRUE(voice.IsLive());
    EXPECT_EQ(AudioControllerBase::GetGroup(1)->GetPlaying("Voice"), voice) << "a phrase plays in the voice group";
    Step(4);
    EXPECT_EQ(talking, (std::vector<bool>{true, false}));

    talking.clear();
    AudioControllerBase::GetGroup(1)->Mute(true);
    EXPECT_TRUE(AudioControllerBase::Play("Voice").StartPhrase(animate) == nullptr);
    EXPECT_TRUE(talking.empty());
}

TEST_F(AudioHandlerTest, ConversionToFloatGivesTheSecondsToWait) {
    AudioHandler h = AudioControllerBase::Play("long");
    EXPECT_FLOAT_EQ(static_cast<float>(h), 1.0f) << "starts the request and gives its length";
    Step(2);
    // Two frames of 1/8 s have passed, so 1.0 - 0.25 is left. The second conversion reads the
    // running sound and does not start it over.
    EXPECT_FLOAT_EQ(static_cast<float>(h), 0.75f);
    AudioHandler missing = AudioControllerBase::Play("no such sound");
    EXPECT_FLOAT_EQ(static_cast<float>(missing), 0.1f);
}

// The pause of 0.5 before a counts and the 2 after b does not. With 1/8 s frames the sum is 0.1 +
// 0.25 + 0.5 + 0.25 + 0.375 = 1.475 seconds.
TEST_F(AudioHandlerTest, FullLengthCountsLeadingPausesButNotTheTrailingOne) {
    AudioHandler h = AudioControllerBase::Play(std::vector<std::string>{"||0.5", "a", "b", "||2"});
    const float frame = Engine::Time::deltaTime();
    EXPECT_EQ(h.intervals, (std::vector<float>{0.5f, 0.0f, 2.0f}));
    EXPECT_FLOAT_EQ(h.CalculateFullLength(), 0.1f + 2 * frame + 0.5f + 0.25f + 0.375f);
}

}  // namespace
