/*
 * Drives timelines through a PlayableDirector frame by frame and checks what their clips, markers
 * and bound objects receive. Recording assets create recording behaviours, which write their calls
 * into a journal owned by the fixture, so the order of play and pause calls can be compared as
 * text. Time moves in quarter-second steps, which floating point holds exactly, so clip borders
 * and timeline ends are hit precisely. Play starts a run that frames carry on, whereas SetTime
 * followed by Evaluate samples one moment without playing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/timeline/AnimationTrack.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/SignalTrack.h"
#include "support/EngineTest.h"

using namespace Engine::Timeline;

namespace {
// Records what the director tells each clip's behaviour.
struct Journal {
    // Play and pause calls go here and per-frame data goes into the other list, so the expected
    // text does not depend on how many frames ran.
    std::vector<std::string> lines;
    std::vector<FrameData> frames;
};

// Holds the journal by reference, so the journal must outlive the playables the director keeps.
class RecordingBehaviour : public PlayableBehaviour {
public:
    RecordingBehaviour(Journal& j, std::string name) : m_J(j), m_Name(std::move(name)) {}
    void OnBehaviourPlay(const FrameData& f) override { m_J.lines.push_back(m_Name + " play " + Kind(f)); }
    void OnBehaviourPause(const FrameData& f) override { m_J.lines.push_back(m_Name + " pause " + Kind(f)); }
    void PrepareFrame(const FrameData& f) override { m_J.frames.push_back(f); }

private:
    // P marks a call made during playback and E one made by Evaluate.
    static std::string Kind(const FrameData& f) { return f.evaluationType == FrameEvaluation::Playback ? "P" : "E"; }
    Journal& m_J;
    std::string m_Name;
};

// Makes a new behaviour on each request and counts them, which lets a test tell reused playables
// from rebuilt ones. The asset's name labels the journal lines.
class RecordingAsset : public PlayableAsset {
public:
    RecordingAsset(Journal& j, std::string n) : m_J(j) { name = std::move(n); }
    std::unique_ptr<PlayableBehaviour> CreatePlayable(const PlayableContext&) override {
        ++made;
        return std::make_unique<RecordingBehaviour>(m_J, name);
    }
    int made = 0;

private:
    Journal& m_J;
};

class Timelines : public ZelqTest::EngineTest {
protected:
    // The game object owns the component, so the returned pointer is valid only while that object
    // lives. The asset is shared, and two directors may play the same one.
    PlayableDirector* MakeDirector(std::shared_ptr<TimelineAsset> asset) {
        auto* go = Engine::GameObject::Create("Director");
        auto* d = go->AddComponent<PlayableDirector>();
        d->playableAsset = std::move(asset);
        return d;
    }
    Journal journal;
};
}  // namespace

TEST_F(Timelines, ClipsPlayWhenTheTimeEntersThemAndPauseWhenItLeaves) {
    auto timeline = std::make_shared<TimelineAsset>("T");
    auto track = timeline->CreateTrack<TrackAsset>("A");
    track->CreateClip(std::make_shared<RecordingAsset>(journal, "first"), {.start = 0, .duration = 1});
    track->CreateClip(std::make_shared<RecordingAsset>(journal, "second"), {.start = 1, .duration = 0.5});
    auto* director = MakeDirector(timeline);
    StepFrames(1, 0.25f);

    director->Play();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first play P"})) << "a clip at the start plays inside Play";
    StepFrames(1, 0.25f);  // the frame of Play already counts as the evaluation of time 0
    EXPECT_DOUBLE_EQ(director->time(), 0.25);
    // Clip ranges include their start and exclude their end. At 1.0 the first clip is therefore
    // out and the second is in, and the pause is reported before the play.
    StepFrames(3, 0.25f);  // time 1.0: the first clip ends where the second begins
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"first play P", "first pause P", "second play P"}));
    // The second clip ends together with the timeline, so stopping has to send its pause as well.
    StepFrames(2, 0.25f);  // time 1.5 is the timeline's end: the director stops
    EXPECT_EQ(journal.lines.back(), "second pause P");
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 0.0) << "Stop returns to the initial time";
}

// Local time is (time - start) * timeScale + clipIn, so 1.5 gives 0.5 * 2 + 0.5 = 1.5. The weight
// rises over the first second of the clip and falls over its last half second. At 2.75 half of the
// ease-out is left, hence 0.5.
TEST_F(Timelines, LocalTimeAppliesClipInAndTimeScaleAndWeightFollowsTheEases) {
    auto timeline = std::make_shared<TimelineAsset>("T");
    auto track = timeline->CreateTrack<TrackAsset>("A");
    auto* clip = track->CreateClip(std::make_shared<RecordingAsset>(journal, "c"),
                                   {.start = 1, .duration = 2, .clipIn = 0.5, .timeScale = 2, .easeIn = 1, .easeOut = 0.5});
    ASSERT_NE(clip, nullptr);
    struct Row {
        double time, local;
        float weight;
    };
    for (Row r : {Row{1.0, 0.5, 0.0f}, Row{1.5, 1.5, 0.5f}, Row{2.0, 2.5, 1.0f}, Row{2.75, 4.0, 0.5f}, Row{3.0, 4.5, 0.0f}}) {
        EXPECT_DOUBLE_EQ(clip->ToLocalTime(r.time), r.local) << r.time;
        EXPECT_FLOAT_EQ(clip->WeightAt(r.time), r.weight) << r.time;
    }

    auto* director = MakeDirector(timeline);
    director->SetTime(1.5);
    // Evaluate works without Play and prepares exactly one frame; the clip's behaviour is told
    // that it was sampled, not played.
    director->Evaluate();
    ASSERT_EQ(journal.frames.size(), 1u);
    EXPECT_EQ(journal.frames[0].evaluationType, FrameEvaluation::Evaluate);
    EXPECT_DOUBLE_EQ(journal.frames[0].localTime, 1.5);
    EXPECT_FLOAT_EQ(journal.frames[0].weight, 0.5f);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c play E"}));
}

TEST_F(Timelines, GameTimeStopsAtTimeScaleZeroWhileUnscaledTimeRunsOn) {
    auto timeline = std::make_shared<TimelineAsset>("T");
    // There are no clips to give the timeline a length, so a fixed one keeps both directors from
    // reaching the end within the second tested.
    timeline->fixedDuration = 10;
    // Both directors play the same asset, yet each keeps its own time.
    auto* game = MakeDirector(timeline);
    auto* real = MakeDirector(timeline);
    real->timeUpdateMode = DirectorUpdateMode::UnscaledGameTime;
    game->Play();
    real->Play();
    Engine::Time::SetTimeScale(0);
    StepFrames(4, 0.25f);
    EXPECT_DOUBLE_EQ(game->time(), 0.0);
    // Four unscaled steps of 0.25 add up to 1.0.
    EXPECT_DOUBLE_EQ(real->time(), 1.0);
}

// Each marker records the director's time when it fires, not its own position, which shows the
// frame that passed it.
TEST_F(Timelines, SignalsFireOncePerPassAndNotWhenSampled) {
    auto timeline = std::make_shared<TimelineAsset>("T");
    auto signals = timeline->CreateTrack<SignalTrack>("S");
    std::vector<double> fired;
    auto* director = MakeDirector(timeline);
    signals->AddMarker(0, [&] { fired.push_back(director->time()); });
    signals->AddMarker(0.6, [&] { fired.push_back(director->time()); });
    signals->AddMarker(1.0, [&] { fired.push_back(director->time()); });

    // Samples exactly on a marker, where a wrong rule would be most likely to fire it.
    director->SetTime(0.6);
    director->Evaluate();
    EXPECT_TRUE(fired.empty()) << "sampling never fires markers";
    // Goes back so that Play begins on the marker at 0.
    director->SetTime(0);
    director->Play();
    StepFrames(4, 0.25f);  // 0.25 .. 1.0, where the timeline ends
    // The first fires inside Play, and the one at 0.6 fires in the frame that moves from 0.5 to
    // 0.75. The last lies on the end and still reads 1.0, so it fires before the stop returns the
    // time to zero.
    EXPECT_EQ(fired, (std::vector<double>{0.0, 0.75, 1.0}));
    EXPECT_FALSE(director->IsPlaying());
}

TEST_F(Timelines, LoopWrapsRoundAndHoldKeepsTheEnd) {
    auto timeline = std::make_shared<TimelineAsset>("T");
    auto track = timeline->CreateTrack<TrackAsset>("A");
    track->CreateClip(std::make_shared<RecordingAsset>(journal, "c"), {.start = 0, .duration = 1});
    auto signals = timeline->CreateTrack<SignalTrack>("S");
    int starts = 0;
    signals->AddMarker(0, [&] { ++starts; });

    auto* looping = MakeDirector(timeline);
    looping->extrapolationMode = DirectorWrapMode::Loop;
    looping->Play();
    // Five steps make 1.25 on a timeline one second long, so the time wraps to 0.25 and the
    // remainder is kept. The clip is paused and played again at the wrap.
    StepFrames(5, 0.25f);
    EXPECT_DOUBLE_EQ(looping->time(), 0.25);
    EXPECT_TRUE(looping->IsPlaying());
    EXPECT_EQ(starts, 2) << "the start marker fires again on each lap";
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c play P", "c pause P", "c play P"}));
    // Both directors share the timeline and its journal, so the first is stopped before the second
    // runs.
    looping->Stop();

    auto* holding = MakeDirector(timeline);
    holding->extrapolationMode = DirectorWrapMode::Hold;
    holding->Play();
    // Two seconds pass on a one-second timeline. Hold pins the time at the end and the director
    // still counts as playing.
    StepFrames(8, 0.25f);
    EXPECT_DOUBLE_EQ(holding->time(), 1.0);
    EXPECT_TRUE(holding->IsPlaying());
}

// Pause and Resume keep the playables that Play made, so the count stays at one through them and
// through the disabling. A new Play builds another set.
TEST_F(Timelines, PauseAndDisablePauseThePlayingClipsAndEachPlayMakesFreshPlayables) {
    auto timeline = std::make_shared<TimelineAsset>("T");
    auto asset = std::make_shared<RecordingAsset>(journal, "c");
    timeline->CreateTrack<TrackAsset>("A")->CreateClip(asset, {.start = 0, .duration = 5});
    auto* director = MakeDirector(timeline);
    director->Play();
    StepFrames(2, 0.25f);
    director->Pause();
    StepFrames(2, 0.25f);
    EXPECT_DOUBLE_EQ(director->time(), 0.5) << "paused time stands still";
    director->Resume();
    // Disabling the object must pause a running clip just as Pause does, or the clip would go on
    // unseen.
    director->gameObject()->SetActive(false);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"c play P", "c pause P", "c play P", "c pause P"}));
    EXPECT_EQ(asset->made, 1);
    director->gameObject()->SetActive(true);
    director->Play();
    EXPECT_EQ(asset->made, 2);
}

TEST_F(Timelines, AnAnimationTrackMovesItsBoundObjectAndRefusesOtherClips) {
    auto timeline = std::make_shared<TimelineAsset>("T");
    auto track = timeline->CreateTrack<AnimationTrack>("Move");
    auto clip = std::make_shared<AnimationPlayableAsset>();
    // The curve rises from 0 to 4 over two seconds, so half a second of playing gives x = 1.
    clip->curves.positionX = Engine::AnimationCurve::Linear(0, 0, 2, 4);
    clip->length = 2;
    track->CreateClip(clip, {.start = 0, .duration = 2});
    // An animation track takes its own kind of asset. Another kind gives a null clip and a log
    // line, so callers must check the result.
    EXPECT_EQ(track->CreateClip(std::make_shared<RecordingAsset>(journal, "x"), {}), nullptr);
    EXPECT_TRUE(Logs().Contains("does not accept"));

    auto* target = Engine::GameObject::Create("Ball");
    target->transform()->SetLocalPosition({0, 3, 0});
    auto* director = MakeDirector(timeline);
    // The director, not the asset, knows which object a track moves; the track pointer is the key.
    director->SetBinding(track.get(), target->transform());
    director->Play();
    StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(target->transform()->localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(target->transform()->localPosition().y, 3.0f) << "a curve without keys leaves its property alone";
}
